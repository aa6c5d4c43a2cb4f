// The word check: a grammar of the line's places, each of which may be other
// speech or left out, and what its result says about each word.

#include "engines/recogniser/accent_variants.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/word_check.h"
#include "tests/test_files.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(WordCheck, EachPlaceOfTheLineIsAWordOrOtherSpeech)
{
    QTemporaryDir dir;
    writeTestFile(dir.filePath(QStringLiteral("word.dict")), "call K AO L\nnine N AY N\none W AH N\n");
    const PronunciationDictionary dictionary(dir.filePath(QStringLiteral("word.dict")));
    // "911" is spelled as the sentence model spells it; "Zorvik" is unknown.
    const WordCheckFiles files =
        WordCheckGrammar(BuildSentencePronunciation(dictionary, QStringLiteral("Call 911, Zorvik!")));
    const QStringList fsg = QString::fromUtf8(files.grammar).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList words = QString::fromUtf8(files.dictionary).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // call nine one one zorvik: five places and the end, two states of
    // other speech for each place and two for the noise before the line.
    EXPECT_EQ(fsg.mid(0, 4), (QStringList{"FSG_BEGIN words", "NUM_STATES 18", "START_STATE 0", "FINAL_STATE 5"}));
    EXPECT_EQ(fsg.last(), QStringLiteral("FSG_END"));
    EXPECT_TRUE(words.contains(QStringLiteral("w0 K AO L")));
    EXPECT_TRUE(words.contains(QStringLiteral("w3 W AH N")));
    EXPECT_TRUE(words.contains(QStringLiteral("zz_ng NG")));
    EXPECT_EQ(words.filter(QRegularExpression(QStringLiteral("^zz_"))).size(), 39);
    EXPECT_TRUE(words.filter(QRegularExpression(QStringLiteral("^w4 "))).isEmpty());
    // The word itself is by far the likeliest way through its place; the
    // unknown name can only be other speech.
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 0 1 1 w0")));
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 0 6 1e-08")));
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 0 1 1e-08")));
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 4 14 1")));
    EXPECT_TRUE(fsg.filter(QRegularExpression(QStringLiteral("^TRANSITION 4 5 "))).isEmpty());
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 15 5 0.7")));
    // Noise before the first word replaces nothing: it comes back to the start.
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 0 16 0.0001")));
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 16 17 0.025641 zz_hh")));
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 17 0 0.7")));
    // Silence is the grammar's own word, possible before, between and after
    // the words (the decoder adds none of its own).
    EXPECT_TRUE(words.contains(QStringLiteral("pause SIL")));
    for (int state = 0; state <= 5; ++state)
        EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION %1 %1 0.001 pause").arg(state))) << state;
    EXPECT_EQ(fsg.filter(QStringLiteral("pause")).size(), 6);
}

TEST(WordCheck, EachWordHasItsWaysAndItsChanceOfOtherSpeech)
{
    QTemporaryDir dir;
    writeTestFile(dir.filePath(QStringLiteral("word.dict")),
                  "hey HH EY\nalice AE L AH S\nalice(2) AE L IH S\nalice(3) AE L AH Z\nthat DH AE T\nthat(2) DH AH T\n"
                  "a AH\n");
    const PronunciationDictionary dictionary(dir.filePath(QStringLiteral("word.dict")));
    const WordCheckFiles files =
        WordCheckGrammar(BuildSentencePronunciation(dictionary, QStringLiteral("Hey, Alice, that a!")));
    const QStringList words = QString::fromUtf8(files.dictionary).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // After the dictionary's ways, an accent's: "hey" with two vowels, the
    // broad "a" of "Alice" and "that"; a one-phoneme word has none.
    EXPECT_EQ(words.filter(QRegularExpression(QStringLiteral("^w\\d"))),
              (QStringList{"w0 HH EY", "w0(2) HH EH IY", "w1 AE L AH S", "w1(2) AE L IH S", "w1(3) AE L AH Z",
                           "w1(4) AA L AH S", "w2 DH AE T", "w2(2) DH AA T", "w3 AH"}));
    // Other speech is likelier in the place of a longer word: three times
    // with every phoneme beyond three.
    const QStringList fsg = QString::fromUtf8(files.grammar).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 0 5 3.33333e-09"))); // hey
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 1 7 3e-08")));       // Alice
    EXPECT_TRUE(fsg.contains(QStringLiteral("TRANSITION 2 9 1e-08")));       // that
}

TEST(WordCheck, AnAccentSaysTheVowelsInItsOwnWays)
{
    const struct {
        const char* word;
        QStringList variants;
    } cases[] = {
        {"F AW N D", {"F AA UW N D"}},                            // found
        {"D AE D", {"D AA D"}},                                   // Dad
        {"T ER M", {"T AH M"}},                                   // term
        {"AW ER Z", {"AA UW ER Z", "AW AH Z"}},                   // hours
        {"R UW L ER", {"R UW L AH"}},                             // ruler: the first "r" stays
        {"HH AA R D", {"HH AA D", "HH AO R D"}},                  // hard
        {"R AO NG", {"R AA NG"}},                                 // wrong
        {"AA N L AY N", {"AA N L AA IY N", "AO N L AY N"}},       // online
        {"V EH R IY", {}},                                        // very: a vowel after the "r"
        {"B OY", {"B AO IY"}},                                    // boy
        {"S IH T", {}},                                           // sit
        {"T AE K S IY", {"T AA K S IY"}},                         // taxi
        {"N AY N", {"N AA IY N"}},                                // nine
    };
    for (const auto& c : cases)
        EXPECT_EQ(AccentVariants(QString::fromLatin1(c.word)), c.variants) << c.word;
}

TEST(WordCheck, TheResultSaysWhichPlacesWereSaid)
{
    // "I like it": 1 + 3 + 2 phonemes, and "apples" of 5.
    const QList<WordPhonemes> words{{"I", 1}, {"like", 3}, {"it", 2}, {"apples", 5}};
    const QString output = QStringLiteral("sil ay l ay k sil\nwords: w0:12 w1:30 w3:40\nReady....\n");
    EXPECT_EQ(ExtractWordsSaid(output, words), (QList<bool>{true, true, false, true}));
    // The last utterance counts; a result without a line says nothing.
    EXPECT_EQ(ExtractWordsSaid(QStringLiteral("words: w0:9\nwords: w1:20\n"), words),
              (QList<bool>{false, true, false, false}));
    EXPECT_TRUE(ExtractWordsSaid(QStringLiteral("sil ay sil\nReady....\n"), words).isEmpty());
    EXPECT_TRUE(ExtractWordsSaid(output, {}).isEmpty());
    // Places beyond the line are ignored; a place without frames is said.
    EXPECT_EQ(ExtractWordsSaid(QStringLiteral("words: w0 w7:30 wx\n"), words.mid(0, 2)), (QList<bool>{true, false}));
    // No way through the line: none of its words was said.
    EXPECT_EQ(ExtractWordsSaid(WordCheckLine({}), words), (QList<bool>{false, false, false, false}));
    // The line keeps the places of the path with their frames: another way
    // of saying a word is its place, pauses and other speech are left out.
    EXPECT_EQ(WordCheckLine({{"pause", 50}, {"w0", 12}, {"w1(3)", 30}, {"zz_g", 5}, {"(NULL)", 1}, {"w3", 40}}),
              QStringLiteral("words: w0:12 w1:30 w3:40\n"));
}

TEST(WordCheck, ALongWordSqueezedBetweenItsNeighboursIsNotSaid)
{
    // A word of four phonemes or more needs 4.5 frames a phoneme; a shorter
    // one may go as fast as the model allows.
    const QList<WordPhonemes> words{{"borrow", 4}, {"your", 3}, {"pencils", 7}};
    const struct {
        const char* line;
        QList<bool> said;
    } cases[] = {
        {"words: w0:18 w1:9 w2:32", {true, true, true}},   // 18 = 4 × 4.5, 31.5 rounded up
        {"words: w0:17 w1:9 w2:32", {false, true, true}},
        {"words: w0:18 w1:9 w2:31", {true, true, false}},
        {"words: w0:12 w1:9 w2:21", {false, true, false}}, // three frames a phoneme
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtractWordsSaid(QString::fromLatin1(c.line), words), c.said) << c.line;
}

TEST(WordCheck, AWordNotHeardCountsAsNotSaid)
{
    // "I like red apples": 1 + 3 + 3 + 5 phonemes.
    const QList<WordPhonemes> words{{"I", 1}, {"like", 3}, {"red", 3}, {"apples", 5}};
    const QStringList heard = QStringLiteral("ay l ay k r eh d ae p ah l z").split(QLatin1Char(' '));
    struct Case {
        const char* name;
        QList<bool> said;
        QString heard;
        bool capped;
    };
    const Case cases[] = {
        {"every word", {true, true, true, true}, heard.join(' '), false},
        {"no word check", {}, heard.join(' '), false},
        {"a result of another line", {true, true}, heard.join(' '), false},
        {"red swapped", {true, true, false, true}, "ay l ay k - - - ae p ah l z", true},
        // One short word alone only loses its phonemes.
        {"I covered by noise", {false, true, true, true}, "- l ay k r eh d ae p ah l z", false},
        {"two words", {false, true, true, false}, "- l ay k r eh d - - - - -", true},
    };
    for (const Case& c : cases) {
        const HeardLine line = AssessHeardLine(words, heard, c.said);
        EXPECT_EQ(line.phonemes.join(' '), c.heard) << c.name;
        EXPECT_EQ(line.wordUnsaid, c.capped) << c.name;
    }
    // "I see a cat": one-phoneme words never count towards the two.
    const QList<WordPhonemes> short_{{"I", 1}, {"see", 2}, {"a", 1}, {"cat", 3}};
    const QStringList seen = QStringLiteral("ay s iy ah k ae t").split(QLatin1Char(' '));
    EXPECT_FALSE(AssessHeardLine(short_, seen, {false, true, false, true}).wordUnsaid);
    EXPECT_FALSE(AssessHeardLine(short_, seen, {false, false, false, true}).wordUnsaid);
    EXPECT_EQ(AssessHeardLine(short_, seen, {false, false, false, true}).phonemes.join(' '),
              QStringLiteral("- - - - k ae t"));
}

TEST(WordCheck, ALineWithAWordNotSaidCannotPass)
{
    EXPECT_EQ(CappedScore(QStringLiteral("85"), true), QString::number(kUnsaidWordScoreCap));
    EXPECT_EQ(CappedScore(QStringLiteral("85"), false), QStringLiteral("85"));
    EXPECT_EQ(CappedScore(QStringLiteral("20"), true), QStringLiteral("20"));
    EXPECT_EQ(CappedScore(QStringLiteral("0"), true), QStringLiteral("0"));
}

} // namespace
} // namespace lumo
