// The word check: a grammar of the line's places, each of which may be other
// speech or left out, and what its result says about each word.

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

TEST(WordCheck, ALongWordMayBeSaidInTheDictionarysOtherWaysAShortOneOnlyInItsFirst)
{
    QTemporaryDir dir;
    writeTestFile(dir.filePath(QStringLiteral("word.dict")),
                  "hey HH EY\nalice AE L AH S\nalice(2) AE L IH S\nalice(3) AE L AH Z\nthat DH AE T\nthat(2) DH AH T\n");
    const PronunciationDictionary dictionary(dir.filePath(QStringLiteral("word.dict")));
    const WordCheckFiles files =
        WordCheckGrammar(BuildSentencePronunciation(dictionary, QStringLiteral("Hey, Alice, that!")));
    const QStringList words = QString::fromUtf8(files.dictionary).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(words.filter(QRegularExpression(QStringLiteral("^w\\d"))),
              (QStringList{"w0 HH EY", "w1 AE L AH S", "w1(2) AE L IH S", "w1(3) AE L AH Z", "w2 DH AE T"}));
}

TEST(WordCheck, TheResultSaysWhichPlacesWereSaid)
{
    const QString output = QStringLiteral("sil ay l ay k sil\nwords: w0 w1 zz_g zz_r w3\nReady....\n");
    EXPECT_EQ(ExtractWordsSaid(output, 4), (QList<bool>{true, true, false, true}));
    // The last utterance counts; a result without a line says nothing.
    EXPECT_EQ(ExtractWordsSaid(QStringLiteral("words: w0\nwords: w1\n"), 2), (QList<bool>{false, true}));
    EXPECT_TRUE(ExtractWordsSaid(QStringLiteral("sil ay sil\nReady....\n"), 2).isEmpty());
    EXPECT_TRUE(ExtractWordsSaid(output, 0).isEmpty());
    // Places beyond the line are ignored.
    EXPECT_EQ(ExtractWordsSaid(QStringLiteral("words: w0 w7 wx\n"), 2), (QList<bool>{true, false}));
    EXPECT_EQ(WordCheckLine(QStringLiteral(" w0 w1 ")), QStringLiteral("words: w0 w1\n"));
    // No way through the line: none of its words was said.
    EXPECT_EQ(ExtractWordsSaid(WordCheckLine(QString()), 2), (QList<bool>{false, false}));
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
