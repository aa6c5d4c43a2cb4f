/*
 * Feeds small SubRip, SubStation and LRC texts to their readers and compares the rows that land in
 * the course table. The readers take a decoded string, while LoadSubtitleScript starts from a
 * file: it picks the format by extension, decodes the bytes and replaces what the table held.
 * cuesOf turns the table into plain cues, so a whole result is compared at once. The last test
 * covers the file name helpers on which the search for a script beside a medium rests.
 */
#include "core/notice_sink.h"
#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_readers.h"
#include "tests/test_files.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace lumo {
namespace {

struct Cue {
    qint32 start;
    qint32 end;
    QString english;
    QString chinese;
    bool operator==(const Cue&) const = default;
};

// Lets the test library print a cue when a comparison fails; it must stand in the same namespace
// as Cue to be found.
std::ostream& operator<<(std::ostream& os, const Cue& c)
{
    return os << c.start << "-" << c.end << " [" << c.english.toStdString() << "|" << c.chinese.toStdString() << "]";
}

std::vector<Cue> cuesOf(const CourseTable& t)
{
    std::vector<Cue> cues;
    for (int i = 0; i < t.count; ++i) {
        // Each row must also carry its own index in linecnt. The texts are read with value(),
        // which gives an empty string when a list is shorter than count.
        const CourseSentence& r = t.records[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.linecnt, i);
        cues.push_back({r.starttime, r.endtime, t.english.value(i), t.chinese.value(i)});
    }
    return cues;
}

struct Notices final : NoticeSink {
    QStringList texts;
    void showNotice(int, const QString& text, int) override { texts << text; }
};

class SubtitleReaders : public ::testing::Test {
protected:
    std::unique_ptr<CourseTable> table = std::make_unique<CourseTable>();
};

TEST_F(SubtitleReaders, SubRip)
{
    // Digits after the comma or point are a decimal fraction, not a count of milliseconds: "01,5"
    // is 1500 and "02,25" is 2250. "0x,7" keeps its fraction and gives 700. Text lines of one cue
    // are trimmed and joined with a space, and a cue needs no number line before it.
    ReadSubRip(QStringLiteral("1\r\n00:00:01,5 --> 00:00:02,25\r\n  Hello there.  \r\nSecond line\r\n\r\n"
                              "2\n01:02:03.004 --> 01:02:04,010\nBye.\n"
                              "00:00:09,000 --> 00:00:10,000\n"          // a timing line with no text
                              "00:00:0x,7 --> 00:00:11\nCut off.\n"),   // non-digits read as 0
               *table);
    const std::vector<Cue> expected = {
        {1500, 2250, QStringLiteral("Hello there. Second line"), {}},
        {3723004, 3724010, QStringLiteral("Bye."), {}},
        {700, 11000, QStringLiteral("Cut off."), {}},
    };
    EXPECT_EQ(cuesOf(*table), expected);
    EXPECT_EQ(table->allText, QStringLiteral("Hello there. Second lineBye.Cut off."));
    // This is the end of the last cue in milliseconds, not a length of text, and not the largest
    // end either, since the second cue ends at 3724010.
    EXPECT_EQ(table->textLength, 11000);
}

TEST_F(SubtitleReaders, SubStation)
{
    // Style tags in braces and angle brackets are dropped, and commas inside the text do not cut
    // it. The fraction is in hundredths: 1:02:03.04 is 3723 s and 40 ms. A line with Chinese alone
    // gives no cue, and neither does a Comment line.
    ReadSubStation(QStringLiteral(
                       "[Events]\n"
                       "Dialogue: 0,0:00:01.00,0:00:03.50,Default,,0,0,0,,{\\i1}你好。\\NHello there, my good friend！{\\i0}\n"
                       "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,只有中文\n"
                       "Dialogue: 0,1:02:03.04,1:02:05.00,Default,,0,0,0,,<i>Just English</i>\n"
                       "Comment: 0,0:00:06.00,0:00:07.00,Default,,0,0,0,,not dialogue\n"
                       "Dialogue: 0,0:00:08.00,0:00:09.00,Default,,15,15,15,,Margins are wide—really\n"
                       "Dialogue: 0,0:00:10.00,0:00:11.00,Default,,0,0,0,,A\\N中文字幕\n"),
                   *table);
    const std::vector<Cue> expected = {
        // Chinese before "\N", English after: stored by language (English is
        // more than nine tenths single bytes); full-width marks made ASCII.
        {1000, 3500, QStringLiteral("Hello there, my good friend!"), QStringLiteral("你好。")},
        {3723040, 3725000, QStringLiteral("Just English"), {}},
        {8000, 9000, QStringLiteral("Margins are wide really"), {}},
        // An English text of one byte is stored empty beside its Chinese.
        {10000, 11000, {}, QStringLiteral("中文字幕")},
    };
    EXPECT_EQ(cuesOf(*table), expected);
}

TEST_F(SubtitleReaders, Lrc)
{
    // A tag without a fraction is whole seconds, and one, two or three digits are read as a
    // fraction. A tag that holds no time gives -1, which cannot be mistaken for a time of 0.
    EXPECT_EQ(LrcTagTime(QStringLiteral("[01:02]Hello")), 62000);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[00:01.50]x")), 1500);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[00:01.505]x")), 1505);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[00:01.5]x")), 1500);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[01:05.43]")), 65430);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[ti:Song]")), -1);
    EXPECT_EQ(LrcTagTime(QStringLiteral("no tag")), -1);

    // The untagged line is not taken as a translation of the line above it. The unclosed "[01:11"
    // makes no cue and does not end the one before it, which runs on to 80000. The two credit
    // lines leave no text behind.
    ReadLrc(QStringLiteral("[ti:Weather]\n[00:01.50]It's sunny.\n[01:02]It's cold.\nno tag here\n\n\n"
                           "[01:10.25]Take your umbrella.\n[01:11\nlyrics from www.example.com\n"
                           "本歌词版权所有\n[01:20]The end.\n"),
            *table);
    const std::vector<Cue> expected = {
        {1500, 62000, QStringLiteral("It's sunny."), {}},
        {62000, 10000000, QStringLiteral("It's cold."), {}},   // the next tag is four lines on
        {70250, 80000, QStringLiteral("Take your umbrella."), {}},
        {80000, 10000000, QStringLiteral("The end."), {}},     // the last tagged line
    };
    EXPECT_EQ(cuesOf(*table), expected);
}

TEST_F(SubtitleReaders, FilesByExtensionAndEncoding)
{
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("第一课 Lesson.mp4"));
    writeTestFile(media, "not a film");
    EXPECT_EQ(FindSubtitleFile(media), QString());
    // GBK SubRip beside the medium, and an LRC that wins over it.
    QStringEncoder gbk("GBK");
    writeTestFile(dir.filePath(QStringLiteral("第一课 Lesson.srt")),
                  gbk.encode(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n你好，同学们。\r\n")));
    EXPECT_EQ(FindSubtitleFile(media), dir.filePath(QStringLiteral("第一课 Lesson.srt")));
    Notices notices;
    ASSERT_TRUE(LoadSubtitleScript(FindSubtitleFile(media), *table, notices));
    // SubRip text goes into the english column whatever its language is.
    EXPECT_EQ(table->english, QStringList{QStringLiteral("你好，同学们。")});
    writeTestFile(dir.filePath(QStringLiteral("第一课 Lesson.lrc")), "\xEF\xBB\xBF[00:02.00]With a mark.\n");
    ASSERT_EQ(FindSubtitleFile(media), dir.filePath(QStringLiteral("第一课 Lesson.lrc")));
    ASSERT_TRUE(LoadSubtitleScript(FindSubtitleFile(media), *table, notices));
    EXPECT_EQ(table->english, QStringList{QStringLiteral("With a mark.")});

    // No format: nothing read, the table emptied.
    writeTestFile(dir.filePath(QStringLiteral("movie")), "[00:01.00]x\n");
    // The content would be a valid LRC line, but the format comes from the extension alone. The
    // three failures below are silent: they return false and show no notice.
    EXPECT_FALSE(LoadSubtitleScript(dir.filePath(QStringLiteral("movie")), *table, notices));
    EXPECT_EQ(table->count, 0);
    EXPECT_FALSE(LoadSubtitleScript(dir.filePath(QStringLiteral("blank.lumosub")), *table, notices));
    EXPECT_FALSE(LoadSubtitleScript(dir.filePath(QStringLiteral("missing.srt")), *table, notices));
    EXPECT_TRUE(notices.texts.isEmpty());

    // More than 3,000 cues: the first 3,000 and a notice.
    QByteArray many;
    for (int i = 0; i < 3005; ++i)
        many += "[00:" + QByteArray::number(i % 60).rightJustified(2, '0') + ".00]line " + QByteArray::number(i) + "\n";
    writeTestFile(dir.filePath(QStringLiteral("long.lrc")), many);
    EXPECT_TRUE(LoadSubtitleScript(dir.filePath(QStringLiteral("long.lrc")), *table, notices));
    EXPECT_EQ(table->count, CourseTable::kCapacity);
    EXPECT_EQ(table->english.last(), QStringLiteral("line 2999"));
    EXPECT_EQ(notices.texts, QStringList{kScriptTooLong});
}

TEST(SubtitleFiles, KindsAndNames)
{
    // Case is ignored and only the last extension counts. A dot in a folder's name is no
    // extension, so "dir.d/movie" is Other.
    const struct {
        const char* name;
        MediaKind kind;
    } kinds[] = {
        {"lesson.mp4", MediaKind::Video}, {"song.WMA", MediaKind::Video},  {"talk.mp3", MediaKind::Audio},
        {"talk.flac", MediaKind::Audio},  {"a.b.SRT", MediaKind::Script},  {"x.lumosub", MediaKind::Script},
        {"movie", MediaKind::Other},      {"notes.txt", MediaKind::Other}, {"dir.d/movie", MediaKind::Other},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(MediaFileKind(QString::fromUtf8(k.name)), k.kind) << k.name;
    EXPECT_EQ(ReplaceExtension(QStringLiteral("/course/第一课.mp4"), QStringLiteral(".lrc")),
              QStringLiteral("/course/第一课.lrc"));
    // A bare name with neither folder nor extension is replaced as a whole, while the same name
    // behind a folder is kept and gets the extension added.
    EXPECT_EQ(ReplaceExtension(QStringLiteral("movie"), QStringLiteral(".srt")), QStringLiteral(".srt"));
    EXPECT_EQ(ReplaceExtension(QStringLiteral("/home/pupil/.local/movie"), QStringLiteral(".srt")),
              QStringLiteral("/home/pupil/.local/movie.srt"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("/course/第一课.mp4")), QStringLiteral("第一课.mp4"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("C:\\movie")), QStringLiteral("movie"));
}

} // namespace
} // namespace lumo
