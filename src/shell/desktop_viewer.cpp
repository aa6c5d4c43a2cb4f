/*
 * Decides whether a MIME type has an installed program by scanning the desktop's association
 * files. The config folders are read first, then the applications folder of each data folder, and
 * both passes feed one list of named ids and one set of removed ids. The ids are checked only
 * after the last file is read, so a removal in one file cancels a naming in another, whatever
 * their order. A file that cannot be opened adds nothing.
 */
#include "desktop_viewer.h"


#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace lumo {

namespace {

// At most 1 MiB (1048576 bytes) of a file is read; associations beyond that are not seen.
constexpr qint64 kListLimit = 1 << 20;

// The desktop ids named for `mimeType` in the sections of one key file.
void readAssociations(const QString& path, const QString& mimeType, QStringList& named, QSet<QString>& removed)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = QString::fromUtf8(file.read(kListLimit));
    QString section;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        // indexOf gives -1 without an equals sign and 0 for an empty key; both are skipped, and
        // the key must equal the type exactly.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || line.left(eq).trimmed() != mimeType)
            continue;
        // "application/pdf=a.desktop;b.desktop;" yields two ids, because the empty part after the
        // last semicolon is dropped.
        const QStringList ids = line.mid(eq + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            const QString trimmed = id.trimmed();
            if (section == QLatin1String("[Removed Associations]"))
                removed.insert(trimmed);
            else if (section == QLatin1String("[Default Applications]")
                     || section == QLatin1String("[Added Associations]") || section == QLatin1String("[MIME Cache]"))
                named.append(trimmed);
        }
    }
}

// A desktop id "org.example-viewer.desktop" is applications/org.example-viewer.desktop
// or, for the older layout, applications/org/example-viewer.desktop.
bool desktopFileInstalled(const QString& id, const QStringList& dataDirs)
{
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return false;
    // With its hyphen turned into a slash, "kde-viewer.desktop" is also looked for as
    // "kde/viewer.desktop".
    QString nested = id;
    nested.replace(QLatin1Char('-'), QLatin1Char('/'));
    for (const QString& dir : dataDirs) {
        const QDir applications(QDir(dir).filePath(QStringLiteral("applications")));
        if (QFileInfo(applications.filePath(id)).isFile() || QFileInfo(applications.filePath(nested)).isFile())
            return true;
    }
    return false;
}

} // namespace

bool DesktopOpensType(const QString& mimeType, const QStringList& configDirs, const QStringList& dataDirs)
{
    QStringList named;
    QSet<QString> removed;
    for (const QString& dir : configDirs)
        readAssociations(QDir(dir).filePath(QStringLiteral("mimeapps.list")), mimeType, named, removed);
    for (const QString& dir : dataDirs) {
        const QDir applications(QDir(dir).filePath(QStringLiteral("applications")));
        readAssociations(applications.filePath(QStringLiteral("mimeapps.list")), mimeType, named, removed);
        readAssociations(applications.filePath(QStringLiteral("mimeinfo.cache")), mimeType, named, removed);
    }
    for (const QString& id : named)
        if (!removed.contains(id) && desktopFileInstalled(id, dataDirs))
            return true;
    return false;
}

} // namespace lumo
