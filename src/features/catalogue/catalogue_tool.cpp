// lumo-tool split and lumo-tool library: texts and the pupil's library from a shell.

#include "core/app_paths.h"
#include "core/tool_registry.h"
#include "core/sentence_split.h"
#include "core/text_decode.h"
#include "stores/text_library.h"

namespace {

using lumo::toolErr;
using lumo::toolOut;

int split(const QStringList& args)
{
    if (args.size() != 1) {
        toolErr() << "usage: lumo-tool split FILE\n";
        return 2;
    }
    QString error;
    const auto text = lumo::readTextFile(args[0], 32 * 1024 * 1024, &error);
    if (!text) {
        toolErr() << "cannot read " << args[0] << ": " << error << '\n';
        return 1;
    }
    if (!lumo::isTextFile(args[0])) {
        toolErr() << args[0] << " is no text file (binary bytes)\n";
        return 1;
    }
    const lumo::SentenceList list = lumo::SplitSentences(*text);
    if (list.translationsDropped)
        toolErr() << lumo::kTranslationsDroppedNotice << '\n';
    for (qsizetype i = 0; i < list.english.size(); ++i)
        toolOut() << list.english[i] << '\t' << list.chinese[i] << '\n';
    return 0;
}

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

int library(const QStringList& args)
{
    const QString usage = QStringLiteral("usage: lumo-tool library list [KEY] | get KEY | save TITLE FILE | "
                                         "delete KEY | search WORDS...\n");
    if (args.isEmpty()) {
        toolErr() << usage;
        return 2;
    }
    lumo::TextLibrary lib = programLibrary();
    const QString verb = args[0];
    if (verb == QLatin1String("list") && args.size() <= 2) {
        const bool user = args.size() == 2 && lumo::TextLibrary::isUserKey(args[1]);
        if (!storeReads(user ? lib.checkUserStore() : lib.checkSystemStore()))
            return 1;
        if (args.size() == 1) {
            for (const QString& name : lib.ListTopLevel())
                toolOut() << name << '\n';
            toolOut() << lumo::kUserLibraryRoot << '\n';
            return 0;
        }
        for (const lumo::CatalogueChild& c : lib.ListChildren(args[1]))
            toolOut() << c.name << '\n';
        return 0;
    }
    if (verb == QLatin1String("get") && args.size() == 2) {
        if (!storeReads(lumo::TextLibrary::isUserKey(args[1]) ? lib.checkUserStore() : lib.checkSystemStore()))
            return 1;
        const QString text = lib.LoadText(args[1]);
        if (text.isEmpty()) {
            toolErr() << "no text under " << args[1] << '\n';
            return 1;
        }
        toolOut() << text << '\n';
        return 0;
    }
    if (verb == QLatin1String("save") && args.size() == 3) {
        const QString title = args[1].trimmed();
        const auto text = lumo::readTextFile(args[2]);
        if (title.isEmpty() || !text) {
            toolErr() << (title.isEmpty() ? QStringLiteral("the title is empty\n")
                                          : QStringLiteral("cannot read %1\n").arg(args[2]));
            return 1;
        }
        if (lumo::titleHasControlCharacters(title)) {
            toolErr() << "the title holds a line break or another control character\n";
            return 1;
        }
        // The same rule as the catalogue's save: no line feeds or tabs inside lines, no blank lines.
        QStringList lines;
        for (QString line : QString(*text).replace(QLatin1Char('\r'), QString()).split(QLatin1Char('\n'))) {
            line.remove(QLatin1Char('\t'));
            if (!line.isEmpty())
                lines.append(line);
        }
        if (lines.isEmpty()) {
            toolErr() << "the file holds no text\n";
            return 1;
        }
        const QString key = lumo::userKeyForTitle(title);
        QString error;
        if (!lib.SaveUserText(key, lines.join(QLatin1Char('\n')), &error)) {
            toolErr() << "saving failed: " << error << " (" << lib.userStore() << ")\n";
            return 1;
        }
        toolOut() << key << '\n';
        return 0;
    }
    if (verb == QLatin1String("delete") && args.size() == 2) {
        if (!lumo::TextLibrary::isUserKey(args[1]) || args[1] == lumo::kUserLibraryRoot) {
            toolErr() << "only texts of the library can be deleted\n";
            return 1;
        }
        if (lib.LoadText(args[1]).isEmpty() && lib.ListChildren(args[1]).empty()) {
            toolErr() << "no text under " << args[1] << '\n';
            return 1;
        }
        return lib.DeleteUserText(args[1]) ? 0 : 1;
    }
    if (verb == QLatin1String("search") && args.size() >= 2) {
        if (!storeReads(lib.checkUserStore()) || !storeReads(lib.checkSystemStore()))
            return 1;
        const QStringList keys = lib.SearchTexts(args.mid(1).join(QLatin1Char(' ')));
        for (const QString& key : keys)
            toolOut() << key << '\n';
        return keys.isEmpty() ? 1 : 0;
    }
    toolErr() << usage;
    return 2;
}

const bool registered =
    lumo::registerToolCommand(QStringLiteral("split"),
                              {QStringLiteral("split FILE"),
                               QStringLiteral("print the sentences of a text file: English, a tab, Chinese"), split})
    && lumo::registerToolCommand(
        QStringLiteral("library"),
        {QStringLiteral("library list|get|save|delete|search"),
         QStringLiteral("the conversation catalogue and the pupil's library (keys as the pupil sees them)"),
         library});

} // namespace
