#include "core/sentence_split.h"
#include "core/text_decode.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct SplitCase {
    const char* text;
    QStringList english;
    QStringList chinese;
    bool dropped = false;
};

TEST(SplitSentences, Table)
{
    const SplitCase cases[] = {
        {"Hello.\n你好。\nBye.", {"Hello.", "Bye."}, {"", ""}, true},
        {"Hello.\n你好。", {"Hello."}, {"你好。"}},
        {"A\nHello there.\n", {"Hello there."}, {""}},
        {"Q: What time is it?\n现在几点？", {"What time is it?"}, {"现在几点？"}},
        {"A:Hi\n", {"A:Hi"}, {""}},
        {"Tom: Hello there\r\n汤姆：你好\r\n", {"Hello there"}, {"汤姆：你好"}},
        // a colon after the first blank is part of the sentence
        {"At 7: we eat.", {"At 7: we eat."}, {""}},
        // typographic punctuation does not make a line Chinese
        {"It’s “fine” — really…\n没事。", {"It’s “fine” — really…"}, {"没事。"}},
        {"\t  Good\tmorning.  \n\n   \n早上好。", {"Goodmorning."}, {"早上好。"}},
        {"", {}, {}},
        // a Chinese name in an English line leaves it English; an English
        // name in a translation leaves it Chinese
        {"I live in 北京 now.\n我现在住在北京。\nMy name is Tom.\n我叫Tom。",
         {"I live in 北京 now.", "My name is Tom."},
         {"我现在住在北京。", "我叫Tom。"}},
    };
    for (const SplitCase& c : cases) {
        const SentenceList list = SplitSentences(QString::fromUtf8(c.text));
        EXPECT_EQ(list.english, c.english) << c.text;
        EXPECT_EQ(list.chinese, c.chinese) << c.text;
        EXPECT_EQ(list.english.size(), list.chinese.size()) << c.text;
        EXPECT_EQ(list.translationsDropped, c.dropped) << c.text;
    }
}

TEST(TextDecode, FilesInTheEncodingsPupilsBring)
{
    const std::pair<const char*, const char*> cases[] = {
        {"gbk-dialogue.txt", "Hello.\r\n你好。\r\nTom: How are you?\r\n你好吗？\r\n"},
        {"utf8-bom-curly-quote.txt", "It’s fine.\n没关系。\n"},
        {"utf16le-bom.txt", "Hi\n"},
    };
    for (const auto& [file, expected] : cases) {
        const auto text = readTextFile(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/") + QString::fromUtf8(file));
        ASSERT_TRUE(text.has_value()) << file;
        EXPECT_EQ(*text, QString::fromUtf8(expected)) << file;
    }
    const auto gbk = readTextFile(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/gbk-dialogue.txt"));
    const SentenceList list = SplitSentences(*gbk);
    EXPECT_EQ(list.english, (QStringList{"Hello.", "How are you?"}));
    EXPECT_EQ(list.chinese, (QStringList{"你好。", "你好吗？"}));
}

TEST(TextDecode, BrokenOrMissingFiles)
{
    // a UTF-8 file cut inside a character is not UTF-8: read as GB18030, nothing lost before it
    const auto cut = readTextFile(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/utf-8-truncated.txt"));
    ASSERT_TRUE(cut.has_value());
    EXPECT_TRUE(cut->startsWith(QStringLiteral("Good ")));
    EXPECT_FALSE(readTextFile(QStringLiteral("/nonexistent/file.txt")).has_value());
    EXPECT_FALSE(readTextFile(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures")).has_value());
    // A device that never ends is read to the limit only, then refused.
    QString error;
    EXPECT_FALSE(readTextFile(QStringLiteral("/dev/zero"), 1024 * 1024, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("太大"))) << error.toStdString();
}

TEST(TextDecode, WhatLooksLikeText)
{
    const QString fixtures = QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/");
    const std::pair<const char*, bool> files[] = {
        {"gbk-dialogue.txt", true},
        {"utf16le-bom.txt", true}, // NUL bytes, but UTF-16 with its mark
        {"utf8-bom-curly-quote.txt", true},
        {"word-document-picked-as-text.docx", false},
        {"no-such-file.txt", false},
    };
    for (const auto& [file, text] : files)
        EXPECT_EQ(isTextFile(fixtures + QString::fromUtf8(file)), text) << file;
    // UTF-16 without its mark is recognised by its zero bytes.
    const QByteArray utf16 = QByteArray("H\0i\0.\0\n\0", 8) + QByteArray("\x60\x4f\x7d\x59\x02\x30", 6);
    EXPECT_EQ(detectEncoding(utf16), TextEncoding::Utf16LE);
    EXPECT_EQ(decodeText(utf16), QStringLiteral("Hi.\n你好。"));
    EXPECT_TRUE(looksLikeText(utf16));
    EXPECT_FALSE(looksLikeText(QByteArray(64, '\0'))); // a file of NUL bytes
    // A stray control character in a long line is still text; a run of them is not.
    EXPECT_TRUE(looksLikeText(QByteArray(200, 'a') + '\x07'));
    EXPECT_FALSE(looksLikeText(QByteArray("ab\x01\x02\x03\x04" "cd")));
}

} // namespace
} // namespace lumo
