/*
 * Follows a course script from plain text through marking to an exported LRC and back into the
 * course. The first tests check time tags and text parsing alone. The editor tests put a text
 * beside a medium, open it, mark sentences at times set by a manual clock, and compare the
 * exported file and what the course reader makes of it. The last ones cover listing a folder's
 * media and starting one with its script, where the order of the steps matters. Files are real but
 * temporary, while player, clock and notices are test doubles.
 */
#include "features/course_media/local_course.h"
#include "features/course_media/script_editor.h"
#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_readers.h"
#include "tests/features/course_media/course_fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Hands the path back so that a file can be created inside the call that uses it.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(LrcTimeTag, MinutesSecondsAndHundredths)
{
    // Hundredths are cut, not rounded: 59,999 ms stays at 00:59.99 instead of becoming 01:00.00.
    // Minutes run on past 99 without an hour field, and a negative time is written as zero.
    const std::pair<qint64, const char*> cases[] = {
        {65432, "[01:05.43]"}, {0, "[00:00.00]"}, {3500, "[00:03.50]"}, {59999, "[00:59.99]"},
        {605000, "[10:05.00]"}, {6000000, "[100:00.00]"}, {-20, "[00:00.00]"},
    };
    for (const auto& [ms, tag] : cases)
        EXPECT_EQ(LrcTimeTag(ms), QString::fromLatin1(tag)) << ms;
    // The list shows the same digits; no time is shown as none.
    const std::pair<qint64, const char*> shown[] = {
        {65432, "01:05.43"}, {0, "00:00.00"}, {kUnmarked, ""}, {kNoEnd, ""},
    };
    for (const auto& [ms, text] : shown)
        EXPECT_EQ(EditorTimeText(ms), QString::fromLatin1(text)) << ms;
}

TEST(EditorText, PairsOfLinesAndTheLrcLayoutWithEndsFromTheCourseRows)
{
    // Without the LRC flag, lines are taken in twos, English then Chinese. Outer spaces go, the
    // curly apostrophe becomes a plain one, and a last English line without a partner gets an
    // empty Chinese text.
    const EditorScript pairs = ReadEditorText(QStringLiteral("  I\u2019m Tom. \r\n我是汤姆。\r\nBye.\r\n"), false, nullptr);
    EXPECT_EQ(pairs.english, (QStringList{QStringLiteral("I'm Tom."), QStringLiteral("Bye.")}));
    EXPECT_EQ(pairs.chinese, (QStringList{QStringLiteral("我是汤姆。"), QString()}));
    EXPECT_EQ(pairs.starts, (std::vector<qint32>{kUnmarked, kUnmarked}));
    EXPECT_EQ(pairs.ends, (std::vector<qint32>{kUnmarked, kUnmarked}));

    CourseTable course;
    // This row starts at 3,800 ms, 300 ms after the tag of "Hello", so its end of 5,000 is taken
    // instead of the next tag's 6,000.
    ReadSubRip(QStringLiteral("1\n00:00:03,800 --> 00:00:05,000\nHello\n"), course);
    const EditorScript lrc = ReadEditorText(QStringLiteral("[00:03.50]Hello\n你好\n[00:06.00]Bye\n再见\n[00:09.00]Again\n"),
                                            true, &course);
    EXPECT_EQ(lrc.english, (QStringList{QStringLiteral("Hello"), QStringLiteral("Bye"), QStringLiteral("Again")}));
    EXPECT_EQ(lrc.chinese, (QStringList{QStringLiteral("你好"), QStringLiteral("再见"), QString()}));
    EXPECT_EQ(lrc.starts, (std::vector<qint32>{3500, 6000, 9000}));
    // The course row within 600 ms gives the first end; the others end at the
    // next tag, and the last lines at "10,000,000".
    EXPECT_EQ(lrc.ends, (std::vector<qint32>{5000, 9000, 10000000}));

    // Sentences exported before they were marked come back not marked;
    // other tags are no sentences.
    const EditorScript partly = ReadEditorText(QStringLiteral("[ti:My Day]\n[00:01.20]One\n一\nTwo\n二\nThree\n\n"), true, nullptr);
    // "Two" and "Three" carry no tag and still begin new sentences, since the pairing of lines
    // goes on without times. The title tag adds none.
    EXPECT_EQ(partly.english, (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}));
    EXPECT_EQ(partly.chinese, (QStringList{QStringLiteral("一"), QStringLiteral("二"), QString()}));
    EXPECT_EQ(partly.starts, (std::vector<qint32>{1200, kUnmarked, kUnmarked}));
}

struct ScriptEditorTest : ::testing::Test, EditorParts {
    QString media = dir.filePath(QStringLiteral("第一课 lesson.mp3"));

    // Three bytes are enough for a medium here, because the player's time comes from the manual
    // clock and not from decoding.
    void SetUp() override { writeFile(media, "ID3"); }
};

TEST_F(ScriptEditorTest, RefusesWhatIsNoMediumOrHasNoText)
{
    // The file exists, so it is refused for its kind and not for being absent.
    EXPECT_FALSE(editor.openMedium(writeFile(dir.filePath(QStringLiteral("notes.srt")), "x")));
    EXPECT_EQ(notices.texts.last(), kOpenMediaFile);
    EXPECT_FALSE(editor.openMedium(media));
    EXPECT_EQ(notices.texts.last(), kNoTextFile);
    EXPECT_TRUE(player.opened.isEmpty());
    // Both refused openings have left the editor without a medium, so the export asks for one.
    editor.exportLrc();
    EXPECT_EQ(notices.texts.last(), kOpenMediaFile);
}

TEST_F(ScriptEditorTest, MarksStartsAndEndsWhileListeningAndExportsAnLrcThatReadsBack)
{
    // The text shares the medium's base name, which is how it is found. The empty line after "How
    // are you?" holds the place of a missing translation; without it the following lines would
    // pair up wrongly.
    writeFile(dir.filePath(QStringLiteral("第一课 lesson.txt")),
              "Good morning.\n\xE6\x97\xA9\xE4\xB8\x8A\xE5\xA5\xBD\xE3\x80\x82\nHow are you?\n\nI'm *fine*.\nok\n");
    int changes = 0;
    editor.setChanged([&] { ++changes; });
    ASSERT_TRUE(editor.openMedium(media));
    EXPECT_EQ(player.opened, media);
    EXPECT_EQ(player.state(), MediaPlaying);
    ASSERT_EQ(editor.script().size(), 3);

    // Nothing is marked until it is marked.
    EXPECT_EQ(editor.script().starts, (std::vector<qint32>{kUnmarked, kUnmarked, kUnmarked}));
    EXPECT_EQ(editor.clockText(), QStringLiteral("播放中 00:00.00 / 02:00.00"));
    EXPECT_EQ(editor.filesText(), QStringLiteral("句子来自 第一课 lesson.txt，导出到 第一课 lesson.lrc（课件按导出的文件播放）"));

    clock.advance(1234);
    const int before = changes;
    editor.markStart();
    EXPECT_EQ(editor.script().starts[0], 1234);
    EXPECT_GT(changes, before); // the list shows it at once
    clock.advance(2000);
    // One call writes two times, the end of the current sentence and the start of the next, and
    // then moves on. Marking straight through a lesson therefore needs markStart only for the
    // first sentence.
    editor.markEnd(); // 3,234: the second starts there
    EXPECT_EQ(editor.currentLine(), 1);
    EXPECT_EQ(editor.script().ends[0], 3234);
    EXPECT_EQ(editor.script().starts[1], 3234);
    clock.advance(62198);
    player.setTime(65432);
    // Ends the second sentence and starts the third at 65,432 ms, the start exported below as
    // 01:05.43.
    editor.markEnd();
    EXPECT_EQ(editor.currentLine(), 2);
    editor.back();
    // Back goes 2 seconds, 65,432 to 63,432; forward goes 5 seconds, from there to 68,432.
    EXPECT_EQ(player.time(), 63432);
    editor.forward();
    EXPECT_EQ(player.time(), 68432);

    // A double click makes its row the current one 200 ms later and goes there.
    editor.rowDoubleClicked(0);
    // Still the old row: the jump waits on the clock and has not happened yet.
    EXPECT_EQ(editor.currentLine(), 2);
    clock.advance(200);
    EXPECT_EQ(editor.currentLine(), 0);
    EXPECT_EQ(player.time(), 1234);

    ASSERT_TRUE(editor.exportLrc());
    EXPECT_EQ(player.state(), MediaStopped);
    EXPECT_EQ(notices.texts.last(), kExportDone.arg(QStringLiteral("第一课 lesson.lrc")));
    QFile lrc(dir.filePath(QStringLiteral("第一课 lesson.lrc")));
    ASSERT_TRUE(lrc.open(QIODevice::ReadOnly));
    // The file holds starts only, no ends. An empty translation keeps its line so that the pairs
    // stay in step, and the asterisks come out as single quotes.
    EXPECT_EQ(QString::fromUtf8(lrc.readAll()),
              QStringLiteral("[00:01.23]Good morning.\n早上好。\n[00:03.23]How are you?\n\n[01:05.43]I'm 'fine'.\nok\n"));

    // The program reads the exported file back at the times written.
    CourseTable table;
    ShownNotices none;
    ASSERT_TRUE(LoadSubtitleScript(lrc.fileName(), table, none));
    ASSERT_EQ(table.count, 3);
    // The tag keeps hundredths, so 1,234 ms was written as 01.23 and comes back as 1,230.
    EXPECT_EQ(table.records[0].starttime, 1230);
    EXPECT_EQ(table.records[1].starttime, 3230);
    EXPECT_EQ(table.records[2].starttime, 65430);
    EXPECT_EQ(table.english[2], QStringLiteral("I'm 'fine'."));

    // Opened again, the medium comes with its LRC.
    ASSERT_TRUE(editor.openMedium(media));
    // The text file still lies beside the medium, but the LRC is now chosen first, so the starts
    // are the rounded-down ones from the file and not those marked before.
    EXPECT_EQ(editor.textPath(), lrc.fileName());
    EXPECT_EQ(editor.script().starts, (std::vector<qint32>{1230, 3230, 65430}));
    EXPECT_GT(changes, 0);
    // Out of sight, the editor's medium pauses.
    editor.leave();
    EXPECT_EQ(player.state(), MediaPaused);
}

TEST_F(ScriptEditorTest, SentencesNeverMarkedAreWrittenWithoutATimeAndTheCourseTakesTheNewFile)
{
    // Three sentences here against one in the SubRip below: the marks on the second and third show
    // that the editor took its sentences from the text file.
    writeFile(dir.filePath(QStringLiteral("第一课 lesson.txt")), "One\n\xE4\xB8\x80\nTwo\n\xE4\xBA\x8C\nThree\n\xE4\xB8\x89\n");
    writeFile(dir.filePath(QStringLiteral("第一课 lesson.srt")), "1\n00:00:01,000 --> 00:00:02,000\nOne\n");
    QStringList exported;
    editor.setExported([&](const QString& medium, const QString& lrc) { exported << medium << lrc; });
    ASSERT_TRUE(editor.openMedium(media));
    clock.advance(1500);
    editor.markStart();
    clock.advance(1500);
    editor.markEnd();
    // Paused, the marks are the time it stands at, and the learner is told.
    player.pause();
    // The clock moves on but the paused player does not, so the mark still falls at 3,000.
    clock.advance(2000);
    editor.markEnd();
    EXPECT_EQ(notices.texts.last(), kMarkWhileStill.arg(QStringLiteral("00:03.00")));
    EXPECT_EQ(editor.clockText(), QStringLiteral("已暂停 00:03.00 / 02:00.00"));
    EXPECT_EQ(editor.script().ends[1], 3000);
    // Stopped, no time is known: nothing is marked.
    player.stop();
    // Set after the stop, so that the editor meets a negative time when it asks for the position.
    player.base = -1; // libVLC tells no time for a stopped medium

    editor.markEnd();
    EXPECT_EQ(notices.texts.last(), kMarkNeedsTime);
    EXPECT_EQ(editor.script().ends[2], kUnmarked);

    ASSERT_TRUE(editor.exportLrc());
    const QString lrc = dir.filePath(QStringLiteral("第一课 lesson.lrc"));
    QFile file(lrc);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The second sentence was ended at the very time it started, so it and the third share
    // 00:03.00. The third's missing end leaves no trace in the file.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("[00:01.50]One\n一\n[00:03.00]Two\n二\n[00:03.00]Three\n三\n"));
    // The course plays the new file, found before the SubRip it played so far.
    EXPECT_EQ(notices.texts.last(), kExportReplaces.arg(QStringLiteral("第一课 lesson.lrc"), QStringLiteral("第一课 lesson.srt")));
    EXPECT_EQ(FindSubtitleFile(media), lrc);
    // Two entries mean the callback ran once, with the medium first and the LRC second.
    EXPECT_EQ(exported, (QStringList{media, lrc}));
    EXPECT_EQ(editor.filesText(), QStringLiteral("句子来自并导出到 第一课 lesson.lrc（课件按这个文件播放）"));
}

TEST_F(ScriptEditorTest, AnExportWithSentencesNeverMarkedSaysHowMany)
{
    writeFile(dir.filePath(QStringLiteral("第一课 lesson.txt")), "One\n\xE4\xB8\x80\nTwo\n\xE4\xBA\x8C\nThree\n\xE4\xB8\x89\n");
    ASSERT_TRUE(editor.openMedium(media));
    clock.advance(1500);
    // Ending a sentence that was never started gives a start to the next one only. The first keeps
    // its end but no start, so it is written without a tag and counted with the third: 2 untimed.
    editor.markEnd();
    ASSERT_TRUE(editor.exportLrc());
    // Only the second sentence has its start.
    QFile file(dir.filePath(QStringLiteral("第一课 lesson.lrc")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("One\n一\n[00:01.50]Two\n二\nThree\n三\n"));
    EXPECT_EQ(notices.texts.last(), kExportDone.arg(QStringLiteral("第一课 lesson.lrc")) + kExportUntimed.arg(2));
    EXPECT_EQ(notices.kinds.back(), NoticeWarning);
    CourseTable table;
    ShownNotices none;
    ASSERT_TRUE(LoadSubtitleScript(file.fileName(), table, none));
    // The course reader drops sentences without a tag, so of the three written only one can be
    // played.
    EXPECT_EQ(table.english, QStringList{QStringLiteral("Two")});
}

TEST(UserCourses, AudioAndVideoOfTheFolderInNameOrder)
{
    QTemporaryDir dir;
    // The names test the order and the filter at once: 2 must come before 10, which plain text
    // order would reverse, and the upper-case extension must still count as video.
    for (const char* name : {"lesson 10.mp3", "lesson 2.MP4", "lesson 2.srt", "notes.txt", "clip.wav"})
        writeFile(dir.filePath(QString::fromUtf8(name)), "x");
    // A folder with a medium's extension must not be listed.
    QDir(dir.path()).mkdir(QStringLiteral("more.mp3"));
    QStringList names;
    for (const QString& path : UserCourseFiles(dir.path()))
        names.append(QFileInfo(path).fileName());
    EXPECT_EQ(names, (QStringList{QStringLiteral("clip.wav"), QStringLiteral("lesson 2.MP4"),
                                  QStringLiteral("lesson 10.mp3")}));
    EXPECT_TRUE(UserCourseFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// Records the steps as text in one list, so that a test can check their order as well as their
// arguments.
struct Steps final : LocalCourseSteps {
    QStringList calls;
    void markPlaying(int index) override { calls << QStringLiteral("mark %1").arg(index); }
    void showCourseText(const QString& script) override { calls << QStringLiteral("show ") + QFileInfo(script).fileName(); }
    void hideAllPanes() override { calls << QStringLiteral("hide"); }
    void followCourse(int mode) override { calls << QStringLiteral("follow %1").arg(mode); }
};

TEST(PlayLocalCourse, OpensTheChosenMediumWithItsScriptOrSaysWhatIsMissing)
{
    QTemporaryDir dir;
    ManualClock clock;
    ClockPlayer player(clock);
    ShownNotices notices;
    AppState state;
    // Starts in a learning mode so that it shows whether a call leaves the mode alone or resets
    // it.
    state.appMode = ModeSentenceLearning;
    Steps steps;
    const QString blank = dir.filePath(QStringLiteral("BlankScript.lumosub"));
    const QString a = writeFile(dir.filePath(QStringLiteral("a.mp3")), "x");
    const QString b = writeFile(dir.filePath(QStringLiteral("b.wav")), "x");
    writeFile(dir.filePath(QStringLiteral("b.srt")), "1\n00:00:01,000 --> 00:00:02,000\nHi\n");
    // The third path is listed but its file is never created.
    const QStringList media{a, b, dir.filePath(QStringLiteral("gone.mp3"))};

    EXPECT_TRUE(PlayLocalCourse(media, 2, blank, player, notices, state, steps).isEmpty());
    EXPECT_EQ(notices.texts.last(), kCourseFileMissing);
    // The missing file is noticed before any step runs, so nothing on the screen changes.
    EXPECT_TRUE(steps.calls.isEmpty());

    // No script: the medium plays, the pane stays.
    EXPECT_TRUE(PlayLocalCourse(media, -1, blank, player, notices, state, steps).isEmpty());
    // Index -1, nothing chosen, plays the first medium, as "mark 0" below confirms.
    EXPECT_EQ(player.opened, a);
    EXPECT_EQ(player.state(), MediaPlaying);
    EXPECT_EQ(notices.texts.last(), kNoSubtitleFile);
    // The blank script's path is set although no such file was written here.
    EXPECT_EQ(state.scriptPath, blank);
    EXPECT_EQ(state.appMode, ModeSentenceLearning);
    EXPECT_EQ(steps.calls, (QStringList{"mark 0", "show BlankScript.lumosub", "follow 2"}));

    steps.calls.clear();
    // With a script beside the medium its path is returned, the learning mode ends and the panes
    // are hidden before following starts, now with mode 0 instead of 2.
    EXPECT_EQ(PlayLocalCourse(media, 1, blank, player, notices, state, steps), dir.filePath(QStringLiteral("b.srt")));
    EXPECT_EQ(player.opened, b);
    EXPECT_EQ(state.appMode, ModeNone);
    EXPECT_EQ(state.mediaPath, b);
    EXPECT_EQ(steps.calls, (QStringList{"mark 1", "show b.srt", "hide", "follow 0"}));
}

} // namespace
} // namespace lumo
