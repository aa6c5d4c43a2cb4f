/*
 * Holds the table of lumo-tool subcommands and the output, help, path and argument helpers they
 * share. Commands register during static initialisation, whose order across source files is not
 * fixed, so the table and both streams are function-local statics that come into being at first
 * use.
 */
#include "tool_registry.h"

#include "core/pupil_data.h"

#include <QCoreApplication>

namespace lumo {

std::map<QString, ToolCommand>& toolCommands()
{
    static std::map<QString, ToolCommand> table;
    return table;
}

bool registerToolCommand(const QString& name, ToolCommand command)
{
    // The first registration of a name wins; a second one leaves the table unchanged and returns
    // false.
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

void toolFailure(const QString& what, const QString& notice)
{
    toolErr() << what << '\n';
    if (!notice.isEmpty())
        toolErr() << notice << '\n';
}

QString toolCommandHelp(const ToolCommand& command)
{
    QString help = QStringLiteral("usage: lumo-tool ") + command.usage + QLatin1Char('\n') + command.summary
        + QLatin1Char('\n');
    if (!command.details.isEmpty())
        help += command.details + (command.details.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n"));
    return help + kToolExitCodesText;
}

bool asksForHelp(const QStringList& args)
{
    return args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"));
}

QString toolProgramFolder()
{
    // Qt needs an existing QCoreApplication for this, so toolPaths() too must not be called from a
    // static registration.
    return QCoreApplication::applicationDirPath();
}

AppPaths toolPaths()
{
    const AppPaths paths(FindRoots(toolProgramFolder()));
    const PupilDataOutcome prepared = PreparePupilData(paths);
    // A failed preparation is reported but does not stop the command; the paths are returned
    // either way.
    if (!prepared.ok)
        toolErr() << prepared.error << '\n';
    return paths;
}

bool parseToolArguments(QCommandLineParser& parser, const QString& name, const QStringList& args)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // parse() skips the first entry as the program name, so without the one added here the first
    // real argument would be lost. Unlike process(), it returns on an error instead of ending the
    // program.
    if (parser.parse(QStringList{QStringLiteral("lumo-tool ") + name} + args))
        return true;
    toolErr() << "lumo-tool " << name << ": " << parser.errorText() << '\n';
    return false;
}

} // namespace lumo
