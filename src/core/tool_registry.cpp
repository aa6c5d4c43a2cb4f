/*
 * Holds the table of subcommands and the services they share: output streams, prepared paths and
 * argument parsing.
 */
#include "tool_registry.h"

#include "core/pupil_data.h"

#include <QCoreApplication>

namespace lumo {

std::map<QString, ToolCommand>& toolCommands()
{
    // Built on first use, so registrations from static initialisers work in whatever order the
    // source files are initialised.
    static std::map<QString, ToolCommand> table;
    return table;
}

bool registerToolCommand(const QString& name, ToolCommand command)
{
    // The first registration of a name wins; a duplicate returns false.
    return toolCommands().emplace(name, std::move(command)).second;
}

QTextStream& toolOut()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& toolErr()
{
    static QTextStream s(stderr);
    return s;
}

QString toolProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

AppPaths toolPaths()
{
    const AppPaths paths(FindRoots(toolProgramFolder()));
    const PupilDataOutcome prepared = PreparePupilData(paths);
    // A failure is only reported; the caller still gets the paths.
    if (!prepared.ok)
        toolErr() << prepared.error << '\n';
    return paths;
}

bool parseToolArguments(QCommandLineParser& parser, const QString& name, const QStringList& args)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's parser skips the first entry as the program name.
    if (parser.parse(QStringList{QStringLiteral("lumo-tool ") + name} + args))
        return true;
    toolErr() << "lumo-tool " << name << ": " << parser.errorText() << '\n';
    return false;
}

} // namespace lumo
