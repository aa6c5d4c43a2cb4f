/*
 * Table tests for the text helpers: a width count, a test for Chinese text, and the swap of
 * apostrophes for a substitute character and back.
 */
#include "core/text_codec.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(TextCodec, AnsiLengthCountsNonAsciiAsTwo)
{
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"a", 1}, {"好", 2}, {"ab好c", 5}, {"é", 2}, {"’", 2}, {"𠀀", 2}, {"I’m 好", 7},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(ansiLength(QString::fromUtf8(text)), n) << text;
}

TEST(TextCodec, TypographicPunctuationDoesNotMakeALineChinese)
{
    // Full-width punctuation is enough by itself: "Hello，" is Chinese, "Hello, Tom!" is not.
    const std::pair<const char*, bool> cases[] = {
        {"It’s “fine” — really…", false}, {"Hello, Tom!", false}, {"café", false},
        {"你好", true}, {"Hello，", true}, {"Tom：hi", true}, {"。", true}, {"𠀀", true},
    };
    for (const auto& [text, chinese] : cases)
        EXPECT_EQ(hasDoubleByteText(QString::fromUtf8(text)), chinese) << text;
}

TEST(TextCodec, ApostropheSubstitutesRoundTrip)
{
    const QString text = QStringLiteral("It's Tom's");
    EXPECT_EQ(apostropheToStore(text, QLatin1Char('#')), QStringLiteral("It#s Tom#s"));
    EXPECT_EQ(apostropheFromStore(QStringLiteral("It*s"), QLatin1Char('*')), QStringLiteral("It's"));
    // Holds because the text has no "*" of its own.
    EXPECT_EQ(apostropheFromStore(apostropheToStore(text, QLatin1Char('*')), QLatin1Char('*')), text);
}

} // namespace
} // namespace lumo
