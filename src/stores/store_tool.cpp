// lumo-tool store-get: one row of a keyword store.

#include "core/app_paths.h"
#include "core/tool_registry.h"
#include "stores/keyword_store.h"

#include <QFileInfo>

namespace {

using lumo::toolErr;
using lumo::toolOut;

// A store is named by a path, or by a path relative to the pupil's folder or
// the program's ("AppData/Common/MainText.data").
QString resolveStore(const QString& name)
{
    // The name as given wins, then the pupil's copy, then the program's. Root and name are joined
    // without a separator, so the root has to end in one.
    if (QFileInfo::exists(name))
        return name;
    const lumo::AppRoots roots = lumo::toolPaths().roots();
    for (const QString& root : {roots.pupil, roots.program})
        if (QFileInfo::exists(root + name))
            return root + name;
    // Handed back unchanged, so the caller's own existence test fails and reports it.
    return name;
}

int cmdStoreGet(const QStringList& args)
{
    if (args.size() != 2) {
        toolErr() << "usage: lumo-tool store-get STORE KEY\n";
        // Exit code 2 marks wrong usage; 1 marks a store or key that could not be read or found.
        return 2;
    }
    const QString store = resolveStore(args[0]);
    if (!QFileInfo::exists(store)) {
        toolErr() << "no such store: " << args[0] << '\n';
        return 1;
    }
    // Checked first because LookupKeyRow returns nullopt for a broken store too, which would then
    // be reported as a missing key.
    const QString problem = lumo::checkKeywordStore(store);
    if (!problem.isEmpty()) {
        toolErr() << "cannot read the store " << store << ": " << problem << '\n';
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

// Initialising this constant registers the command at program start; its value is not read here.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("store-get"),
    {QStringLiteral("store-get STORE KEY"), QStringLiteral("print the row of KEY in a keyword store (tab-separated columns)"),
     cmdStoreGet});

} // namespace
