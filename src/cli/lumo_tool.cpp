// lumo-tool: the program's logic from a shell, without windows.

#include "app/app_paths.h"
#include "data/keyword_store.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <map>

namespace {

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

struct Command {
    QString usage;
    QString summary;
    std::function<int(const QStringList&)> run;
};

lumo::AppPaths programPaths()
{
    return lumo::AppPaths(QCoreApplication::applicationDirPath());
}

int cmdPaths(const QStringList&)
{
    const lumo::AppPaths paths = programPaths();
    for (const lumo::PathEntry& e : lumo::pathTable())
        out() << e.name << '\t' << paths.at(e.id) << '\n';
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
        err() << "usage: lumo-tool store-get STORE KEY\n";
        return 2;
    }
    const QString store = resolveStore(args[0]);
    if (!QFileInfo::exists(store)) {
        err() << "no such store: " << args[0] << '\n';
        return 1;
    }
    const auto row = lumo::LookupKeyRow(store, args[1]);
    if (!row) {
        err() << "not found: " << args[1] << '\n';
        return 1;
    }
    out() << row->join(QLatin1Char('\t')) << '\n';
    return 0;
}

const std::map<QString, Command>& commands()
{
    static const std::map<QString, Command> table = {
        {QStringLiteral("paths"), {QStringLiteral("paths"), QStringLiteral("print every data path of the program"), cmdPaths}},
        {QStringLiteral("store-get"),
         {QStringLiteral("store-get STORE KEY"),
          QStringLiteral("print the row of KEY in a keyword store (tab-separated columns)"), cmdStoreGet}},
    };
    return table;
}

void printHelp()
{
    out() << "lumo-tool: the logic of LumoHanZi from the command line\n\nCommands:\n";
    for (const auto& [name, c] : commands())
        out() << "  " << c.usage.leftJustified(28) << c.summary << '\n';
    out() << "\nData paths are relative to the folder of this program.\n";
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
    const QString name = args.takeFirst();
    auto it = commands().find(name);
    if (it == commands().end()) {
        err() << "unknown command: " << name << " (see lumo-tool --help)\n";
        return 2;
    }
    return it->second.run(args);
}
