/*
 * Checks the path from a list of phrases to the model a speech recogniser searches, and back from
 * its output to a phrase. A list becomes a grammar file, the phrases read back from such a grammar
 * feed the model builder, and the model holds a word graph (fsg) and a pronouncing dictionary
 * whose word names carry numbers. Those numbers tie the parts together: the same cmdN stands in
 * the graph, in the dictionary and in the recognised line that is turned into a phrase again.
 * English words get their sounds from a dictionary file, Chinese characters from a table of pinyin
 * readings. Most expectations compare whole texts, so a change of spacing, order or line ends
 * shows up here.
 */
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_model.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "tests/test_files.h"

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Rules are numbered by the phrases kept, not by the lines read: the seven lines of the list give
// CMD0 to CMD2.
TEST(CommandGrammar, OneRuleAPhraseNumberedWithoutGaps)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ASRGramma.txt"));
    // A GBK list, as the old program's lists are: a repeat and empty lines.
    QStringEncoder gbk("GBK");
    // Blanks round a phrase are cut, a line of blanks counts as empty, the second 你好 is dropped,
    // and the last phrase counts although no line end follows it.
    writeTestFile(list, gbk.encode(QStringLiteral("  你好 \r\n\r\nGood morning\r\n你好\r\n   \r\nHow are you?")));
    const QString grammar = dir.filePath(QStringLiteral("CmdCtrl.xml"));
    ASSERT_TRUE(WriteCommandGrammar(list, grammar));
    QFile written(grammar);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
    // The list is GBK but the grammar is UTF-8, so this also checks the conversion. The comparison
    // covers the CRLF line ends as well.
    EXPECT_EQ(QString::fromUtf8(xml),
              QStringLiteral("<?xml version=\"1.0\"?>\r\n"
                             "<GRAMMAR LANGID = \"804\">\r\n"
                             "<DEFINE>\r\n"
                             "<ID NAME = \"CMD0\" VAL=\"0\"/>\r\n"
                             "<ID NAME = \"CMD1\" VAL=\"1\"/>\r\n"
                             "<ID NAME = \"CMD2\" VAL=\"2\"/>\r\n"
                             "</DEFINE>\r\n"
                             "<RULE NAME =\"CMD0\" ID = \"CMD0\" TOPLEVEL = \"ACTIVE\">\r\n"
                             "<L><P>你好</P></L></RULE>\r\n"
                             "<RULE NAME =\"CMD1\" ID = \"CMD1\" TOPLEVEL = \"ACTIVE\">\r\n"
                             "<L><P>Good morning</P></L></RULE>\r\n"
                             "<RULE NAME =\"CMD2\" ID = \"CMD2\" TOPLEVEL = \"ACTIVE\">\r\n"
                             "<L><P>How are you?</P></L></RULE>\r\n"
                             "</GRAMMAR>\r\n"));
    // Reading the grammar back has to give the phrases in rule order, because a phrase's place in
    // this list later becomes its cmd number.
    EXPECT_EQ(PhrasesOfCommandGrammar(xml),
              (QStringList{QStringLiteral("你好"), QStringLiteral("Good morning"), QStringLiteral("How are you?")}));

    // Without a list nothing is written.
    const QString other = dir.filePath(QStringLiteral("other.xml"));
    // The call must fail before the target is created, or an empty grammar would be left behind.
    EXPECT_FALSE(WriteCommandGrammar(dir.filePath(QStringLiteral("missing.txt")), other));
    EXPECT_FALSE(QFile::exists(other));
}

TEST(CommandModel, PhrasesAsWordsAndOtherSpeechAsCommonWords)
{
    QTemporaryDir dir;
    const QString dictPath = dir.filePath(QStringLiteral("word.dict"));
    // Holds the words of two phrases plus "the" and "day". "Xiaoming" and "xyz" are left out on
    // purpose, to show what happens to unknown words.
    writeTestFile(dictPath, "good G UH D\nmorning M AO R N IH NG\nhow HH AW\nare AA R\nyou Y UW\nthe DH AH\n"
                            "day D EY\n");
    PronunciationDictionary dictionary(dictPath);
    // Of these common words "the" and "day" are new, "xyz" has no pronunciation and is skipped,
    // and "good" already comes from a phrase. The last member, the readings, stays empty.
    const CommandSources sources{dictionary, {QStringLiteral("the"), QStringLiteral("xyz"), QStringLiteral("day"),
                                              QStringLiteral("good")}, {}};
    // A phrase keeps its place in the list as its number even when an earlier one drops out:
    // "Xiaoming" is 1 and has no sounds, so the model has cmd0 and cmd2 but no cmd1.
    const CommandModel model = BuildCommandModel(
        {QStringLiteral("Good morning"), QStringLiteral("Xiaoming"), QStringLiteral("How are you?")}, sources);
    EXPECT_EQ(model.unheard, QStringList{QStringLiteral("Xiaoming")});
    EXPECT_FALSE(model.empty());
    const QString fsg = QString::fromUtf8(model.fsg);
    // Phrases share what the other path leaves; every sound of other speech
    // is one word (the phrases' own words first, then the list, no repeats).
    EXPECT_TRUE(fsg.startsWith(QStringLiteral("FSG_BEGIN commands\r\nNUM_STATES 4\r\nSTART_STATE 0\r\nFINAL_STATE 1\r\n"
                                              "TRANSITION 0 1 0.499995 cmd0\r\nTRANSITION 0 1 0.499995 cmd2\r\n"
                                              "TRANSITION 0 2 1e-05\r\n")))
        << fsg.toStdString();
    // Five words come from the phrases (good, morning, how, are, you) and two from the list (the,
    // day), which makes seven.
    EXPECT_EQ(fsg.count(QStringLiteral("TRANSITION 2 3 ")), 7) << fsg.toStdString();
    // After each word of other speech the path either goes back to state 2 for another or ends in
    // state 1, so a run of any length from one word up fits.
    EXPECT_TRUE(fsg.endsWith(QStringLiteral("TRANSITION 3 2 0.5\r\nTRANSITION 3 1 0.5\r\nFSG_END\r\n")));
    // A phrase is one dictionary word whose sounds are those of its words in a row: "How are you?"
    // becomes HH AW + AA R + Y UW, with the question mark ignored.
    EXPECT_EQ(QString::fromUtf8(model.dictionary),
              QStringLiteral("cmd0 G UH D M AO R N IH NG\r\ncmd2 HH AW AA R Y UW\r\noth0 G UH D\r\n"
                             "oth1 M AO R N IH NG\r\noth2 HH AW\r\noth3 AA R\r\noth4 Y UW\r\noth5 DH AH\r\n"
                             "oth6 D EY\r\n"));

    struct Case {
        const char* line;
        CommandResult::Kind kind;
        const char* phrase;
    };
    // Silence marks round a word are passed over, and several oth words make one result. Log
    // lines, a number without a phrase (cmd7) and a name without a number (othx) give Nothing, so
    // the recogniser's chatter is not taken for speech.
    const Case cases[] = {
        {"cmd2", CommandResult::Phrase, "How are you?"},
        {"<sil> cmd0 <sil>", CommandResult::Phrase, "Good morning"},
        {"oth2 oth5", CommandResult::Other, ""},
        {"INFO: continuous.c(275): Ready....", CommandResult::Nothing, ""},
        {"Current configuration:", CommandResult::Nothing, ""},
        {"cmd7", CommandResult::Nothing, ""},
        {"othx", CommandResult::Nothing, ""},
        {"", CommandResult::Nothing, ""},
    };
    for (const Case& c : cases) {
        const CommandResult r = ReadCommandResult(model, QString::fromUtf8(c.line));
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.phrase, QString::fromUtf8(c.phrase)) << c.line;
    }

    // Nothing the dictionary knows: no phrase, and loading fails on that.
    EXPECT_TRUE(BuildCommandModel({QStringLiteral("Xiaoming")}, sources).empty());
    // Without a list of common words every phoneme is other speech.
    const CommandModel bare = BuildCommandModel({QStringLiteral("Good morning")}, {dictionary, {}, {}});
    // oth0 and oth1 are the phrase's own words, good and morning, so the single phonemes begin at
    // oth2, with AA.
    EXPECT_TRUE(bare.dictionary.contains("\r\noth2 AA\r\n")) << bare.dictionary.toStdString();
}

TEST(CommandModel, ChinesePhrasesByTheirReadings)
{
    struct Case {
        const char* pinyin;
        const char* phonemes;
    };
    // The tone does not change the sounds, whether written as a digit or as a mark, but a digit
    // such as 9 makes the syllable invalid. ü may be written ü, v or u:, and u after q or j is
    // read as ü. An empty result means no valid syllable, as for a bare initial (zh, y4).
    const Case cases[] = {
        {"ni3", "N IY"},          {"hǎo", "HH AW"},       {"zhong1", "JH AO NG"}, {"xue2", "SH Y UW EH"},
        {"lü4", "L Y UW"},        {"lv4", "L Y UW"},      {"nu:3", "N Y UW"},     {"lu4", "L UW"},
        {"yi1", "IY"},            {"you3", "Y OW"},       {"yuan2", "Y UW AE N"}, {"wu3", "W UW"},
        {"wei4", "W EY"},         {"wo3", "W AO"},        {"shi4", "SH IY"},      {"si4", "S IH"},
        {"ci2", "T S IH"},        {"ri4", "R IY"},        {"er2", "ER"},          {"ai4", "AY"},
        {"qu4", "CH Y UW"},       {"jun1", "JH Y UW N"},  {"dui4", "D W EY"},     {"", ""},
        {"hello", ""},            {"zh", ""},             {"ni9", ""},            {"y4", ""},
        {"w3", ""},               {"Y", ""},              {"yn1", ""},            {"yng2", ""},
        {"wn3", ""},              {"wi4", ""},            {"ying1", "IY NG"},     {"ye4", "Y EH"},
        {"wang2", "W AA NG"},     {"wen4", "W AH N"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PinyinPhonemes(QString::fromUtf8(c.pinyin)), QString::fromUtf8(c.phonemes)) << c.pinyin;
    const QStringList all = AllSyllablePhonemes();
    EXPECT_TRUE(all.contains(QStringLiteral("JH AO NG")));
    // Different syllables can sound alike in these phonemes, lü and lv for instance, and each
    // sound sequence may be listed just once.
    EXPECT_EQ(all.size(), QSet<QString>(all.begin(), all.end()).size());

    QTemporaryDir dir;
    const QString dictPath = dir.filePath(QStringLiteral("word.dict"));
    writeTestFile(dictPath, "ok OW K EY\n");
    PronunciationDictionary dictionary(dictPath);
    // The line with # is not an entry. 中国 is given only as a whole, with its syllables run
    // together.
    const PinyinTable readings =
        PinyinTable::fromText(QStringLiteral("# readings\n你 ni3\n好 hao3\n好 hao4\n中国 zhong1guo2\n"));
    EXPECT_EQ(readings.reading(QChar(0x597D)), QStringLiteral("hao3")); // the first reading counts
    const CommandSources sources{dictionary, {}, readings};
    // The full-width exclamation mark has no sound and must not make the phrase unreadable.
    EXPECT_EQ(PhrasePhonemes(QStringLiteral("你好！"), sources), QStringLiteral("N IY HH AW"));
    // Characters and Latin words mix in one phrase: OK is found as "ok" in the dictionary.
    EXPECT_EQ(PhrasePhonemes(QStringLiteral("你好 OK"), sources), QStringLiteral("N IY HH AW OW K EY"));
    EXPECT_EQ(PhrasePhonemes(QStringLiteral("中国"), sources), QString()); // no single-character readings
    // A phrase given as a whole is read with its own syllables, not with its
    // characters' first readings.
    const PinyinTable phrases = PinyinTable::fromText(
        QStringLiteral("行 xing2\n走 zou3\n银 yin2\n银行 yin2 hang2\n行走 xing2\n"));
    const CommandSources phraseSources{dictionary, {}, phrases};
    const QString hang = PinyinPhonemes(QStringLiteral("hang2"));
    const QString xing = PinyinPhonemes(QStringLiteral("xing2"));
    // On its own 行 reads xing2, so hang2 can only come from the entry for the whole phrase.
    EXPECT_EQ(PhrasePhonemes(QStringLiteral("银行"), phraseSources), PinyinPhonemes(QStringLiteral("yin2")) + ' ' + hang);
    // The entry for 行走 has one syllable for two characters, so it is not used and the characters'
    // own readings count.
    EXPECT_EQ(PhrasePhonemes(QStringLiteral("行走"), phraseSources), xing + ' ' + PinyinPhonemes(QStringLiteral("zou3")));
    EXPECT_EQ(PhrasePhonemes(QStringLiteral("行"), phraseSources), xing);
    // Were the two sounds equal, the checks above could not tell which reading was taken.
    EXPECT_NE(hang, xing);
    // Chinese phrases hear every syllable as other speech.
    const CommandModel model = BuildCommandModel({QStringLiteral("你好")}, sources);
    // cmd0 is the first line, so every oth entry follows a line end and is counted. The phrase has
    // no dictionary words of its own to add, so the count equals that of the syllables.
    EXPECT_EQ(model.dictionary.count("\r\noth"), all.size());
}

} // namespace
} // namespace lumo
