#pragma once
// Subcommands of lumo-tool. Each feature adds its commands from its own
// source file with a static registration:
//   static const bool registered = lumo::registerToolCommand("name", {...});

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
// The folder of the lumo-tool executable, which is the program folder.
QString toolProgramFolder();

// Parses the arguments of subcommand `name` (after its name) with `parser`;
// on an unknown option or a missing value prints the reason to standard
// error and returns false.
bool parseToolArguments(QCommandLineParser& parser, const QString& name, const QStringList& args);

} // namespace lumo
