#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_model.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "tests/test_files.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(CommandGrammar, OneRuleAPhraseNumberedWithoutGaps)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("ASRGramma.txt"));
    // A GBK list, as the old program's lists are: a repeat and empty lines.
    QStringEncoder gbk("GBK");
    writeTestFile(list, gbk.encode(QStringLiteral("  你好 \r\n\r\nGood morning\r\n你好\r\n   \r\nHow are you?")));
    const QString grammar = dir.filePath(QStringLiteral("CmdCtrl.xml"));
    ASSERT_TRUE(WriteCommandGrammar(list, grammar));
    QFile written(grammar);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray xml = written.readAll();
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
    EXPECT_EQ(PhrasesOfCommandGrammar(xml),
              (QStringList{QStringLiteral("你好"), QStringLiteral("Good morning"), QStringLiteral("How are you?")}));

    // Without a list nothing is written.
    const QString other = dir.filePath(QStringLiteral("other.xml"));
    EXPECT_FALSE(WriteCommandGrammar(dir.filePath(QStringLiteral("missing.txt")), other));
    EXPECT_FALSE(QFile::exists(other));
}

TEST(CommandModel, PhrasesAsWordsAndAnyOtherSpeech)
{
    QTemporaryDir dir;
    const QString dictPath = dir.filePath(QStringLiteral("word.dict"));
    writeTestFile(dictPath, "good G UH D\nmorning M AO R N IH NG\nhow HH AW\nare AA R\nyou Y UW\n");
    PronunciationDictionary dictionary(dictPath);
    const CommandModel model = BuildCommandModel(
        {QStringLiteral("Good morning"), QStringLiteral("Xiaoming"), QStringLiteral("How are you?")}, dictionary);
    EXPECT_EQ(model.unheard, QStringList{QStringLiteral("Xiaoming")});
    EXPECT_FALSE(model.empty());
    EXPECT_TRUE(model.jsgf.contains("<phrase> = cmd0 | cmd2;\r\n")) << model.jsgf.toStdString();
    EXPECT_TRUE(model.jsgf.contains("<other> = ( aa | ae | ah |")) << model.jsgf.toStdString();
    EXPECT_TRUE(model.dictionary.startsWith("cmd0 G UH D M AO R N IH NG\r\ncmd2 HH AW AA R Y UW\r\naa AA\r\n"));

    struct Case {
        const char* line;
        CommandResult::Kind kind;
        const char* phrase;
    };
    const Case cases[] = {
        {"cmd2", CommandResult::Phrase, "How are you?"},
        {"sil cmd0 sil", CommandResult::Phrase, "Good morning"},
        {"hh aw t ah", CommandResult::Other, ""},
        {"INFO: continuous.c(275): Ready....", CommandResult::Nothing, ""},
        {"Current configuration:", CommandResult::Nothing, ""},
        {"cmd7", CommandResult::Nothing, ""},
        {"", CommandResult::Nothing, ""},
    };
    for (const Case& c : cases) {
        const CommandResult r = ReadCommandResult(model, QString::fromUtf8(c.line));
        EXPECT_EQ(r.kind, c.kind) << c.line;
        EXPECT_EQ(r.phrase, QString::fromUtf8(c.phrase)) << c.line;
    }

    // Nothing the dictionary knows: only the other speech remains.
    const CommandModel none = BuildCommandModel({QStringLiteral("Xiaoming")}, dictionary);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.jsgf.contains("public <command> = <other>;\r\n"));
}

} // namespace
} // namespace lumo
