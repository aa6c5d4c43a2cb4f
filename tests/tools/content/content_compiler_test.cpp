/*
 * Builds small content folders on disk and checks how they are read, what the checker reports and
 * how English lines are split into words. readContent turns the folder tree into keys and entries,
 * and checkContent takes that result with a set of pronounceable words and returns issues with
 * file and line. The word splitting is tested by itself, since it needs no files.
 */
#include "content/content_compiler.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumo {
namespace {

// QFile::open does not create folders, so the path is made first. The ASSERT leaves just this
// helper when it fails.
void write(const QString& path, const char* text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(ContentCompiler, KeysFollowTheFolderNamesInOrder)
{
    QTemporaryDir dir;
    write(dir.filePath("lessons/02 Book B/01 Unit/01 L.txt"), "Hi.\n嗨。\n");
    write(dir.filePath("lessons/01 Book A/02 Unit 2/01 第1课 你好.txt"), "Hello.\n你好。\n");
    // Written before "02 Two" but expected after it: the number prefix sets the order and is then
    // dropped from the key.
    write(dir.filePath("lessons/01 Book A/01 Unit 1/10 Ten.txt"), "Ten.\n十。\n");
    write(dir.filePath("lessons/01 Book A/01 Unit 1/02 Two.txt"), "Two.\n二。\n");
    write(dir.filePath("dialogues/01 日常/01 问好.txt"), "A: Hello!\n你好！\nB: Hi!\n嗨！\n");
    // A TITLE line starts an entry and stays out of its text; the blank line before the next TITLE
    // is dropped as well.
    write(dir.filePath("keypoints.txt"), "TITLE: can 的用法\ncan 后面用动词原形。\nI can swim.\n\nTITLE: 第二\n说明\n");
    // A tab separates word and meaning, so a headword may contain spaces.
    write(dir.filePath("glossary.txt"), "swim\t游泳\nlook after\t照顾\n");
    const Content c = readContent(dir.path());
    ASSERT_EQ(c.lessons.size(), 4u);
    EXPECT_EQ(c.lessons[0].key, QStringLiteral("Book A+Unit 1+Two"));
    EXPECT_EQ(c.lessons[1].key, QStringLiteral("Book A+Unit 1+Ten"));
    EXPECT_EQ(c.lessons[2].key, QStringLiteral("Book A+Unit 2+第1课 你好"));
    EXPECT_EQ(c.lessons[3].key, QStringLiteral("Book B+Unit+L"));
    ASSERT_EQ(c.dialogues.size(), 1u);
    EXPECT_EQ(c.dialogues[0].key, QStringLiteral("日常+问好"));
    ASSERT_EQ(c.keyPoints.size(), 2u);
    EXPECT_EQ(c.keyPoints[0].text, QStringLiteral("can 后面用动词原形。\nI can swim."));
    ASSERT_EQ(c.glossary.size(), 2u);
    EXPECT_EQ(c.glossary[1].first, QStringLiteral("look after"));
}

TEST(ContentCompiler, CheckFindsEveryKindOfOffender)
{
    QTemporaryDir dir;
    write(dir.filePath("lessons/01 B/01 U/01 L.txt"),
          "I can swim.\n我会游泳。\nI like xqzzy.\n我喜欢。\nNo translation here.\nI have 3 cats.\n我有三只猫。\n");
    write(dir.filePath("dialogues/01 C/01 T.txt"),
          "Tom: I can swim and swim and swim and swim and swim and swim and swim and swim and swim and swim and swim.\n"
          "我会游泳。\n");
    // the number prefix does not make a name different
    write(dir.filePath("dialogues/01 C/02 T.txt"), "A: Hi.\n嗨。\n");
    // "xqzzy" is left out on purpose. "tom" is missing too, yet no issue names it, because a
    // speaker's name is not looked up.
    const QSet<QString> dict{"i", "can", "swim", "like", "no", "translation", "here", "have", "cats", "and", "hi"};
    const auto issues = checkContent(readContent(dir.path()), dict);
    QStringList messages;
    for (const auto& i : issues)
        messages << QStringLiteral("%1:%2").arg(QFileInfo(i.file).fileName()).arg(i.line) + QLatin1Char(' ') + i.message;
    EXPECT_EQ(messages, (QStringList{"01 L.txt:3 \"xqzzy\" has no pronunciation",
                                     "01 L.txt:5 English line without a Chinese translation",
                                     "01 L.txt:6 \"3\": write numbers as words",
                                     "01 T.txt:1 longer than 100 bytes",
                                     "02 T.txt:0 duplicate key \"C+T\""}));
}

TEST(ContentCompiler, WordsAsTheRecogniserSeesThem)
{
    EXPECT_EQ(englishWords(QStringLiteral("Tom: I'm fine, 'thanks'!")), (QStringList{"i'm", "fine", "thanks"}));
    // Curly apostrophes become straight ones, so both spellings give the same word.
    EXPECT_EQ(englishWords(QStringLiteral("It’s Lucy’s book.")), (QStringList{"it's", "lucy's", "book"}));
    // A hyphen separates words, so each half is looked up by itself.
    EXPECT_EQ(englishWords(QStringLiteral("Well-known, twenty-one")), (QStringList{"well", "known", "twenty", "one"}));
}

} // namespace
} // namespace lumo
