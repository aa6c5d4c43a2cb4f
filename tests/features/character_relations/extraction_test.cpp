// The characters, phrases and sentences of a text, as tables of cases.
#include "features/character_relations/extraction.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

QStringList split(const char* s)
{
    const QString t = QString::fromUtf8(s);
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('|'));
}

TEST(CharacterRelations, CharactersOnceWhereTheyFirstCome)
{
    const QSet<QString> known{QStringLiteral("明"), QStringLiteral("天"), QStringLiteral("我"), QStringLiteral("的")};
    EXPECT_EQ(ExtractCharacters(known, QStringLiteral("明天, 明天我明X")), split("明|天|我"));
    EXPECT_TRUE(ExtractCharacters({}, QStringLiteral("明天")).isEmpty());
    // Far beyond 100,000 bytes the last character is still found.
    const QString longText = QString(75000, QChar(0x7684)) + QStringLiteral("明");
    EXPECT_EQ(ExtractCharacters(known, longText), split("的|明"));
}

TEST(CharacterRelations, PhrasesTakeTheirPlacesInTheOrderOfTheList)
{
    struct Case {
        const char* phrases;
        const char* text;
        const char* found;
    };
    const Case cases[] = {
        // 中国 first blanks its place: 中国人 is not found any more.
        {"中国|中国人", "我是中国人", "中国"},
        // 中国人 first: the later 中国 lies inside it and is skipped.
        {"中国人|中国", "中国人和中国", "中国人"},
        // The list decides: 学生 first leaves no 大学生们 to find.
        {"学生|大学生们|老师", "老师和大学生们", "老师|学生"},
        // Found in text order, then the longest first.
        {"大学生们|老师", "老师和大学生们", "大学生们|老师"},
        {"老师|学校|同学", "同学们去学校见老师", "同学|学校|老师"},
        {"", "中国人", ""},
        {"中国", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtractPhrases(split(c.phrases), QString::fromUtf8(c.text)), split(c.found)) << c.text;
    // A phrase far beyond 10,000 bytes is kept.
    EXPECT_EQ(ExtractPhrases(split("中国"), QString(6000, QChar(0x7684)) + QStringLiteral("中国")), split("中国"));
}

TEST(CharacterRelations, TwoSentencesAPhrase)
{
    const QStringList pool = split("我爱中国。|中国很大。|我去过中国。|老师好。");
    EXPECT_EQ(PickSentences(split("中国|老师"), pool), split("我爱中国。|中国很大。|老师好。"));
    // Lines under four bytes are not phrases.
    EXPECT_TRUE(PickSentences(split("中|ab|"), pool).isEmpty());
    EXPECT_TRUE(PickSentences(split("中国"), {}).isEmpty());
    EXPECT_EQ(ByteLength(QStringLiteral("中国ab")), 6);
}

} // namespace
} // namespace lumo
