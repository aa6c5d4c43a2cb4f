#pragma once
// Subcommands of lumo-tool. Each feature adds its commands from its own
// source file with a static registration:
//   static const bool registered = lumo::registerToolCommand("name", {...});

#include "core/app_paths.h"
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>

namespace lumo {

struct ToolCommand {
    QString usage;   // "score --sentence TEXT --wav FILE"
    QString summary; // one line for --help
    // Gets the arguments after the command name; returns the exit code
    // (kToolDone, kToolNothing, kToolBadUse).
    std::function<int(const QStringList&)> run;
    // More lines for "lumo-tool NAME --help" (options, kinds), or empty.
    QString details = {};
};

// The exit codes of every subcommand.
inline constexpr int kToolDone = 0;
inline constexpr int kToolNothing = 1; // nothing found, or an input could not be read (or an output not written)
inline constexpr int kToolBadUse = 2;  // an unknown command or option, an argument missing or wrong
inline const QString kToolExitCodesText = QStringLiteral(
    "Exit status: 0 done; 1 nothing found, or an input could not be read (or an output not written);\n"
    "2 bad use (an unknown command or option, an argument missing or wrong).\n");

std::map<QString, ToolCommand>& toolCommands();
bool registerToolCommand(const QString& name, ToolCommand command);

QTextStream& toolOut();
QTextStream& toolErr();
// Says on standard error what failed, in English, and the program's own
// notice of why (Chinese, as the window shows it) on a line of its own.
void toolFailure(const QString& what, const QString& notice = {});
// "usage: lumo-tool NAME …", the summary, the details and the exit codes:
// what "lumo-tool NAME --help" prints.
QString toolCommandHelp(const ToolCommand& command);
// Whether the arguments of a subcommand ask for its help ("--help" or "-h").
bool asksForHelp(const QStringList& args);
// The folder of the lumo-tool executable.
QString toolProgramFolder();
// The program's paths as the program finds them from that folder (its data
// beside it or installed, the pupil's files in the pupil's home), with the
// pupil's and the cache folders made.
AppPaths toolPaths();

// Parses the arguments of subcommand `name` (after its name) with `parser`;
// on an unknown option or a missing value prints the reason to standard
// error and returns false.
bool parseToolArguments(QCommandLineParser& parser, const QString& name, const QStringList& args);

} // namespace lumo
