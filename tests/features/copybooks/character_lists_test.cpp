// The characters of a copybook: the split into entries with their pinyin
// (words before characters, polyphonic characters, punctuation, spaces,
// digits, other letters), the list box's lines, the chosen words' blanks.
#include "features/copybooks/character_lists.h"
#include "features/copybooks/copybook_commands.h"
#include "features/copybooks/copybook_kinds.h"
#include "tests/features/copybooks/copybook_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

const CopybookTables kTables = testing::SmallCopybookTables();

QStringList split(const char* s)
{
    return QString::fromUtf8(s).split(QLatin1Char('|'));
}

TEST(CopybookLists, TheSplitGivesEachEntryItsPinyin)
{
    struct Case {
        const char* text;
        const char* characters;
        const char* pinyins;
    };
    const Case cases[] = {
        {"你好", "你|好", "ni3|hao3"},
        // A word decides the reading of its polyphonic character.
        {"银行", "银|行", "yin2|hang2"},
        {"行走", "行|走", "xing2|zou3"},
        // Alone, a polyphonic character keeps all its readings as one item.
        {"长大", "长|大", "chang2,zhang3|da4"},
        {"你好，银行。", "你|好|，|银|行|。", "ni3|hao3|，|yin2|hang2|。"},
        // Spaces (runs collapsed, full-width ones too) are "&".
        {"你   好\u3000大", "你|&|好|&|大", "ni3|&|hao3|&|da4"},
        // Digits are read as Chinese numerals.
        {"12", "一|二", "yi1|er4"},
        // Other letters stay one entry and pass as their own pinyin.
        {"AB你", "AB|你", "AB|ni3"},
        {"你#好", "你|#|好", "ni3|#|hao3"},
    };
    for (const Case& c : cases) {
        const CopybookLists lists = SplitCharactersAndPinyin(kTables, QString::fromUtf8(c.text));
        EXPECT_EQ(lists.characters, split(c.characters)) << c.text;
        EXPECT_EQ(lists.pinyins, split(c.pinyins)) << c.text;
    }
}

TEST(CopybookLists, TheListBoxIsBuiltAndReadBack)
{
    QString error;
    const QString list = BuildCharacterListText(kTables, QStringLiteral("银行\n\n长大"), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(list, QStringLiteral("银(yin2)\n行(hang2)\n#(#)\n长(chang2,zhang3)\n大(da4)\n"));
    EXPECT_TRUE(HasUnresolvedReading(list));
    EXPECT_TRUE(BuildCharacterListText(kTables, QString(), &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("请先导入文本！"));

    // Read back: the first reading of an unresolved one; lines without a
    // "(" after their first character are skipped.
    const CopybookLists read = ReadCharacterListText(
        QStringLiteral("长(chang2,zhang3)\n(x)\nno brackets\n行 ( hang2 )\n#(#)\n"));
    EXPECT_EQ(read.characters, split("长|行|#"));
    EXPECT_EQ(read.pinyins, split("chang2|hang2|#"));
    // Only a comma after the first character is an unresolved reading.
    EXPECT_FALSE(HasUnresolvedReading(QStringLiteral(",你(ni3)\n")));
    EXPECT_FALSE(HasUnresolvedReading(QStringLiteral("你(ni3)\n")));
}

TEST(CopybookLists, ChosenWordsLeaveTheirCharactersBlank)
{
    EXPECT_EQ(ChosenWords(QStringLiteral("银行\n\tA\n学\r\n\n学生\n")), split("银行|学|学生"));
    const QStringList marks =
        MarkChosenWords(kTables, QStringLiteral("你好，银行\n你好"), {QStringLiteral("银行")});
    EXPECT_EQ(marks, split("你|好|鄹|鄹|你|好"));
    struct Case {
        int n;
        bool blank;
    };
    for (const Case c : {Case{0, false}, Case{2, true}, Case{3, true}, Case{5, false}, Case{6, true}})
        EXPECT_EQ(IsBlankPosition(marks, c.n), c.blank) << c.n;
    // No chosen words: every character is a blank.
    EXPECT_TRUE(MarkChosenWords(kTables, QStringLiteral("你好"), {}).isEmpty());
    EXPECT_TRUE(IsBlankPosition({}, 0));
}

TEST(CopybookLists, KnownCharactersAndPunctuation)
{
    EXPECT_TRUE(IsKnownCharacter(kTables, QStringLiteral("你")));
    EXPECT_TRUE(IsKnownCharacter(kTables, QStringLiteral("你好")));
    EXPECT_TRUE(IsKnownCharacter(kTables, QString()));
    EXPECT_FALSE(IsKnownCharacter(kTables, QStringLiteral("你A")));
    EXPECT_FALSE(IsKnownCharacter(kTables, QStringLiteral("鄹")));
    EXPECT_TRUE(IsPunctuation(kTables, QStringLiteral("\u3000，")));
    EXPECT_FALSE(IsPunctuation(kTables, QStringLiteral("你")));
}

TEST(CopybookCommands, WhatEachCommandDoesWithTheBoxes)
{
    struct Case {
        int kind;
        const char* text;
        const char* list;
        const char* words;
        const char* notice;        // empty: the document starts
        const char* highlight;
        const char* newList;       // "-": the list box is left alone
    };
    const Case cases[] = {
        {3, "", "你(ni3)\n好(hao3)\n", "", "", "", "-"},
        {1, "", "长(chang2,zhang3)\n", "", "请确定多音字的读音！", ",", "-"},
        {1, "", ",你(ni3)\n", "", "", "", "-"},
        {1, "", "", "", "", "", "-"},                   // an empty list makes an empty document
        {9, "", "长(chang2,zhang3)\n", "", "", "", "-"}, // no reading check
        {5, "你好", "", "", "", "", "你(ni3)\n好(hao3)\n"},
        {6, "", "", "", "请先导入文本！", "", "-"},
        {7, "长大", "  ", "", "请确定多音字的读音！", ",", "长(chang2,zhang3)\n大(da4)\n"},
        {2, " ", "", "", "请先导入文本！", "", "-"},
        {2, "你好", "x", "", "", "", "-"},
        {12, "你好", "你(ni3)\n", "", "", "", ""},
        {10, "你好", "你(ni3)\n", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const CopybookBoxes boxes{QString::fromUtf8(c.text), QString::fromUtf8(c.list), QString::fromUtf8(c.words)};
        const CopybookCommandOutcome out = PrepareCopybookCommand(c.kind, kTables, boxes, false);
        const std::string what = std::to_string(c.kind) + " " + c.text + " / " + c.list;
        EXPECT_EQ(out.notice, QString::fromUtf8(c.notice)) << what;
        EXPECT_EQ(out.job.has_value(), *c.notice == 0) << what;
        EXPECT_EQ(out.highlight, QString::fromUtf8(c.highlight)) << what;
        if (QByteArray(c.newList) == "-")
            EXPECT_FALSE(out.listBox.has_value()) << what;
        else
            EXPECT_EQ(out.listBox.value_or(QStringLiteral("(none)")), QString::fromUtf8(c.newList)) << what;
    }
    // 汉字填空 reads 长 with its first reading; 看拼音写汉字 with chosen words.
    const auto fill = PrepareCopybookCommand(9, kTables, {QString(), QStringLiteral("长(chang2,zhang3)\n"), QString()}, false);
    ASSERT_TRUE(fill.job);
    EXPECT_EQ(fill.job->lists.pinyins, split("chang2"));
    const auto kind1 = PrepareCopybookCommand(
        1, kTables, {QStringLiteral("你好银行"), QStringLiteral("你(ni3)\n"), QStringLiteral("银行")}, true);
    ASSERT_TRUE(kind1.job);
    EXPECT_EQ(kind1.job->blankMarks, split("你|好|鄹|鄹"));
    EXPECT_TRUE(kind1.job->strokeOrder);
}

TEST(CopybookKinds, NamesProgressAndTheConverterCommandLine)
{
    QTemporaryDir dir;
    const QDateTime at(QDate(2024, 3, 5), QTime(14, 30, 9));
    const QString pdf = DocumentPath(dir.path(), at, 1);
    EXPECT_EQ(pdf, dir.path() + QStringLiteral("/20240305143009_看拼音写汉字.pdf"));
    EXPECT_EQ(AnswerPath(pdf), dir.path() + QStringLiteral("/20240305143009_看拼音写汉字_答案.pdf"));
    // A second document in the same second is not written over the first.
    QFile first(pdf);
    ASSERT_TRUE(first.open(QIODevice::WriteOnly));
    first.close();
    EXPECT_EQ(DocumentPath(dir.path(), at, 1), dir.path() + QStringLiteral("/20240305143009_看拼音写汉字(2).pdf"));
    EXPECT_EQ(DocumentPath(dir.path(), at, 12), dir.path() + QStringLiteral("/20240305143009_汉字间隔字帖.pdf"));

    EXPECT_EQ(WritingText(0), QStringLiteral("正在输出文档：0 KB"));
    EXPECT_EQ(WritingText(1048576), QStringLiteral("正在输出文档：1024 KB"));
    EXPECT_EQ(WritingText(1048577), QStringLiteral("正在输出文档：1.00M"));
    EXPECT_EQ(PreparingText(1, 3), QStringLiteral("正在准备数据：33%"));
    EXPECT_EQ(PreparingText(49, 50), QStringLiteral("正在准备数据：100%"));

    const QStringList args = ConverterArguments(QStringLiteral("/p q/temp/HanZiTie.html"),
                                                QStringLiteral("/o 文/20240305143009_汉字注音.pdf"),
                                                QStringLiteral("/p q/temp"));
    EXPECT_EQ(args.mid(args.size() - 2),
              (QStringList{QStringLiteral("/p q/temp/HanZiTie.html"), QStringLiteral("/o 文/20240305143009_汉字注音.pdf")}));
    // The sheets draw their own title and page number.
    EXPECT_FALSE(args.contains(QStringLiteral("--header-center")));
    EXPECT_FALSE(args.contains(QStringLiteral("--footer-center")));
    EXPECT_EQ(SheetTitle(5), QStringLiteral("汉字书写字帖"));
    EXPECT_EQ(SheetTitle(103), QStringLiteral("汉字注音（答案）"));
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--allow")) + 1), QStringLiteral("/p q/temp"));
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--page-size")) + 1), QStringLiteral("A4"));
    EXPECT_EQ(MainKindOf(109), 9);
    EXPECT_EQ(MainKindOf(5), 5);
}

} // namespace
} // namespace lumo
