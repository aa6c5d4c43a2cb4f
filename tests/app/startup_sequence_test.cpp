/*
 * Moves a manual clock by exact milliseconds and checks which startup steps, notices and meter
 * levels appear at each moment. The sequence gets fake sound input and recording steps; its
 * notices pass through a real notice board to a recording view. The harness ties all of them to
 * one clock and starts the board and the sequence at time 0, so a stamp such as "@1300" counts
 * from construction. Tests change the fake input between advances, because the sequence reads it
 * while time passes.
 */
#include "app/startup_sequence.h"
#include "shell/notice_board.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace lumo {
namespace {

// Stands for the sound device. The defaults describe a computer without a microphone; a test
// changes the fields before or between clock advances.
struct FakeInput : SoundInput {
    int devices = 0;
    bool captureWorks = true;
    int sample = 0;
    // Counts attempts, failed ones too, since it goes up before the result is returned.
    int starts = 0;
    // Turning this on after a good start imitates a device that breaks during capture.
    bool failsLater = false;
    // False means that the capture was opened but has not delivered anything yet.
    bool answers = true;
    int deviceCount() const override { return devices; }
    bool startCapture() override
    {
        ++starts;
        return captureWorks;
    }
    QString deviceName() const override { return QStringLiteral("USB 话筒"); }
    bool captureFailed() const override { return failsLater; }
    bool captureAnswered() const override { return answers; }
    void stopCapture() override {}
    int middleSampleLevel() const override { return sample; }
};

struct RecordingSteps : StartupSteps {
    // Must be set before the first step runs, because note() dereferences it.
    ManualClock* clock = nullptr;
    QStringList calls;
    bool voiceWorks = false;
    // -1 tells "never called" apart from a meter that was set to 0.
    int level = -1;
    int volume = -1;
    int mode = -1;
    // Starts true so that the harness's ribbon setting of 0 has to arrive as a visible change.
    bool ribbonVisible = true;
    // Joins step and time into one entry, such as "voice@1300", so one list comparison checks
    // order, timing and surplus calls together.
    void note(const char* what) { calls << QStringLiteral("%1@%2").arg(QLatin1String(what)).arg(clock->now()); }
    void showMaximised() override { note("maximised"); }
    void hideMessageBar() override { note("hideMessageBar"); }
    void showStatusBar() override { note("statusBar"); }
    bool startVoiceEngine() override
    {
        // Noted before the result is returned, so a failing engine still shows up in the list.
        note("voice");
        return voiceWorks;
    }
    void prepareWindows() override { note("windows"); }
    void applyVolume(int v) override
    {
        volume = v;
        note("volume");
    }
    void setRibbonVisible(bool visible) override
    {
        ribbonVisible = visible;
        note("ribbon");
    }
    void loadStartupData() override { note("data"); }
    void showModePane(int m) override
    {
        mode = m;
        note("pane");
    }
    void writeDesktopLauncher() override { note("launcher"); }
    void initialisePanes() override { note("panes"); }
    void applyStartVoice() override { note("startVoice"); }
    // Adds no entry to the list, or the meter's repeated updates would swamp the startup steps.
    void setLevel(int l) override { level = l; }
};

// Keeps each notice as kind, text and time. A test can thus tell warnings of kind 1 from the start
// notice of kind 3.
struct RecordingView : NoticeView {
    ManualClock* clock = nullptr;
    QStringList shown;
    std::int64_t hiddenAt = -1;
    void showNoticeText(int kind, const QString& text) override
    {
        shown << QStringLiteral("%1:%2@%3").arg(kind).arg(text).arg(clock->now());
    }
    void hideNotice() override { hiddenAt = clock->now(); }
};

// Member order matters: the board and the sequence take references to members declared above them,
// which must be constructed first.
struct Harness {
    ManualClock clock;
    AppState state;
    UiSettings settings;
    RecordingView view;
    NoticeBoard notices{clock, view};
    RecordingSteps steps;
    FakeInput input;
    StartupSequence startup{clock, state, settings, notices, steps, input};

    Harness()
    {
        // Both pointers are set before anything is started, since a recorded call would read the
        // clock through them.
        view.clock = &clock;
        steps.clock = &clock;
        // Volume 140 and a hidden ribbon differ from the defaults of 100 and 1, so the test sees
        // whether the settings are really passed on.
        settings.volume = 140;
        settings.ribbonVisible = 0;
        notices.start();
        startup.start();
    }
};

TEST(StartupSequence, RunsTheStepsInOrderOnTheTimerChain)
{
    Harness h;
    h.steps.voiceWorks = true;
    // Stops one millisecond short of the second stage, so a step that ran early would be in the
    // list.
    h.clock.advance(1299);
    EXPECT_EQ(h.steps.calls, (QStringList{"maximised@300", "hideMessageBar@300"}));
    h.clock.advance(1);
    EXPECT_EQ(h.steps.calls,
              (QStringList{"maximised@300", "hideMessageBar@300", "statusBar@1300", "voice@1300", "windows@1300",
                           "volume@1300", "ribbon@1300", "data@1300", "pane@1300", "launcher@1300", "panes@1300",
                           "startVoice@1300"}));
    EXPECT_EQ(h.steps.volume, 140);
    EXPECT_FALSE(h.steps.ribbonVisible);
    // The pane and the shared state have to agree on the mode.
    EXPECT_EQ(h.steps.mode, ModeSentenceLearning);
    EXPECT_EQ(h.state.appMode, ModeSentenceLearning);
    EXPECT_TRUE(h.state.voiceEngineReady);
    // the display tick at the same moment shows it at once
    EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300"}));
}

TEST(StartupSequence, WithoutMicrophoneWarnsFiveSecondsLaterAndNeverStartsTheMeter)
{
    Harness h;
    // The warning is due at 1300 + 5000 = 6300; at 6299 only the start notice has been shown.
    h.clock.advance(6299);
    EXPECT_EQ(h.view.shown.size(), 1);
    EXPECT_EQ(h.input.starts, 0);
    h.clock.advance(1);
    EXPECT_EQ(h.view.shown.last(), QStringLiteral("1:请插入话筒，否则软件无法正常运行。@6300"));
    h.clock.advance(10000);
    EXPECT_EQ(h.input.starts, 0);
    EXPECT_FALSE(h.startup.capturing());
    EXPECT_EQ(h.steps.level, -1);
    // the warning stays six seconds
    EXPECT_EQ(h.view.hiddenAt, 6300 + 6000);
}

TEST(StartupSequence, WithMicrophoneCapturesAndShowsTheLevelEvery100ms)
{
    Harness h;
    // Set after the harness has started the sequence, so the device count must be read later, not
    // at start().
    h.input.devices = 1;
    h.input.sample = 420;
    h.clock.advance(6300);
    EXPECT_EQ(h.input.starts, 1);
    EXPECT_TRUE(h.startup.capturing());
    // Capture begins at 6300, but the first level comes one meter period later, at 6400.
    EXPECT_EQ(h.steps.level, -1);
    h.clock.advance(100);
    EXPECT_EQ(h.steps.level, 420);
    h.input.sample = 32767; // the meter's range ends at 1000
    h.clock.advance(100);
    EXPECT_EQ(h.steps.level, 1000);
    EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300"}));
}

TEST(StartupSequence, FailedVoiceEngineClearsTheFlagAndTheStartNoticeReplacesItsWarning)
{
    Harness h;
    // Set beforehand so that a flag merely left untouched would fail the test.
    h.state.voiceEngineReady = true;
    h.steps.voiceWorks = false;
    h.clock.advance(1400);
    EXPECT_FALSE(h.state.voiceEngineReady);
    // both notices arrive within one display tick: only the second is shown
    EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300"}));
}

TEST(StartupSequence, AMicrophoneThatCannotBeOpenedIsNamedInANotice)
{
    const QString notice = QStringLiteral("1:话筒“USB 话筒”无法打开，软件听不到声音。请检查话筒的连接和系统的声音设置。");
    {
        Harness h;
        h.input.devices = 1;
        h.input.captureWorks = false;
        h.clock.advance(6300);
        EXPECT_EQ(h.input.starts, 1);
        EXPECT_FALSE(h.startup.capturing());
        EXPECT_EQ(h.view.shown.last(), notice + QStringLiteral("@6300"));
        // Long enough for ten meter periods, none of which may set a level.
        h.clock.advance(1000);
        EXPECT_EQ(h.steps.level, -1); // no meter without capture
    }
    {
        // The capture starts, then the device fails: said once, the meter drops to 0.
        Harness h;
        h.input.devices = 1;
        h.input.sample = 300;
        h.clock.advance(6400);
        EXPECT_EQ(h.steps.level, 300);
        h.input.failsLater = true;
        // The failure is noticed at the next meter tick, 6400 + 100, hence the notice's stamp of
        // 6500.
        h.clock.advance(100);
        EXPECT_EQ(h.steps.level, 0);
        EXPECT_FALSE(h.startup.capturing());
        h.clock.advance(1000);
        EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300", notice + QStringLiteral("@6500")}));
    }
}

TEST(StartupSequence, AMicrophoneThatGivesNoSoundForThreeSecondsIsNamedInANoticeOnce)
{
    const QString notice = QStringLiteral("1:话筒“USB 话筒”没有响应，软件听不到声音。请检查话筒的连接和系统的声音设置。");
    {
        Harness h;
        h.input.devices = 1;
        h.input.answers = false;
        h.clock.advance(6300);
        EXPECT_TRUE(h.startup.capturing());
        // Reaches 9299, one millisecond before the three seconds counted from 6300 are over.
        h.clock.advance(2999);
        EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300"}));
        h.clock.advance(1);
        EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300", notice + QStringLiteral("@9300")}));
        // The meter goes on and shows the sound once it comes; the notice is not repeated.
        h.input.answers = true;
        h.input.sample = 250;
        h.clock.advance(10000);
        EXPECT_EQ(h.steps.level, 250);
        EXPECT_TRUE(h.startup.capturing());
        EXPECT_EQ(h.view.shown.size(), 2);
    }
    {
        // Sound within the three seconds: nothing to say.
        Harness h;
        h.input.devices = 1;
        h.input.answers = false;
        // Sound arrives at 8300, a second before the limit; the next advance runs well past 9300
        // to show that the warning was dropped.
        h.clock.advance(6300 + 2000);
        h.input.answers = true;
        h.clock.advance(10000);
        EXPECT_EQ(h.view.shown, (QStringList{"3:软件启动完成。@1300"}));
    }
}

} // namespace
} // namespace lumo
