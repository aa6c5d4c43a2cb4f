#include "features/course_media/course_view.h"
#include "tests/features/course_media/course_fakes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Three sentences; a long gap before the third.
const char kScript[] = "1\r\n00:00:01,000 --> 00:00:02,500\r\nGood morning.\r\n\r\n"
                       "2\r\n00:00:03,000 --> 00:00:04,500\r\nHow are you?\r\n\r\n"
                       "3\r\n00:00:09,000 --> 00:00:10,000\r\nFine, thanks.\r\n";

// The view is built from the members above it, so it has to stay below them. The 12 s medium runs
// past the last sentence, which ends at 10 s.
struct CourseViewTest : ::testing::Test {
    QTemporaryDir dir;
    ManualClock clock;
    AppState state;
    UiSettings settings;
    ShownNotices notices;
    ClockPlayer player{clock, 12000};
    TextSurface surface;
    CourseView view{clock, state, settings, notices, player, surface};
    QStringList linesShown;

    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        // EXPECT and not ASSERT, which can only be used in functions that return void. The file is
        // closed on return, so its bytes are on disk before the caller hands the path to the view.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // The course opened as the catalogue opens it: text shown, medium playing.
    void open(const QByteArray& script = kScript, const QString& name = QStringLiteral("lesson.srt"))
    {
        // Set before the text is shown and the medium plays, so that linesShown misses no
        // sentence.
        view.setShowLine([this](const QString& e, const QString&) { linesShown.append(e); });
        view.ShowCourseText(write(name, script));
        player.open(QStringLiteral("lesson.mp3"));
        player.play();
        view.follow();
        clock.advance(300); // laid out
    }
};

TEST_F(CourseViewTest, ShowsOneSentenceAParagraphAndRecordsWhereEachIs)
{
    open();
    EXPECT_EQ(surface.text, QStringLiteral("Good morning.\nHow are you?\nFine, thanks."));
    EXPECT_TRUE(view.hasSubtitles());
    const CourseTable& t = view.table();
    ASSERT_EQ(t.count, 3);
    EXPECT_EQ(t.records[0].fgnstartpos, 0);
    // The recorded length includes the paragraph's line break: 13 characters and 1. The last
    // sentence also counts 14, although no break follows it in the surface's text.
    EXPECT_EQ(t.records[0].fgntxtlen, 14);
    EXPECT_EQ(t.records[1].fgnstartpos, 14);
    EXPECT_EQ(t.records[2].fgnstartpos, 27);
    EXPECT_EQ(t.records[2].fgntxtlen, 14);
    EXPECT_EQ(surface.caret, 0);

    // A medium without a script: the blank script reads nothing.
    view.ShowCourseText(write(QStringLiteral("Blank.lumosub"), ""));
    EXPECT_EQ(surface.text, kNoSubtitleText);
    EXPECT_FALSE(view.hasSubtitles());
    clock.advance(300);
    EXPECT_EQ(view.table().records[0].fgntxtlen, 0);
}

TEST_F(CourseViewTest, MarksTheSentenceBeingHeardAndKeepsItThroughAGap)
{
    open();
    EXPECT_EQ(surface.heardBlock(), -1); // silence before the first sentence
    clock.advance(1000);                 // 1.3 s
    EXPECT_EQ(surface.heardBlock(), 0);
    clock.advance(1200); // 2.5 s: between the first two
    EXPECT_EQ(surface.heardBlock(), 0);
    clock.advance(900); // 3.4 s
    EXPECT_EQ(surface.heardBlock(), 1);
    // Each sentence is announced once, although the first stayed marked through the gap and over
    // many ticks.
    EXPECT_EQ(linesShown, (QStringList{QStringLiteral("Good morning."), QStringLiteral("How are you?")}));

    // Another pane in sight: the course pauses where it is.
    int left = 0;
    view.setLeft([&] { ++left; });
    state.appMode = ModeSentenceLearning;
    // The change of mode has no effect until the view's next tick, so the clock has to move before
    // the pause can be seen.
    clock.advance(300);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_EQ(left, 1);
}

TEST_F(CourseViewTest, RepeatsASelectedPassageSixTimesMoreThenGoesOn)
{
    open();
    // Playback is now at 6.3 s, past the passage, so the first seek to 1000 must come from
    // repeatSelection() itself.
    clock.advance(6000); // in the gap after the second sentence
    surface.selectBlocks(0, 1);
    view.repeatSelection();
    EXPECT_TRUE(view.repeating());
    EXPECT_TRUE(surface.passageMarked(0));
    EXPECT_TRUE(surface.passageMarked(1));
    ASSERT_FALSE(player.seeks.empty());
    EXPECT_EQ(player.seeks.back(), 1000);

    QStringList expected{kRepeatsLeft.arg(6)};
    // The press announces 6 and each of these rounds one less, down to 0, which makes seven
    // notices and seven playings in all. The passage lasts 3.5 s, so 3.6 s holds exactly one
    // return to its start.
    for (int left = 5; left >= 0; --left) {
        const std::size_t seeks = player.seeks.size();
        clock.advance(3600); // the passage, 1.0 to 4.5 s, and a little more
        ASSERT_EQ(player.seeks.size(), seeks + 1) << left;
        EXPECT_EQ(player.seeks.back(), 1000);
        expected.append(kRepeatsLeft.arg(left));
    }
    EXPECT_EQ(notices.texts, expected);
    // The seventh playing ends here without another seek.
    clock.advance(3600);
    EXPECT_FALSE(view.repeating());
    EXPECT_FALSE(surface.passageMarked(0));
    EXPECT_EQ(player.state(), MediaPlaying); // the course goes on after the passage
}

TEST_F(CourseViewTest, ASecondPressCancelsAndAnEmptySelectionIsRefused)
{
    open();
    // Nothing has been selected yet: both ends of the selection are 0.
    view.repeatSelection();
    EXPECT_EQ(notices.texts.last(), kSelectPassage);
    EXPECT_FALSE(view.repeating());

    surface.selectBlocks(1, 1);
    view.repeatSelection();
    ASSERT_TRUE(view.repeating());
    view.repeatSelection();
    EXPECT_FALSE(view.repeating());
    EXPECT_EQ(notices.texts.last(), kRepeatCancelled);
    EXPECT_FALSE(surface.passageMarked(1));

    // "No Subtitle!" has no sentence to repeat.
    view.ShowCourseText(write(QStringLiteral("Blank.lumosub"), ""));
    clock.advance(300);
    // A selection that is not empty, to show that the refusal comes from the missing subtitles.
    surface.selStart = 0;
    surface.selEnd = 5;
    view.repeatSelection();
    EXPECT_EQ(notices.texts.last(), kSelectPassage);
}

TEST_F(CourseViewTest, APassageToTheEndOfAFinishedMediumStartsItAgain)
{
    // The last LRC line lasts "to 10,000,000 ms", far past the medium.
    open("[00:01.00]One\n[00:05.00]Two\n", QStringLiteral("lesson.lrc"));
    // 13.3 s is past the 12 s length. An ended player ignores seeks, so the view has to get it
    // playing again before it can move it to "Two" at 5 s.
    clock.advance(13000);
    ASSERT_EQ(player.state(), MediaEnded);
    surface.selectBlocks(1, 1);
    view.repeatSelection();
    clock.advance(600);
    EXPECT_EQ(player.state(), MediaPlaying);
    // The lower bound also catches a player that has ended, whose time is -1.
    EXPECT_GE(player.time(), 5000);
    EXPECT_LT(player.time(), 6000);
    // It ends a little before the medium does and goes back again.
    clock.advance(7000);
    EXPECT_EQ(notices.texts.last(), kRepeatsLeft.arg(5));
    EXPECT_LT(player.time(), 8000);
}

TEST_F(CourseViewTest, SkipsLongGapsWithoutTextOnlyWhenAsked)
{
    open();
    clock.advance(4700); // 5.0 s, in the 4.5 to 9 s gap
    EXPECT_TRUE(player.seeks.empty());

    view.toggleSkipBlank();
    EXPECT_EQ(settings.skipBlank, 1);
    clock.advance(300);
    // One seek only, to the start of the third sentence: after the jump, playback is no longer in
    // the gap.
    ASSERT_EQ(player.seeks.size(), 1u);
    EXPECT_EQ(player.seeks.back(), 9000);
    clock.advance(300);
    EXPECT_EQ(surface.heardBlock(), 2);
}

TEST_F(CourseViewTest, AClickPlaysItsSentenceWhenClickToReadIsOn)
{
    open();
    // Position 30, three characters into the third sentence. With the option on, the same click
    // goes to the sentence's start at 9 s and not to a point within it.
    view.clicked(surface.blockStart(2) + 3);
    EXPECT_TRUE(player.seeks.empty());
    view.toggleClickToRead();
    view.clicked(surface.blockStart(2) + 3);
    ASSERT_EQ(player.seeks.size(), 1u);
    EXPECT_EQ(player.seeks.back(), 9000);
}

TEST_F(CourseViewTest, ASentenceNearTheBottomScrollsIntoSight)
{
    QByteArray script;
    // Entry i starts at second i and lasts 0.9 s; for i = 8 the number is 9 and the times are
    // 00:00:08,000 to 00:00:08,900. The seconds are padded to two digits.
    for (int i = 0; i < 30; ++i)
        script += QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,900\nLine %1\n\n").arg(i + 1).arg(i, 2, 10, QLatin1Char('0')).toUtf8();
    open(script);
    clock.advance(8500); // line 8 of a ten-line window: less than three lines from the bottom
    EXPECT_EQ(surface.heardBlock(), 8);
    // The window holds 400 / 40 = 10 lines, so it scrolls by 6 and the sentence moves to 80 pixels
    // from the top.
    EXPECT_EQ(surface.scrolledLines, 6); // lines per page less four
}

TEST_F(CourseViewTest, AFileThatIsNoMediumIsToldOnceAndAMediumPlayedToItsEndIsNot)
{
    state.mediaPath = QStringLiteral("/course/notes.mp3");
    player.length_ = 0; // as libVLC ends a file that is no medium: at once, with no length
    open();
    // Long enough for several ticks, so a notice repeated on each of them would show up.
    clock.advance(900);
    EXPECT_EQ(notices.texts, QStringList{kCannotPlayMedium.arg(QStringLiteral("notes.mp3"))});
    EXPECT_EQ(notices.kinds, std::vector<int>{NoticeError});

    // Only the texts are cleared; kinds keeps its earlier entry and is not looked at again.
    notices.texts.clear();
    state.mediaPath = QStringLiteral("/course/lesson.mp3");
    player.length_ = 2000;
    player.open(state.mediaPath);
    player.play();
    view.follow();
    clock.advance(3000);
    EXPECT_EQ(player.state(), MediaEnded);
    EXPECT_TRUE(notices.texts.isEmpty()) << notices.texts.join(QLatin1Char('|')).toStdString();
}

TEST(FontSize, FiftyTwentiethsTo1638PointsAreTaken)
{
    // The lower bound is 50 twentieths, which is 2.5 points: "2.5" is taken and cut to 2, while
    // "2" itself is only 40 twentieths and is refused. Spaces around the number are allowed.
    struct Case {
        const char* text;
        std::optional<int> points;
    } cases[] = {{"30", 30}, {" 12 ", 12}, {"2.5", 2}, {"1638", 1638}, {"1639", std::nullopt},
                 {"2", std::nullopt}, {"2.4", std::nullopt}, {"0", std::nullopt}, {"-5", std::nullopt},
                 {"abc", std::nullopt}, {"", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseFontSize(QString::fromUtf8(c.text)), c.points) << c.text;
}

TEST_F(CourseViewTest, FontAndColoursGoToTheSettingsAndTheDefaultsComeBack)
{
    // A refused size gives a notice and leaves the setting at its initial 30.
    view.setFontSize(QStringLiteral("2000"));
    EXPECT_EQ(notices.texts.last(), kFontSizeRange);
    EXPECT_EQ(settings.fontSize, 30);
    view.setFontSize(QStringLiteral("44"));
    EXPECT_EQ(settings.fontSize, 44);
    EXPECT_EQ(surface.points, 44);
    view.setBackgroundColour(0x102030);
    view.setTextColour(0xF0F0F0);
    EXPECT_EQ(settings.backgroundColour, 0x102030);
    EXPECT_EQ(surface.colours[0], 0xF0F0F0);

    // The size comes back as 32, not the 30 that a fresh UiSettings holds, while both colours
    // return to the values of a fresh one.
    view.restoreDefaults();
    EXPECT_EQ(settings.fontSize, 32);
    EXPECT_EQ(surface.face, QStringLiteral("楷体"));
    EXPECT_EQ(settings.textColour, UiSettings{}.textColour);
    EXPECT_EQ(surface.colours[1], UiSettings{}.backgroundColour);
}

} // namespace
} // namespace lumo
