// The tables a test paper is made from, as a damaged copy of the character
// data may hold them, and a paper of all eight kinds made on them for the
// characters of a text: the input cut at form feeds into the character
// table, the words' pinyin, the question words, the confusable syllables,
// the look-alikes, the components, the sayings, the key-point sentences
// and the text. Each question has its kind, its word and an option of the
// four as its key, and the paper stops at the question limit.
#include "features/test_papers/question_generators.h"
#include "features/test_papers/test_tables.h"
#include "fuzz_files.h"

#include <cstdlib>

using lumo::fuzz::check;

using lumo::PathId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = lumo::fuzz::bytesOf(data, size);
    lumo::fuzz::writePieces(input, {PathId::CharacterTableFile, PathId::WordPinyinFile, PathId::PhraseListFile,
                                    PathId::ConfusablePinyinFile, PathId::LookAlikeFile, PathId::ComponentFile,
                                    PathId::SayingFile, PathId::SentencePoolFile});
    const lumo::AppPaths& paths = lumo::fuzz::fuzzPaths();
    const lumo::TestTables tables = lumo::TestTables::load(paths);
    const QString text = QString::fromUtf8(input.split('\f').value(8));

    const QStringList characters = lumo::TestCharacters(tables, text);
    for (const QString& c : characters) {
        check(tables.readings.contains(c));
        for (const int length : {0, 2}) {
            const QString word = lumo::RandomPhrase(tables, c, tables.readings.value(c).value(0), length,
                                                    [](int n) { return n - 1; });
            check(word.isEmpty() || word.contains(c));
        }
        (void)lumo::WordSyllables(tables, c);
    }

    // A paper of a few characters: each question writes its pages.
    std::array<bool, 8> kinds;
    kinds.fill(true);
    quint32 state = quint32(size);
    lumo::GenerationContext context;
    context.tables = &tables;
    context.paths = &paths;
    context.random = [&state](int n) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % quint32(n));
    };
    const lumo::GenerationResult paper = lumo::GenerateTestPaper(characters.mid(0, 4), kinds, context);
    check(paper.questions.size() <= std::size_t(lumo::kQuestionLimit) + 1);
    for (const lumo::TestQuestion& q : paper.questions)
        check(q.kind >= 1 && q.kind <= 8 && !q.word.isEmpty() && q.key.size() == 1 && q.key[0] >= QLatin1Char('1')
              && q.key[0] <= QLatin1Char('4'));
    return 0;
}
