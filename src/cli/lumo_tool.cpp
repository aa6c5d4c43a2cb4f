// lumo-tool: the program's logic from a shell, without windows. Each
// subcommand registers itself from the folder of what it runs.

#include "core/tool_registry.h"

#include <QCoreApplication>

namespace {

using lumo::toolErr;
using lumo::toolOut;

void printHelp()
{
    toolOut() << "lumo-tool: the logic of LumoHanZi from the command line\n\nCommands:\n";
    for (const auto& [name, c] : lumo::toolCommands())
        toolOut() << "  " << c.usage.leftJustified(34) << ' ' << c.summary << '\n';
    toolOut() << "\nThe program's data is read beside this program (a build or a copy of its own) or\n"
                 "from the installed package; the pupil's files are in the pupil's own data folders\n"
                 "(lumo-tool paths lists every one). --version prints the version.\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")
        || args[0] == QLatin1String("help")) {
        printHelp();
        return args.isEmpty() ? 2 : 0;
    }
    if (args[0] == QLatin1String("--version")) {
        toolOut() << "lumo-tool " << LUMO_VERSION << '\n';
        return 0;
    }
    const QString name = args.takeFirst();
    auto it = lumo::toolCommands().find(name);
    if (it == lumo::toolCommands().end()) {
        toolErr() << "unknown command: " << name << " (see lumo-tool --help)\n";
        return 2;
    }
    const int rc = it->second.run(args);
    toolOut().flush();
    return rc;
}
