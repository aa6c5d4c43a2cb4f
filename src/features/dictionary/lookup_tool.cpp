// lumo-tool lookup: a word's entry in the offline dictionary, found as the
// dictionary window finds it (with the inflection steps), as text.

#include "core/app_paths.h"
#include "core/tool_registry.h"
#include "features/dictionary/offline_lookup.h"

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Exit codes: 2 for wrong usage, 1 for an unreadable store or an unknown word, 0 when the entry
// was printed.
int cmdLookup(const QStringList& args)
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("word"), QStringLiteral("the English word"));
    if (!lumo::parseToolArguments(parser, QStringLiteral("lookup"), args) || parser.positionalArguments().size() != 1) {
        toolErr() << "usage: lumo-tool lookup WORD\n";
        return 2;
    }
    const lumo::AppPaths paths = lumo::toolPaths();
    const QString store = paths.at(lumo::PathId::EngBaseDictStore);
    QString problem;
    // Searches without writing the page file, unlike LookUpOffline. Both kinds of failure return
    // nothing, so problem has to be tested before found, or an unreadable store would be reported
    // as a missing word.
    const auto found = lumo::FindOffline(store, parser.positionalArguments()[0], &problem);
    if (!problem.isEmpty()) {
        toolErr() << "cannot read the offline dictionary " << store << ": " << problem << '\n';
        return 1;
    }
    if (!found) {
        toolOut() << "not found\n";
        return 1;
    }
    toolOut() << lumo::EntryAsText(found->detail) << '\n';
    return 0;
}

// Initialising this constant performs the registration as the program loads; the value itself is
// not read here.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("lookup"),
    {QStringLiteral("lookup WORD"), QStringLiteral("a word's entry in the offline dictionary"), cmdLookup});

} // namespace
