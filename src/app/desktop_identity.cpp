/*
 * Finds the program's icon file and remembers whether it came from a data folder or the build,
 * which decides what launcherValue() returns.
 */
#include "desktop_identity.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

namespace {

QString iconBelow(const QString& dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("icons/hicolor/scalable/apps/%1.svg").arg(QLatin1String(kDesktopAppId)));
}

} // namespace

QString AppIcon::launcherValue() const
{
    return installed ? QString::fromLatin1(kDesktopAppId) : file;
}

AppIcon FindAppIcon(const QString& binaryFolder, const QStringList& dataDirs)
{
    for (const QString& dir : dataDirs) {
        if (dir.isEmpty() || QDir::isRelativePath(dir))
            continue; // the XDG rules ignore relative folders
        const QString file = iconBelow(dir);
        // The first folder holding the file wins, so the order of dataDirs matters.
        if (QFileInfo(file).isFile())
            return {QDir::cleanPath(file), true};
    }
    // A binaryFolder of build/bin gives build/bin/../share, which cleanPath later folds to
    // build/share.
    const QString built = iconBelow(binaryFolder + QStringLiteral("/../share"));
    if (QFileInfo(built).isFile())
        return {QDir::cleanPath(QFileInfo(built).absoluteFilePath()), false};
    return {};
}

} // namespace lumo
