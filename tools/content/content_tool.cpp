// lumo-tool content-check: the rules every shipped text keeps.

#include "core/app_paths.h"
#include "core/tool_registry.h"
#include "engines/recogniser/system_model.h"
#include "content/content_compiler.h"

#include <QFileInfo>

namespace {

QString dictionaryPath()
{
    const lumo::AppPaths paths(lumo::toolProgramFolder());
    const QString shipped = paths.at(lumo::PathId::AsrWordDict);
    return QFileInfo::exists(shipped) ? shipped
                                      : QString::fromLatin1(lumo::kSystemPronouncingDictionary);
}

int contentCheck(const QStringList& args)
{
    if (args.size() > 1) {
        lumo::toolErr() << "usage: lumo-tool content-check [CONTENT_FOLDER]\n";
        return 2;
    }
    const QString folder = args.isEmpty() ? QStringLiteral("content") : args[0];
    if (!QFileInfo(folder).isDir()) {
        lumo::toolErr() << "no content folder: " << folder << '\n';
        return 2;
    }
    const QSet<QString> dictionary = lumo::readDictionaryWords(dictionaryPath());
    if (dictionary.isEmpty()) {
        lumo::toolErr() << "no pronouncing dictionary at " << dictionaryPath() << '\n';
        return 2;
    }
    const lumo::Content content = lumo::readContent(folder);
    const auto issues = lumo::checkContent(content, dictionary);
    for (const lumo::ContentIssue& i : issues)
        lumo::toolOut() << i.file << ':' << i.line << ": " << i.message << '\n';
    QSet<QString> words;
    int sentences = 0;
    for (const auto* texts : {&content.lessons, &content.dialogues})
        for (const lumo::ContentText& t : *texts)
            for (const QString& line : t.lines)
                if (!line.trimmed().isEmpty() && lumo::englishWords(line).size() > 0 && !line.contains(QChar(0x3002))) {
                    ++sentences;
                    for (const QString& w : lumo::englishWords(line))
                        words.insert(w);
                }
    lumo::toolOut() << content.lessons.size() << " lessons, " << content.dialogues.size() << " dialogues, "
                    << content.keyPoints.size() << " key points, " << content.glossary.size()
                    << " glossary entries, " << words.size() << " distinct words; " << issues.size()
                    << " problems\n";
    return issues.empty() ? 0 : 1;
}

const bool registered = lumo::registerToolCommand(
    QStringLiteral("content-check"),
    {QStringLiteral("content-check [FOLDER]"),
     QStringLiteral("check the shipped texts: translations, line length, keys, pronunciations"), contentCheck});

} // namespace
