#include "command_run.h"

#include "core/app_paths.h"

namespace lumo {

AsrCommand CommandRunCommand(const AppPaths& paths, const QString& recording)
{
    QStringList source = recording.isEmpty() ? QStringList{QStringLiteral("-inmic"), QStringLiteral("yes")}
                                             : QStringList{QStringLiteral("-infile"), recording};
    return {paths.at(PathId::AsrExe),
            source
                + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-jsgf"),
                              paths.at(PathId::CommandJsgfFile), QStringLiteral("-dict"),
                              paths.at(PathId::CommandDictFile), QStringLiteral("-wip"),
                              QString::number(kCommandWordPenalty)}};
}

} // namespace lumo
