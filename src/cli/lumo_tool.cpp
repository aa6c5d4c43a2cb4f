// lumo-tool: the program's logic from a shell, without windows.

#include "app/app_paths.h"
#include "cli/tool_registry.h"
#include "data/keyword_store.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace lumo {

std::map<QString, ToolCommand>& toolCommands()
{
    static std::map<QString, ToolCommand> table;
    return table;
}

bool registerToolCommand(const QString& name, ToolCommand command)
{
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

} // namespace lumo

namespace {

using lumo::toolErr;
using lumo::toolOut;

lumo::AppPaths programPaths()
{
    return lumo::AppPaths(lumo::toolProgramFolder());
}

int cmdPaths(const QStringList&)
{
    const lumo::AppPaths paths = programPaths();
    for (const lumo::PathEntry& e : lumo::pathTable())
        toolOut() << e.name << '\t' << paths.at(e.id) << '\n';
    return 0;
}

// A store is named by a path, or by a path relative to the program folder
// ("AppData/Common/MainText.data").
QString resolveStore(const QString& name)
{
    if (QFileInfo::exists(name))
        return name;
    const QString inProgram = programPaths().programFolder() + name;
    return QFileInfo::exists(inProgram) ? inProgram : name;
}

int cmdStoreGet(const QStringList& args)
{
    if (args.size() != 2) {
        toolErr() << "usage: lumo-tool store-get STORE KEY\n";
        return 2;
    }
    const QString store = resolveStore(args[0]);
    if (!QFileInfo::exists(store)) {
        toolErr() << "no such store: " << args[0] << '\n';
        return 1;
    }
    const auto row = lumo::LookupKeyRow(store, args[1]);
    if (!row) {
        toolErr() << "not found: " << args[1] << '\n';
        return 1;
    }
    toolOut() << row->join(QLatin1Char('\t')) << '\n';
    return 0;
}

const bool registered =
    lumo::registerToolCommand(QStringLiteral("paths"),
                              {QStringLiteral("paths"), QStringLiteral("print every data path of the program"), cmdPaths})
    && lumo::registerToolCommand(QStringLiteral("store-get"),
                                 {QStringLiteral("store-get STORE KEY"),
                                  QStringLiteral("print the row of KEY in a keyword store (tab-separated columns)"),
                                  cmdStoreGet});

void printHelp()
{
    toolOut() << "lumo-tool: the logic of LumoHanZi from the command line\n\nCommands:\n";
    for (const auto& [name, c] : lumo::toolCommands())
        toolOut() << "  " << c.usage.leftJustified(34) << ' ' << c.summary << '\n';
    toolOut() << "\nData paths are relative to the folder of this program.\n";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    (void)registered;
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")
        || args[0] == QLatin1String("help")) {
        printHelp();
        return args.isEmpty() ? 2 : 0;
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
