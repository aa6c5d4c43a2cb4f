// lumo-tool: the program's logic from a shell, without windows. Each
// subcommand registers itself from the folder of what it runs.

#include "core/tool_registry.h"

#include <QCoreApplication>

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Lists the registered commands between fixed texts, so a new command appears here without a
// change to this function.
void printHelp()
{
    toolOut() << "usage: lumo-tool COMMAND [ARGUMENTS]\n"
                 "lumo-tool: the logic of LumoHanZi from the command line\n\nCommands:\n";
    // A usage shorter than 34 characters is padded so that the summaries line up; a longer one is
    // printed whole and pushes its summary to the right.
    for (const auto& [name, c] : lumo::toolCommands())
        toolOut() << "  " << c.usage.leftJustified(34) << ' ' << c.summary << '\n';
    toolOut() << "\nlumo-tool COMMAND --help prints the usage of a command.\n"
              << lumo::kToolExitCodesText
              << "Messages are in English; a notice of the program (in Chinese) stands on a line of its own.\n"
                 "\nThe program's data is read beside this program (a build or a copy of its own) or\n"
                 "from the installed package; the pupil's files are in the pupil's own data folders\n"
                 "(lumo-tool paths lists every one). --version prints the version.\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // A bare call prints the same text as --help but returns the bad-use code, so a script can
    // tell the two apart.
    if (args.isEmpty()) {
        printHelp();
        return lumo::kToolBadUse;
    }
    if (args[0] == QLatin1String("--version")) {
        toolOut() << "lumo-tool " << LUMO_VERSION << '\n';
        return lumo::kToolDone;
    }
    const bool helpWord = args[0] == QLatin1String("help");
    if (args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h") || (helpWord && args.size() == 1)) {
        printHelp();
        return lumo::kToolDone;
    }
    // Rewritten as "COMMAND --help", so the lookup and the unknown-command answer below serve both
    // forms. args[1] exists because a lone "help" has returned above.
    if (helpWord) // "lumo-tool help COMMAND"
        args = QStringList{args[1], QStringLiteral("--help")};
    // From here args holds just the command's own arguments.
    const QString name = args.takeFirst();
    auto it = lumo::toolCommands().find(name);
    if (it == lumo::toolCommands().end()) {
        toolErr() << "unknown command: " << name << " (see lumo-tool --help)\n";
        return lumo::kToolBadUse;
    }
    // Asked before run(), so a request for help never starts the command.
    if (lumo::asksForHelp(args)) {
        toolOut() << lumo::toolCommandHelp(it->second);
        return lumo::kToolDone;
    }
    const int rc = it->second.run(args);
    toolOut().flush();
    return rc;
}
