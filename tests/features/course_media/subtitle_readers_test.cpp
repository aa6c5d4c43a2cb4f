/*
 * Checks how SubRip, SubStation and LRC text becomes a course table, first by calling the readers
 * on strings, then by loading real files from a temporary directory. A reader fills the fixture's
 * table, cuesOf flattens it into plain cues, and those are compared with a hand-written list. The
 * file tests go through FindSubtitleFile and LoadSubtitleScript instead, and catch the messages
 * meant for the user in a recording sink. Within one test the same table and sink are used again
 * and again, so a load has to replace what the last one left, and notices pile up until the test
 * clears them.
 */
#include "core/notice_sink.h"
#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_readers.h"
#include "tests/test_files.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QFile>
#include <memory>
#include <string_view>

namespace lumo {
namespace {

// One table row in comparable form, times in milliseconds. Equality covers all four fields, and
// since a null QString equals an empty one, {} in an expected list matches a missing text.
struct Cue {
    qint32 start;
    qint32 end;
    QString english;
    QString chinese;
    bool operator==(const Cue&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints readable cues
// instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Cue& c)
{
    return os << c.start << "-" << c.end << " [" << c.english.toStdString() << "|" << c.chinese.toStdString() << "]";
}

// Only the first count records are read, so leftovers beyond them would not show.
// QStringList::value gives an empty string past the end of a list, so a text list shorter than
// count shows up as a mismatch instead of a crash.
std::vector<Cue> cuesOf(const CourseTable& t)
{
    std::vector<Cue> cues;
    for (int i = 0; i < t.count; ++i) {
        const CourseSentence& r = t.records[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.linecnt, i);
        cues.push_back({r.starttime, r.endtime, t.english.value(i), t.chinese.value(i)});
    }
    return cues;
}

// Keeps the texts in order of arrival and ignores both numbers, so these tests say nothing about a
// notice's kind or duration.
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
    // The digits after the comma are a decimal fraction: ",5" is 500 ms and ",25" is 250 ms. A new
    // timing line ends the cue before it even without a blank line, as after "Bye.". Text lines
    // are trimmed and joined with one space. In "0x,7" the seconds read as 0, which leaves 700.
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
    // Cues run together with no separator, although the lines inside one cue are joined with a
    // space.
    EXPECT_EQ(table->allText, QStringLiteral("Hello there. Second lineBye.Cut off."));
    // Not a count of characters: the value equals the last cue's end time, 11000.
    EXPECT_EQ(table->textLength, 11000);
}

TEST_F(SubtitleReaders, SubStation)
{
    // Fractions here are hundredths, so 1:02:03.04 is 3723040 ms. The text is all that follows the
    // ninth comma, which keeps the comma in "Hello there, my good friend". The line with Chinese
    // alone and the Comment line yield no cue.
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
    // The fraction may have one to three digits: .5 and .50 both give 500 ms, .505 gives 505. A
    // result of -1 means the line does not begin with a time tag.
    EXPECT_EQ(LrcTagTime(QStringLiteral("[01:02]Hello")), 62000);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[00:01.50]x")), 1500);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[00:01.505]x")), 1505);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[00:01.5]x")), 1500);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[01:05.43]")), 65430);
    EXPECT_EQ(LrcTagTime(QStringLiteral("[ti:Song]")), -1);
    EXPECT_EQ(LrcTagTime(QStringLiteral("no tag")), -1);

    // A cue normally ends where the next one starts, and 10000000 stands in when no next tag is
    // near enough. The unclosed "[01:11" and the two credit lines give no cue, and [01:20] still
    // ends the umbrella cue at 80000.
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

// Times a reader cannot take as given, NUL characters, LRC lines with
// several tags; sane cues beside them stay as they are.
TEST_F(SubtitleReaders, MendsOrLeavesOutBadTimesAndDropsNulCharacters)
{
    using namespace std::string_view_literals;
    using Reader = bool (*)(const QString&, CourseTable&, CueRepairs*);
    // Each row runs one reader on one text. An end before its start is moved to the next cue's
    // start if that lies later (5000 to 6500), otherwise to start plus kMendedCueMs. A negative
    // start drops the cue. In the largest LRC time, 35791 minutes and 23.64 seconds make
    // 2147483640 ms, only 7 below INT32_MAX, so the end stops there.
    const struct {
        const char* name;
        Reader read;
        // A view built with the sv suffix keeps its length, so the NUL characters inside survive;
        // a plain C string would end at the first one. In the NUL row, the line holding only a NUL
        // becomes blank and closes the cue, which is why "Bye." belongs to none.
        std::string_view text;
        std::vector<Cue> cues;
        // Cues kept with a changed end time; those left out altogether are counted in dropped.
        int mended;
        int dropped;
    } cases[] = {
        {"SubRip negative start", ReadSubRip,
         "1\n-00:00:01,000 --> 00:00:02,000\nGone.\n\n2\n00:00:03,000 --> 00:00:04,000\nKept.\n"sv,
         {{3000, 4000, QStringLiteral("Kept."), {}}}, 0, 1},
        {"SubRip end before start: up to the next start", ReadSubRip,
         "00:00:05,000 --> 00:00:01,000\nBack.\n\n00:00:06,500 --> 00:00:08,000\nNext.\n"sv,
         {{5000, 6500, QStringLiteral("Back."), {}}, {6500, 8000, QStringLiteral("Next."), {}}}, 1, 0},
        {"SubRip negative end, no cue after: a span", ReadSubRip,
         "00:00:05,000 --> -00:00:06,000\nAlone.\n\n00:00:01,000 --> 00:00:02,000\nEarlier.\n"sv,
         {{5000, 5000 + kMendedCueMs, QStringLiteral("Alone."), {}}, {1000, 2000, QStringLiteral("Earlier."), {}}}, 1, 0},
        {"SubRip NUL characters", ReadSubRip, "00:00:01,000 --> 00:00:02,000\nHel\0lo\0.\n\0\nBye.\n"sv,
         {{1000, 2000, QStringLiteral("Hello."), {}}}, 0, 0},
        {"SubStation negative start, end before start", ReadSubStation,
         "Dialogue: 0,-0:00:01.00,0:00:02.00,Default,,0,0,0,,Gone\n"
         "Dialogue: 0,0:00:04.00,0:00:03.00,Default,,0,0,0,,Back\n"
         "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,Fi\0ne\n"sv,
         {{4000, 5000, QStringLiteral("Back"), {}}, {5000, 6000, QStringLiteral("Fine"), {}}}, 1, 1},
        {"LRC negative tag", ReadLrc, "[-00:01.00]Gone\n[00:02.00]Ke\0pt\n[00:03.00]On.\n"sv,
         {{2000, 3000, QStringLiteral("Kept"), {}}, {3000, 10000000, QStringLiteral("On."), {}}}, 0, 1},
        {"LRC several tags on a line, in time order", ReadLrc,
         "[ti:Song]\n[00:01.00][00:05.00]Chorus\n[00:03.00]Verse\n"sv,
         {{1000, 3000, QStringLiteral("Chorus"), {}},
          {3000, 5000, QStringLiteral("Verse"), {}},
          {5000, 10000000, QStringLiteral("Chorus"), {}}},
         0, 0},
        {"LRC last cue at almost the largest time", ReadLrc, "[35791:23.64]Late\n"sv,
         {{2147483640, INT32_MAX, QStringLiteral("Late"), {}}}, 0, 0},
        {"LRC lines out of order", ReadLrc, "[00:04.00]Two\n[00:02.00]One\n"sv,
         {{2000, 4000, QStringLiteral("One"), {}}, {4000, 10000000, QStringLiteral("Two"), {}}}, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 proves that the reader writes both counts, even when they are 0.
        CueRepairs repairs{-1, -1};
        c.read(QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size())), *table, &repairs);
        EXPECT_EQ(cuesOf(*table), c.cues) << c.name;
        EXPECT_EQ(repairs.mended, c.mended) << c.name;
        EXPECT_EQ(repairs.dropped, c.dropped) << c.name;
    }
}

TEST_F(SubtitleReaders, FilesByExtensionAndEncoding)
{
    QTemporaryDir dir;
    const QString media = dir.filePath(QStringLiteral("第一课 Lesson.mp4"));
    writeTestFile(media, "not a film");
    // With no script beside the medium the answer is an empty string.
    EXPECT_EQ(FindSubtitleFile(media), QString());
    // GBK SubRip beside the medium, and an LRC that wins over it.
    QStringEncoder gbk("GBK");
    writeTestFile(dir.filePath(QStringLiteral("第一课 Lesson.srt")),
                  gbk.encode(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\n你好，同学们。\r\n")));
    EXPECT_EQ(FindSubtitleFile(media), dir.filePath(QStringLiteral("第一课 Lesson.srt")));
    Notices notices;
    ASSERT_TRUE(LoadSubtitleScript(FindSubtitleFile(media), *table, notices));
    // SubRip text is not sorted by language, so a Chinese line lands in the english list.
    EXPECT_EQ(table->english, QStringList{QStringLiteral("你好，同学们。")});
    // A hex escape takes in every hex digit that follows, so the text after \xBF must not begin
    // with one; "[" ends it.
    writeTestFile(dir.filePath(QStringLiteral("第一课 Lesson.lrc")), "\xEF\xBB\xBF[00:02.00]With a mark.\n");
    ASSERT_EQ(FindSubtitleFile(media), dir.filePath(QStringLiteral("第一课 Lesson.lrc")));
    ASSERT_TRUE(LoadSubtitleScript(FindSubtitleFile(media), *table, notices));
    EXPECT_EQ(table->english, QStringList{QStringLiteral("With a mark.")});

    // No format: nothing read, the table emptied.
    writeTestFile(dir.filePath(QStringLiteral("movie")), "[00:01.00]x\n");
    EXPECT_FALSE(LoadSubtitleScript(dir.filePath(QStringLiteral("movie")), *table, notices));
    EXPECT_EQ(table->count, 0);
    // Neither this file nor the next was written: a known extension on a missing file fails
    // without a notice.
    EXPECT_FALSE(LoadSubtitleScript(dir.filePath(QStringLiteral("blank.lumosub")), *table, notices));
    EXPECT_FALSE(LoadSubtitleScript(dir.filePath(QStringLiteral("missing.srt")), *table, notices));
    EXPECT_TRUE(notices.texts.isEmpty());

    // More than 3,000 cues: the first 3,000 and a notice.
    QByteArray many;
    // One cue per second from 00:00 to 50:04, so the minutes stay at two digits and cue 2999, the
    // last one kept, is at 49:59.
    for (int i = 0; i < 3005; ++i)
        many += "[" + QByteArray::number(i / 60).rightJustified(2, '0') + ":"
            + QByteArray::number(i % 60).rightJustified(2, '0') + ".00]line " + QByteArray::number(i) + "\n";
    writeTestFile(dir.filePath(QStringLiteral("long.lrc")), many);
    EXPECT_TRUE(LoadSubtitleScript(dir.filePath(QStringLiteral("long.lrc")), *table, notices));
    EXPECT_EQ(table->count, CourseTable::kCapacity);
    EXPECT_EQ(table->english.last(), QStringLiteral("line 2999"));
    EXPECT_EQ(notices.texts, QStringList{kScriptTooLong});

    // Cues mended and left out are counted in the reader's notice.
    notices.texts.clear();
    writeTestFile(dir.filePath(QStringLiteral("bad.srt")), "-00:00:01,000 --> 00:00:02,000\nGone.\n\n"
                                                           "00:00:04,000 --> 00:00:03,000\nBack.\n\n"
                                                           "00:00:05,000 --> 00:00:02,000\nBack again.\n");
    EXPECT_TRUE(LoadSubtitleScript(dir.filePath(QStringLiteral("bad.srt")), *table, notices));
    EXPECT_EQ(table->count, 2);
    // The first cue is dropped for its negative start. The second now ends at 5000, and the third,
    // with none after it, gets the fixed span. QString::arg fills the lowest-numbered marker
    // first, so mended comes before dropped.
    EXPECT_EQ(notices.texts, QStringList{kCueTimesRepaired.arg(2).arg(1)});
}

TEST_F(SubtitleReaders, AScriptTooLargeToReadIsToldByName)
{
    QTemporaryDir dir;
    Notices notices;
    const QString path = dir.filePath(QStringLiteral("第一课.srt"));
    writeTestFile(path, "1\n00:00:01,000 --> 00:00:02,000\nHello.\n\n");
    // Loading the small file first shows that size alone causes the later refusal, and gives the
    // table a cue that the refusal must clear.
    ASSERT_TRUE(LoadSubtitleScript(path, *table, notices));
    QFile big(path);
    ASSERT_TRUE(big.resize(kMaxScriptBytes + 1)); // the rest reads as NUL bytes, and is never read
    EXPECT_FALSE(LoadSubtitleScript(path, *table, notices));
    EXPECT_EQ(table->count, 0);
    ASSERT_EQ(notices.texts.size(), 1);
    EXPECT_EQ(notices.texts[0], kScriptTooLarge.arg(QStringLiteral("第一课.srt")).arg(32));
    // Checks the wording itself, which comparing with the constant cannot do.
    EXPECT_TRUE(notices.texts[0].contains(QStringLiteral("太大")));
}

TEST(SubtitleFiles, KindsAndNames)
{
    // The extension is what follows the last dot of the file name, in either case; a dot in a
    // directory name does not count.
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
    // A bare name with neither directory nor extension gives the new extension alone, whereas a
    // full path without one has it appended.
    EXPECT_EQ(ReplaceExtension(QStringLiteral("movie"), QStringLiteral(".srt")), QStringLiteral(".srt"));
    EXPECT_EQ(ReplaceExtension(QStringLiteral("/home/pupil/.local/movie"), QStringLiteral(".srt")),
              QStringLiteral("/home/pupil/.local/movie.srt"));
    EXPECT_EQ(FileNameOfPath(QStringLiteral("/course/第一课.mp4")), QStringLiteral("第一课.mp4"));
    // A backslash separates directories too, whatever the platform.
    EXPECT_EQ(FileNameOfPath(QStringLiteral("C:\\movie")), QStringLiteral("movie"));
}

} // namespace
} // namespace lumo
