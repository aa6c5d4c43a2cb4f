// lumo-tool split and lumo-tool library: texts and the pupil's library from a shell.

#include "core/app_paths.h"
#include "core/tool_registry.h"
#include "core/sentence_split.h"
#include "core/text_decode.h"
#include "stores/text_library.h"

namespace {

using lumo::toolErr;
using lumo::toolOut;

// Notices and errors go to standard error, so standard output holds nothing but sentence lines and
// can be piped on.
int split(const QStringList& args)
{
    if (args.size() != 1) {
        toolErr() << "usage: lumo-tool split FILE\n";
        return lumo::kToolBadUse;
    }
    QString error;
    const auto text = lumo::readTextFile(args[0], 32 * 1024 * 1024, &error);
    if (!text) {
        lumo::toolFailure(QStringLiteral("cannot read %1").arg(args[0]), error);
        return lumo::kToolNothing;
    }
    if (!lumo::isTextFile(args[0])) {
        toolErr() << args[0] << " is no text file (binary bytes)\n";
        return lumo::kToolNothing;
    }
    const lumo::SentenceList list = lumo::SplitSentences(*text);
    if (list.translationsDropped)
        toolErr() << lumo::kTranslationsDroppedNotice << '\n';
    // Both lists are read with one index, so list.chinese must have an entry, even if an empty
    // one, for each English sentence.
    for (qsizetype i = 0; i < list.english.size(); ++i)
        toolOut() << list.english[i] << '\t' << list.chinese[i] << '\n';
    return lumo::kToolDone;
}

const QString kLibraryUsage = QStringLiteral("library list [KEY] | get KEY | save TITLE FILE | delete KEY | search WORDS...");

// Uses the same three path ids as CatalogueFeature's library.
lumo::TextLibrary programLibrary()
{
    const lumo::AppPaths paths = lumo::toolPaths();
    return lumo::TextLibrary(paths.at(lumo::PathId::MainTextStore), paths.at(lumo::PathId::UserTxtStore),
                             paths.at(lumo::PathId::TempTopicStore));
}

// Says on standard error what is wrong with a store to be read (a line of
// TextLibrary::checkStores()); true when nothing is.
bool storeReads(const QString& problem)
{
    if (problem.isEmpty())
        return true;
    toolErr() << problem << '\n';
    return false;
}

// Each branch tests the verb together with its argument count, so a known verb with the wrong
// number of arguments falls through to the usage text at the end. Results go to standard output,
// complaints to standard error.
int library(const QStringList& args)
{
    const QString usage = QStringLiteral("usage: lumo-tool %1\n").arg(kLibraryUsage);
    if (args.isEmpty()) {
        toolErr() << usage;
        return lumo::kToolBadUse;
    }
    lumo::TextLibrary lib = programLibrary();
    const QString verb = args[0];
    if (verb == QLatin1String("list") && args.size() <= 2) {
        // Only the store that will be read is checked: a plain "list" needs the system store, a
        // library key the user store, so damage in one does not block listing the other.
        const bool user = args.size() == 2 && lumo::TextLibrary::isUserKey(args[1]);
        if (!storeReads(user ? lib.checkUserStore() : lib.checkSystemStore()))
            return lumo::kToolNothing;
        if (args.size() == 1) {
            for (const QString& name : lib.ListTopLevel())
                toolOut() << name << '\n';
            // The root of the pupil's library is added by hand after the top-level names, as
            // RefreshCatalogue() does in the pane.
            toolOut() << lumo::kUserLibraryRoot << '\n';
            return lumo::kToolDone;
        }
        // A key without children prints nothing and still counts as done.
        for (const lumo::CatalogueChild& c : lib.ListChildren(args[1]))
            toolOut() << c.name << '\n';
        return lumo::kToolDone;
    }
    if (verb == QLatin1String("get") && args.size() == 2) {
        if (!storeReads(lumo::TextLibrary::isUserKey(args[1]) ? lib.checkUserStore() : lib.checkSystemStore()))
            return lumo::kToolNothing;
        const QString text = lib.LoadText(args[1]);
        // LoadText() reports no error of its own here, so an empty result is taken as "no such
        // text"; a folder without a text of its own ends here too.
        if (text.isEmpty()) {
            toolErr() << "no text under " << args[1] << '\n';
            return lumo::kToolNothing;
        }
        toolOut() << text << '\n';
        return lumo::kToolDone;
    }
    if (verb == QLatin1String("save") && args.size() == 3) {
        // Trimmed before the checks, so a line break at the very end of the argument is dropped
        // instead of being refused as a control character.
        const QString title = args[1].trimmed();
        if (title.isEmpty()) {
            toolErr() << "the title is empty\n";
            return lumo::kToolBadUse;
        }
        if (lumo::titleHasControlCharacters(title)) {
            toolErr() << "the title holds a line break or another control character\n";
            return lumo::kToolBadUse;
        }
        QString why;
        const auto text = lumo::readTextFile(args[2], 32 * 1024 * 1024, &why);
        if (!text) {
            lumo::toolFailure(QStringLiteral("cannot read %1").arg(args[2]), why);
            return lumo::kToolNothing;
        }
        // The same rule as the catalogue's save: no line feeds or tabs inside lines, no blank lines.
        QStringList lines;
        // Carriage returns go before the split and tabs before the test for emptiness, so a line
        // holding only a tab is dropped: "a\r\n\t\r\nb" gives "a" and "b". A line of spaces stays,
        // since isEmpty() does not trim.
        for (QString line : QString(*text).replace(QLatin1Char('\r'), QString()).split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\t'));
            if (!line.isEmpty())
                lines.append(line);
        }
        if (lines.isEmpty()) {
            toolErr() << "the file holds no text\n";
            return lumo::kToolNothing;
        }
        const QString key = lumo::userKeyForTitle(title);
        QString error;
        // Nothing here asks whether the key is already taken; that question belongs to the pane's
        // save.
        if (!lib.SaveUserText(key, lines.join(QLatin1Char('\n')), &error)) {
            lumo::toolFailure(QStringLiteral("cannot save into %1").arg(lib.userStore()), error);
            return lumo::kToolNothing;
        }
        // The printed key is the one "get" and "delete" expect, which can differ from the title
        // given.
        toolOut() << key << '\n';
        return lumo::kToolDone;
    }
    if (verb == QLatin1String("delete") && args.size() == 2) {
        // The root is ruled out by name, because a delete takes everything below its key and would
        // empty the whole library.
        if (!lumo::TextLibrary::isUserKey(args[1]) || args[1] == lumo::kUserLibraryRoot) {
            toolErr() << "only texts of the library can be deleted\n";
            return lumo::kToolNothing;
        }
        // A key counts as present when it has a text or children, so a folder without its own text
        // can be deleted with its contents.
        if (lib.LoadText(args[1]).isEmpty() && lib.ListChildren(args[1]).empty()) {
            toolErr() << "no text under " << args[1] << '\n';
            return lumo::kToolNothing;
        }
        if (!lib.DeleteUserText(args[1])) {
            toolErr() << "cannot delete " << args[1] << " from " << lib.userStore() << '\n';
            return lumo::kToolNothing;
        }
        return lumo::kToolDone;
    }
    if (verb == QLatin1String("search") && args.size() >= 2) {
        // Both stores must read well, as the search covers both. The || stops at the first
        // problem, so only that one is reported.
        if (!storeReads(lib.checkUserStore()) || !storeReads(lib.checkSystemStore()))
            return lumo::kToolNothing;
        // The arguments are joined with blanks into one query, so quoting several words in the
        // shell makes no difference.
        const QStringList keys = lib.SearchTexts(args.mid(1).join(QLatin1Char(' ')));
        for (const QString& key : keys)
            toolOut() << key << '\n';
        // No match is told by the return value alone, without a message.
        return keys.isEmpty() ? lumo::kToolNothing : lumo::kToolDone;
    }
    toolErr() << usage;
    return lumo::kToolBadUse;
}

// The registration happens while static objects are initialised. This must stay below
// kLibraryUsage, since such objects in one file are initialised in the order they are written, and
// the string is copied into the entry here. The && registers "library" only after "split" was
// accepted.
const bool registered =
    lumo::registerToolCommand(QStringLiteral("split"),
                              {QStringLiteral("split FILE"),
                               QStringLiteral("print the sentences of a text file: English, a tab, Chinese"), split})
    && lumo::registerToolCommand(
        QStringLiteral("library"),
        {kLibraryUsage,
         QStringLiteral("the conversation catalogue and the pupil's library (keys as the pupil sees them)"), library,
         QStringLiteral("  list [KEY]        the names one level below KEY (the top of the catalogue without it)\n"
                        "  get KEY           the text saved under KEY\n"
                        "  save TITLE FILE   save a text file into the library under TITLE; prints its key\n"
                        "  delete KEY        delete a library text and everything below it\n"
                        "  search WORDS...   the keys of the texts holding every word in their title or text")});

} // namespace
