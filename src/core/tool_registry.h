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
    // Gets the arguments after the command name; returns the exit code.
    std::function<int(const QStringList&)> run;
};

std::map<QString, ToolCommand>& toolCommands();
bool registerToolCommand(const QString& name, ToolCommand command);

QTextStream& toolOut();
QTextStream& toolErr();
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
