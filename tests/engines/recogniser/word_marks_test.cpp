#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/word_marks.h"
#include "tests/engines/recogniser/recording_score_log.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(WordMarks, EachWordByItsShareOfPhonemesHeardInPlace)
{
    // "Good morning, Lily": g uh d | m ao r n ih ng | l ih l iy
    const QStringList reference = QString("g uh d m ao r n ih ng l ih l iy").split(' ');
    const QList<WordPhonemes> words{{"Good", 3}, {"morning", 6}, {"Lily", 4}};
    struct Case {
        const char* name;
        const char* heard;
        QList<WordMark> marks;
    } cases[] = {
        {"all in place", "g uh d m ao r n ih ng l ih l iy", {WordMark::Good, WordMark::Good, WordMark::Good}},
        // 5 of 6 (five sixths ≥ three quarters); 2 of 4 (a half: weak).
        {"a neighbour here and there", "g uh d m aa r n ih ng l ih r ih",
         {WordMark::Good, WordMark::Good, WordMark::Weak}},
        // 2 of 3 is under three quarters; 2 of 6 under two fifths.
        {"weak and missed", "g ah d m aa l m iy n l ih l iy", {WordMark::Weak, WordMark::Missed, WordMark::Good}},
        // A run cut short: half of the second word, nothing of the last.
        {"cut short", "g uh d m ao r", {WordMark::Good, WordMark::Weak, WordMark::Missed}},
        {"nothing heard", "", {WordMark::Missed, WordMark::Missed, WordMark::Missed}},
    };
    for (const Case& c : cases) {
        const QStringList heard = QString::fromLatin1(c.heard).split(' ', Qt::SkipEmptyParts);
        QList<WordMark> got;
        for (const MarkedWord& w : MarkWords(words, reference, heard))
            got.append(w.mark);
        EXPECT_EQ(got, c.marks) << c.name;
    }
    // A word without phonemes (not in the dictionary) is not marked.
    EXPECT_EQ(MarkWords({{"Zzyzx", 0}, {"Good", 3}}, {"g", "uh", "d"}, {"g", "uh", "d"}),
              (QList<MarkedWord>{{"Good", WordMark::Good}}));
}

TEST(WordMarks, TheSentencesWordsKeepTheirSpellingAndTheLogShowsSignsInColour)
{
    QTemporaryDir dir;
    QFile dict(dir.filePath(QStringLiteral("word.dict")));
    ASSERT_TRUE(dict.open(QIODevice::WriteOnly));
    dict.write("good G UH D\nlily L IH L IY\n");
    dict.close();
    const PronunciationDictionary dictionary(dict.fileName());
    const SentencePronunciation p = BuildSentencePronunciation(dictionary, QStringLiteral("Good, Lily! Zzyzx"));
    EXPECT_EQ(p.phonemes.join(' '), QStringLiteral("g uh d l ih l iy"));
    ASSERT_EQ(p.words.size(), 3);
    EXPECT_EQ(p.words[1].word, QStringLiteral("Lily"));
    EXPECT_EQ(p.words[1].phonemes, 4);
    EXPECT_EQ(p.words[2].phonemes, 0);

    const QList<MarkedWord> marks = MarkWords(p.words, p.phonemes, QString("g uh d l ih").split(' '));
    EXPECT_EQ(WordMarksText(marks), QStringLiteral("Good✓ Lily△"));
    RecordingScoreLog log;
    ReportWordMarks(log, marks);
    EXPECT_EQ(log.steps, (QStringList{"append Words : ", "coloured Good✓  70,190,90", "coloured Lily△ 255,153,18",
                                      "append \n"}));
    RecordingScoreLog none;
    ReportWordMarks(none, {});
    EXPECT_TRUE(none.steps.isEmpty());
}

} // namespace
} // namespace lumo
