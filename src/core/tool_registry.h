#pragma once
// Subcommands of lumo-tool. Each feature adds its commands from its own
// source file with a static registration:
//   static const bool registered = lumo::registerToolCommand("name", {...});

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

} // namespace lumo
