#include "exit_cleanup.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

QStringList generatedPictureFolders(const AppPaths& paths)
{
    return {paths.at(PathId::TempPngFolder), paths.at(PathId::TestPngFolder), paths.at(PathId::GamePngFolder)};
}

bool cleanUpAtExit(const AppPaths& paths, const UiSettings& settings, ProcessRegistry& processes)
{
    const bool written = settings.write(paths.at(PathId::UiSettingsFile));
    processes.endAll();
    for (const QString& folder : generatedPictureFolders(paths)) {
        // Only the files inside go; a folder that is a link elsewhere is left alone.
        QString bare = folder;
        while (bare.endsWith(QLatin1Char('/')))
            bare.chop(1);
        const QFileInfo info(bare);
        if (info.isDir() && !info.isSymLink())
            QDir(bare).removeRecursively();
    }
    return written;
}

} // namespace lumo
