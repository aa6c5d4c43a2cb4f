/*
 * Checks how digits in English sentences become words. Units, Tens, Hundreds and Thousands turn
 * digit groups into words, NumberToWords uses the surrounding sentence to choose between reading a
 * value and reading digit by digit, and SpellOutNumbers replaces the numbers of a whole sentence.
 * The expected texts are exact, including trailing commas and spaces, so a change in spacing fails
 * here.
 */
#include "core/number_words.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct WordCase {
    const char* input;
    const char* words;
};

TEST(NumberWords, DigitGroups)
{
    // Only a single digit gives a word; a letter, an empty string or two digits give an empty
    // result.
    const WordCase units[] = {{"0", "zero"}, {"7", "seven"}, {"9", "nine"}, {"x", ""}, {"", ""}, {"12", ""}};
    for (const auto& c : units)
        EXPECT_EQ(Units(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;

    // A leading zero is silent, so 05 is just five, and 00 gives nothing. In .5 the character that
    // is not a digit is passed over and the last one still read.
    const WordCase tens[] = {{"00", ""},     {"10", "ten"},          {"15", "fifteen"}, {"20", "twenty"},
                             {"21", "twenty one"}, {"35", "thirty five"}, {"40", "forty"}, {"05", "five"},
                             {"99", "ninety nine"}, {".5", "five"}};
    for (const auto& c : tens)
        EXPECT_EQ(Tens(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;

    // 000 is empty, yet 019 keeps its zero hundred: only a group made up wholly of zeros is
    // silent.
    const WordCase hundreds[] = {{"000", ""},
                                 {"019", "zero hundred nineteen"},
                                 {"305", "three hundred five"},
                                 {"100", "one hundred"},
                                 {"120", "one hundred twenty"},
                                 {"999", "nine hundred ninety nine"}};
    for (const auto& c : hundreds)
        EXPECT_EQ(Hundreds(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;

    // The last three digits are read as hundreds and the rest goes before "thousand and". 12345
    // splits into 12 and 345; 1000 leaves nothing after the "and". In 1234567 the front part 1234
    // is too long for a group and yields no words.
    const WordCase thousands[] = {{"2019", "two thousand and zero hundred nineteen"},
                                  {"1000", "one thousand and"},
                                  {"12345", "twelve thousand and three hundred forty five"},
                                  {"100000", "one hundred thousand and"},
                                  {"1234567", "thousand and five hundred sixty seven"}};
    for (const auto& c : thousands)
        EXPECT_EQ(Thousands(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;
}

TEST(NumberWords, ContextIsNormalised)
{
    // Letters become lower case, each run of spaces and punctuation becomes one underscore, and
    // the text is enclosed in underscores, which is why an empty one gives two.
    const WordCase cases[] = {
        {"Call 911 now.", "_call_911_now_"},
        {"  Hello,   World!  ", "_hello_world_"},
        {"a\u2014b\uFF1Bc\uFF0Cd\u2018e'f\u2019g\"h*i;j?k", "_a_b_c_d_e_f_g_h_i_j_k_"},
        {"", "__"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormaliseContext(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;
}

TEST(NumberWords, NumbersInTheirSentence)
{
    struct Case {
        const char* context;
        const char* number;
        const char* words;
    };
    // The same digits can read differently: 42 straight after "number" is spelled digit by digit,
    // but with "is" between them it is forty two. Leading zeros, as in 007, also force single
    // digits. In 1,200 the comma is dropped before the value is read.
    const Case cases[] = {
        {"Call 911 now.", "911", "nine,one,one,"},
        {"555-1234", "555-1234", "five,five,five,one,two,three,four,"},
        {"My number is 42", "42", "forty two"},
        {"My number 42", "42", "four,two,"},
        {"Room No. 7", "7", "seven,"},
        {"Bus num 12", "12", "one,two,"},
        {"I have 007", "007", "zero,zero,seven,"},
        {"It costs 1,200 yuan", "1,200", "one thousand and two hundred"},
        {"Room 105", "105", "one hundred five"},
        {"I am 5", "5", "five"},
        {"a well-known 12", "12", "one,two,"},
        {"I am 5.", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberToWords(QString::fromUtf8(c.context), QString::fromUtf8(c.number)), QString::fromUtf8(c.words))
            << c.context << " / " << c.number;
}

TEST(NumberWords, SentencesAreSpelledRunByRun)
{
    // A fraction is read digit by digit after "point", so 3.14 ends in "one,four,". Commas between
    // words are removed, while those produced by spelling out digits stay.
    const WordCase cases[] = {
        // The run 5 is replaced everywhere first; the run 15 then finds nothing.
        {"She is 5 and he is 15", "She is five and he is 1five"},
        // A number before a full stop is a run with an empty fraction.
        {"I am 5.", "I am five point "},
        {"Room 105", "Room one hundred five"},
        // The lone full stop is deleted; after "no" the digit is read alone.
        {"Room No. 7", "Room No seven,"},
        {"Call 911 now.", "Call nine,one,one, now"},
        // A comma later in the sentence leaves the spelled digits alone.
        {"Call 911 now, please.", "Call nine,one,one, now please"},
        {"It costs 1,000 yuan, I think.", "It costs one thousand and yuan I think"},
        {"Pi is 3.14", "Pi is three point one,four,"},
        {"It was 2019.", "It was two thousand and zero hundred nineteen point "},
        {"Hello, I am 12", "Hello I am twelve"},
        {"No digits here", "No digits here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellOutNumbers(QString::fromUtf8(c.input)), QString::fromUtf8(c.words)) << c.input;
}

TEST(NumberWords, DigitsAreAsciiOnly)
{
    EXPECT_TRUE(HasDigit(QStringLiteral("Room 7")));
    EXPECT_FALSE(HasDigit(QStringLiteral("Room seven")));
    EXPECT_FALSE(HasDigit(QStringLiteral("第\uFF17号"))); // a full-width seven is not a digit here
}

} // namespace
} // namespace lumo
