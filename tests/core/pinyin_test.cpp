/*
 * Checks both directions between pinyin with tone marks and pinyin with a trailing tone digit. The
 * first test feeds a table and a two-syllable text to the marked-to-numbered functions, the second
 * starts from numbered syllables and converts there and back.
 */
#include "core/pinyin.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(Pinyin, MarkedSyllablesGetTheirToneNumber)
{
    // An empty result means refused. An unmarked syllable gets 5, and ü is written v, so "lü"
    // gives "lv5".
    const struct {
        const char* marked;
        const char* numbered;
    } cases[] = {
        {"míng", "ming2"}, {"zhōng", "zhong1"}, {"lǜ", "lv4"}, {"nǚ", "nv3"}, {"lü", "lv5"}, {"le", "le5"},
        {"ài", "ai4"},     {"ěr", "er3"},       {"Běi", "Bei3"}, {"xióng", "xiong2"},
        {"míng2", ""},     {"mǐnɡ", ""},        {"", ""},         {"māmā", ""}, // digit, foreign letter, empty, two marks
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneNumberedSyllable(QString::fromUtf8(c.marked)), QString::fromUtf8(c.numbered)) << c.marked;
    EXPECT_EQ(ToneNumbered(QStringLiteral("yín háng")), QStringLiteral("yin2 hang2"));
    // One bad piece, here "2", empties the whole result.
    EXPECT_EQ(ToneNumbered(QStringLiteral("yín 2")), QString());
}

TEST(Pinyin, NumberedAndMarkedFormsRoundTrip)
{
    for (const char* numbered : {"ming2", "lv4", "zhuang1", "xiong2", "er3", "gui4", "liu2", "le5"}) {
        const QString marked = PinyinWithToneMarks(QString::fromUtf8(numbered));
        EXPECT_EQ(ToneNumberedSyllable(marked), QString::fromUtf8(numbered)) << numbered << " → " << marked.toStdString();
    }
    // The mark goes on the second vowel of "ui" and "iu".
    EXPECT_EQ(PinyinWithToneMarks(QStringLiteral("gui4")), QStringLiteral("guì"));
    EXPECT_EQ(PinyinWithToneMarks(QStringLiteral("liu2")), QStringLiteral("liú"));
}

} // namespace
} // namespace lumo
