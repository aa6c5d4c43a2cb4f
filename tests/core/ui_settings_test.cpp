#include "core/ui_settings.h"

#include "tests/test_files.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace lumo {
namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(UiSettings, WritesTenLinesThenSevenBlanksAndSmallFontAs30)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UserData/UI.data"));
    UiSettings s;
    s.fontSize = 8;
    s.skipBlank = 5;
    s.volume = 150;
    s.displayMode = 2;
    s.ribbonVisible = 0;
    s.followCheck = 3;
    ASSERT_TRUE(s.write(path));
    s.paperQuestions = 50;
    EXPECT_EQ(readAll(path), QByteArray("30\n14474460\n5460819\n1\n150\n2\n0\n1\n0\n20\n"
                                        " \n \n \n \n \n \n \n"));
    ASSERT_TRUE(s.write(path));
    UiSettings again;
    ASSERT_TRUE(again.read(path));
    EXPECT_EQ(again.followCheck, 1);
    EXPECT_EQ(again.hideDictationText, 0);
    EXPECT_EQ(again.paperQuestions, 50);
}

TEST(UiSettings, FirstLine8IsWrittenBackAs30)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UI.data"));
    writeTestFile(path, "8\n1\n2\n0\n77\n3\n1\n");
    UiSettings s;
    ASSERT_TRUE(s.read(path));
    EXPECT_EQ(s.fontSize, 8);
    ASSERT_TRUE(s.write(path));
    UiSettings again;
    again.read(path);
    EXPECT_EQ(again.fontSize, 30);
    EXPECT_EQ(again.volume, 77);
    EXPECT_EQ(again.displayMode, 3);
}

TEST(UiSettings, MissingFileKeepsDefaults)
{
    QTemporaryDir dir;
    UiSettings s;
    EXPECT_FALSE(s.read(dir.filePath(QStringLiteral("none.data"))));
    const UiSettings defaults;
    EXPECT_EQ(s.serialise(), defaults.serialise());
}

TEST(UiSettings, ParsingTable)
{
    struct Case {
        const char* text;
        int font, text_colour, back, skip, volume, mode, ribbon, follow = 0, hide = 0, paper = 20;
    };
    const Case cases[] = {
        // the switches of the check after each course sentence and of the
        // hidden dictation text; a file of seven values and ten blanks has both off
        {"30\n1\n16777215\n0\n100\n0\n1\n1\n7\n", 30, 1, 16777215, 0, 100, 0, 1, 1, 1},
        {"30\n1\n16777215\n0\n100\n0\n1\n \n \n \n \n \n \n \n \n \n \n", 30, 1, 16777215, 0, 100, 0, 1, 0, 0},
        // the questions a test paper shows: a blank where older files end keeps 20
        {"30\n1\n16777215\n0\n100\n0\n1\n1\n0\n \n \n \n", 30, 1, 16777215, 0, 100, 0, 1, 1, 0, 20},
        {"30\n1\n16777215\n0\n100\n0\n1\n1\n0\n50\n \n", 30, 1, 16777215, 0, 100, 0, 1, 1, 0, 50},
        {"30\n1\n16777215\n0\n100\n0\n1\n1\n0\n0\n", 30, 1, 16777215, 0, 100, 0, 1, 1, 0, 0},
        {"30\n1\n16777215\n0\n100\n0\n1\n1\n0\n-5\n", 30, 1, 16777215, 0, 100, 0, 1, 1, 0, 20},
        // missing lines keep defaults
        {"40\n16777215\n", 40, 16777215, 5460819, 0, 100, 0, 1},
        // non-numbers read as 0, leading digits count, CR LF files read the same;
        // a font size of 0 and a colour below 0 are out of range
        {"abc\n12px\r\n-3\r\n \n+7\n9z\n", 30, 12, 5460819, 0, 7, 9, 1},
        // huge numbers are not wrapped: out of range, they give the defaults
        {"99999999999999999999\n-99999999999999999999\n", 30, 14474460, 5460819, 0, 100, 0, 1},
        {"30\n2147483647\n0\n5\n99999999\n4\n7\n", 30, 14474460, 0, 1, 200, 4, 1},
        // black on black is unreadable: both colours fall back together
        {"30\n1\n2\n1\n200\n4\n0\n \n \n", 30, 14474460, 5460819, 1, 200, 4, 0},
        {"", 30, 14474460, 5460819, 0, 100, 0, 1},
    };
    for (const Case& c : cases) {
        UiSettings s;
        s.parse(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(s.fontSize, c.font);
        EXPECT_EQ(s.textColour, c.text_colour);
        EXPECT_EQ(s.backgroundColour, c.back);
        EXPECT_EQ(s.skipBlank, c.skip);
        EXPECT_EQ(s.volume, c.volume);
        EXPECT_EQ(s.displayMode, c.mode);
        EXPECT_EQ(s.ribbonVisible, c.ribbon);
        EXPECT_EQ(s.followCheck, c.follow);
        EXPECT_EQ(s.hideDictationText, c.hide);
        EXPECT_EQ(s.paperQuestions, c.paper);
    }
}

TEST(UiSettings, GarbageFilesReadWithoutHarm)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("UI.data"));
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) & 0xFF));
    writeTestFile(path, garbage);
    UiSettings s;
    EXPECT_TRUE(s.read(path));
    EXPECT_TRUE(s.isValid());

    writeTestFile(path, QByteArray(10 * 1024 * 1024, '7'));
    UiSettings digits;
    EXPECT_TRUE(digits.read(path));
    EXPECT_EQ(digits.fontSize, 30);
    EXPECT_EQ(digits.textColour, 14474460); // only one line in the file
}

TEST(UiSettings, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    // A folder in place of the file: the write fails and nothing is damaged.
    const QString path = dir.filePath(QStringLiteral("UI.data"));
    ASSERT_TRUE(QDir().mkpath(path));
    UiSettings s;
    EXPECT_FALSE(s.write(path));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

} // namespace
} // namespace lumo
