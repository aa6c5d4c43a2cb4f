// lumo-tool paths: every data path of the program.

#include "core/app_paths.h"
#include "core/tool_registry.h"

namespace {

int cmdPaths(const QStringList& args)
{
    if (!args.isEmpty()) {
        lumo::toolErr() << "usage: lumo-tool paths\n";
        return lumo::kToolBadUse;
    }
    const lumo::AppPaths paths = lumo::toolPaths();
    // The three roots first: the program's data, the pupil's files, the cache.
    lumo::toolOut() << "ProgramRoot\t" << paths.roots().program << '\n';
    lumo::toolOut() << "PupilRoot\t" << paths.roots().pupil << '\n';
    lumo::toolOut() << "CacheRoot\t" << paths.roots().cache << '\n';
    for (const lumo::PathEntry& e : lumo::pathTable())
        lumo::toolOut() << e.name << '\t' << paths.at(e.id) << '\n';
    return 0;
}

const bool registered = lumo::registerToolCommand(
    QStringLiteral("paths"), {QStringLiteral("paths"), QStringLiteral("print every data path of the program"), cmdPaths});

} // namespace
