/*
 * Saves the settings, ends the registered programs, then removes the three picture folders; a
 * failed save does not stop the later steps.
 */
#include "exit_cleanup.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

QStringList generatedPictureFolders(const AppPaths& paths)
{
    return {paths.at(PathId::TempPngFolder), paths.at(PathId::TestPngFolder), paths.at(PathId::GamePngFolder)};
}

QString settingsNotSavedMessage(const QString& path, const QString& reason)
{
    return QStringLiteral("界面设置没有保存（%1）：%2\n下次启动时使用上次保存的设置。").arg(reason, path);
}

bool cleanUpAtExit(const AppPaths& paths, const UiSettings& settings, ProcessRegistry& processes, QString* error)
{
    const bool written = settings.write(paths.at(PathId::UiSettingsFile), error);
    // Ended before the folders go, so that they do not write into one while it is being removed.
    processes.endAll();
    for (const QString& folder : generatedPictureFolders(paths)) {
        // Only the files inside go; a folder that is a link elsewhere is left alone.
        QString bare = folder;
        // With a trailing slash the check below would look through a link: "png/" is its target,
        // "png" the link itself.
        while (bare.endsWith(QLatin1Char('/')))
            bare.chop(1);
        const QFileInfo info(bare);
        if (info.isDir() && !info.isSymLink())
            QDir(bare).removeRecursively();
    }
    return written;
}

} // namespace lumo
