#include "engines/recogniser/sentence_words.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(SentenceWords, SplitForPronunciation)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    const Case cases[] = {
        // A final one-letter word is a word like any other.
        {"Who am I?", {"Who", "am", "I"}},
        {"It is a", {"It", "is", "a"}},
        {"I am a boy.", {"I", "am", "a", "boy"}},
        {"How are you?", {"How", "are", "you"}},
        {"I\u2019m fine, thanks.", {"I'm", "fine", "thanks"}},
        {"Tom & Jerry", {"Tom", "Jerry"}},
        {"a well-known \"test\"", {"a", "well", "known", "test"}},
        {"Time: 5*2; go!", {"Time", "5", "2", "go"}},
        {"line one\nline two", {"line", "one", "line", "two"}},
        {"  spaced    out  ", {"spaced", "out"}},
        // A lone word has no blank before it and stays, even with one letter.
        {"a", {"a"}},
        // Nothing to say gives one empty word, which has no pronunciation.
        {"", {""}},
        {"?!", {""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitWords(QString::fromUtf8(c.text)), c.words) << c.text;
}

TEST(SentenceWords, KeysAreOneWord)
{
    const std::pair<const char*, const char*> cases[] = {
        {"How are you?", "howareyou"},
        {"I\u2019m fine, thanks!", "i'mfinethanks"},
        {"Mr. Li: it's 5-4 \"ok\"\u2026", "mr.li:it's5-4ok"},
        {" Hello World; *x* ", "helloworldx"},
        {"call nine,one,one, now", "callnineoneonenow"},
    };
    for (const auto& [sentence, key] : cases)
        EXPECT_EQ(MakeSentenceKey(QString::fromUtf8(sentence)), QString::fromUtf8(key)) << sentence;
}

TEST(SentenceWords, PractisedSentenceIsLowerCaseWithPlainBlanks)
{
    EXPECT_EQ(NormalisePractisedSentence(QString::fromUtf8("Good\u3000Morning, Lucy!")),
              QStringLiteral("good morning, lucy!"));
}

} // namespace
} // namespace lumo
