// The phrase list of `lumo-tool listen` (and of an exercise's answers) as a
// pupil's file may hold it, in any encoding: read, written as the grammar
// file, read back from it and made into the recogniser's model, as the
// tool does it. The model's phrases are the list's, in order; each phrase
// heard gets its word in the model's dictionary, and the recogniser
// printing that word is read as that phrase.
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_model.h"
#include "engines/command_words/command_run.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "fuzz_files.h"

#include <QSet>
#include <cstdlib>

using lumo::fuzz::check;

using lumo::PathId;

namespace {

// A few lines of the shipped pronouncing dictionary and of a readings table.
const char kDictionary[] = "am AE M\nare AA R\nfine F AY N\ngood G UH D\ngood(2) G IH D\nhello HH AH L OW\n"
                           "how HH AW\ni AY\nis IH Z\nit's IH T S\nlater L EY T ER\nmorning M AO R N IH NG\n"
                           "name N EY M\nno N OW\nsee S IY\nthank TH AE NG K\ntomorrow T AH M AA R OW\n"
                           "what W AH T\nyes Y EH S\nyou Y UW\nyour Y AO R\n";
const char kReadings[] = "你 ni3\n好 hao3\n我 wo3\n是 shi4\n学 xue2\n生 sheng1\n银 yin2\n行 xing2\n"
                         "银行 yin2 hang2\n再 zai4\n见 jian4\n谢 xie4\n";
const char kOtherSpeech[] = "the\nand\nyou\nis\n";

struct Setup {
    QString list;
    const lumo::PronunciationDictionary* dictionary;
    lumo::PinyinTable readings;
};

const Setup& setup()
{
    static const Setup s = [] {
        const lumo::AppPaths& paths = lumo::fuzz::fuzzPaths();
        lumo::fuzz::writeFile(paths.at(PathId::AsrWordDict), kDictionary);
        lumo::fuzz::writeFile(paths.at(PathId::CommandOtherWords), kOtherSpeech);
        auto* dictionary = new lumo::PronunciationDictionary(paths.at(PathId::AsrWordDict));
        return Setup{paths.programFolder() + QStringLiteral("phrases.txt"), dictionary,
                     lumo::PinyinTable::fromText(QString::fromUtf8(kReadings))};
    }();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Setup& s = setup();
    const lumo::AppPaths& paths = lumo::fuzz::fuzzPaths();
    if (!lumo::fuzz::writeFile(s.list, lumo::fuzz::bytesOf(data, size)))
        return 0;
    const std::optional<QStringList> listed = lumo::ReadPhraseList(s.list);
    check(listed.has_value());
    check(lumo::WriteCommandGrammar(s.list, paths.at(PathId::CommandGrammarFile)));

    lumo::CommandModel model;
    const lumo::CommandGrammarResult result = lumo::PrepareCommandModel(paths, *s.dictionary, s.readings, &model);
    check(result == lumo::GrammarLoaded || (result == lumo::GrammarNotRead && model.empty()));
    // The grammar file is UTF-8: what cannot be written there (a lone
    // surrogate) comes back as the replacement character. (The blank in
    // front keeps a phrase's leading U+FEFF from being read as a mark.)
    QStringList expected;
    for (const QString& phrase : *listed)
        expected.append(QString::fromUtf8((QLatin1Char(' ') + phrase).toUtf8()).mid(1));
    check(model.phrases == expected);
    check(model.unheard.size() <= model.phrases.size());
    // One "word phonemes" line a word, each ended by CR LF.
    QSet<QByteArray> words;
    for (const QByteArray& line : model.dictionary.split('\n')) {
        check(line.isEmpty() || (line.endsWith('\r') && line.count('\r') == 1 && line.indexOf(' ') > 0));
        words.insert(line.left(line.indexOf(' ')));
    }
    for (qsizetype i = 0; i < model.phrases.size(); ++i) {
        const QString word = QStringLiteral("cmd%1").arg(i);
        check(words.contains(word.toUtf8()) == !model.unheard.contains(model.phrases[i]));
        const lumo::CommandResult r = lumo::ReadCommandResult(model, QStringLiteral("<sil> %1 <sil>").arg(word));
        check(r.kind == lumo::CommandResult::Phrase && r.phrase == model.phrases[i]);
    }
    return 0;
}
