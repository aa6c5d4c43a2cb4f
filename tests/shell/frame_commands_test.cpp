/*
 * Drives the main window's commands without a window. A fixture registers FrameCommands with a
 * router, and the tests run commands by number or switch the category by name. What the commands
 * do shows up in three places: the shared AppState and UiSettings, the calls recorded by a fake
 * FrameActions, and the notices. Because calls are kept in one list, the tests check their order
 * as well as their presence.
 */
#include "shell/frame_commands.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace lumo {
namespace {

// Records each action as a short string with its argument. slider and viewer are the answers it
// gives back, set by a test before it runs a command.
struct Actions : FrameActions {
    QStringList calls;
    int slider = 0;
    bool viewer = true;
    void openProgramFolder() override { calls << "folder"; }
    bool openDocument(const QString& p) override
    {
        // Only the file name is kept, as the folder is a different temporary one in each run.
        calls << "open:" + p.section('/', -1);
        return viewer;
    }
    void setRibbonVisible(bool v) override { calls << QStringLiteral("ribbon:%1").arg(v); }
    void applyVolume(int v) override { calls << QStringLiteral("volume:%1").arg(v); }
    int volumeSliderPosition() const override { return slider; }
    void hideAllPanes() override { calls << "hideAll"; }
    void showModePane(int m) override { calls << QStringLiteral("pane:%1").arg(m); }
    void applyLook(int id) override { calls << QStringLiteral("look:%1").arg(id); }
    void closeProgram() override { calls << "close"; }
    void stopSentencePlayback() override { calls << "stopPlayback"; }
    void switchOffPractice() override { calls << "switchOffPractice"; }
};

struct Notices : NoticeSink {
    QStringList shown;
    void showNotice(int kind, const QString& text, int seconds) override
    {
        shown << QStringLiteral("%1:%2:%3").arg(kind).arg(text).arg(seconds);
    }
};

// commands is built from the members above it, so it has to stay below them; its help path lies in
// the temporary folder, where no file exists at first.
struct Fixture {
    QTemporaryDir dir;
    AppState state;
    UiSettings settings;
    Notices notices;
    Actions actions;
    CommandRouter router;
    FrameCommands commands{state, settings, notices, actions, dir.filePath(QStringLiteral("Help.pdf"))};
    Fixture() { commands.registerWith(router); }
};

TEST(FrameCommands, CategorySwitchTable)
{
    struct Case {
        const char* name;
        int startMode;
        int mode;
        QStringList calls;
    };
    // Playback is stopped except on the way to sentence learning, and practice is switched off
    // except on the way to dialogue training. The spaces around one name show that names are
    // trimmed.
    const Case cases[] = {
        {"会话目录", ModeSentenceLearning, ModeCatalogue, {"stopPlayback", "switchOffPractice", "pane:5"}},
        {" 句法学习 ", ModeCatalogue, ModeSentenceLearning, {"switchOffPractice", "pane:2"}},
        {"语音库", ModeSentenceLearning, ModeVoice, {"stopPlayback", "switchOffPractice", "pane:4"}},
        {"对话训练", ModeSentenceLearning, ModeDialogue, {"stopPlayback", "pane:1"}},
        {"书写", ModeSentenceLearning, ModeWordExercise, {"stopPlayback", "switchOffPractice", "pane:6"}},
        {"汉字学习", ModeDialogue, ModeCharacters, {"stopPlayback", "switchOffPractice", "pane:9"}},
        // no pane of its own: the current pane stays
        {"配置", ModeVoice, ModeVoice, {"stopPlayback", "switchOffPractice", "pane:4"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.state.appMode = c.startMode;
        f.commands.categoryChanged(QString::fromUtf8(c.name));
        EXPECT_EQ(f.state.appMode, c.mode) << c.name;
        EXPECT_EQ(f.actions.calls, c.calls) << c.name;
    }
}

TEST(FrameCommands, CategorySwitchDoesNothingWhileBusy)
{
    Fixture f;
    f.state.appMode = ModeSentenceLearning;
    // An appIdle of 0 means busy: the switch is dropped whole, with neither the mode changed nor a
    // call made.
    f.state.appIdle = 0;
    f.commands.categoryChanged(QStringLiteral("会话目录"));
    EXPECT_EQ(f.state.appMode, ModeSentenceLearning);
    EXPECT_TRUE(f.actions.calls.isEmpty());
}

TEST(FrameCommands, FrameCommandTable)
{
    Fixture f;
    f.actions.slider = 260; // the volume never leaves 0..200
    f.settings.volume = 90;
    // The first command applies the stored volume, 90. The second takes the slider's 260, limits
    // it to 200, and both stores and applies that.
    f.router.execute(32850);
    f.router.execute(32844);
    EXPECT_EQ(f.settings.volume, 200);
    f.router.execute(32839);
    // The command toggles: the first run hides the ribbon and unchecks the entry, the second
    // restores both.
    f.router.execute(32876);
    EXPECT_EQ(f.settings.ribbonVisible, 0);
    EXPECT_FALSE(f.router.state(32876).checked);
    f.router.execute(32876);
    EXPECT_TRUE(f.router.state(32876).checked);
    f.state.appMode = ModeVoice;
    f.router.execute(32911);
    EXPECT_EQ(f.state.appMode, ModeNone);
    EXPECT_EQ(f.state.activityMode, ActivityTextHomePage);
    f.router.execute(57665);
    // One list for the whole sequence, so a missing, extra or misplaced call fails here.
    EXPECT_EQ(f.actions.calls, (QStringList{"volume:90", "volume:200", "folder", "ribbon:0", "ribbon:1", "hideAll",
                                            "close"}));
    f.router.execute(32867);
    EXPECT_EQ(f.notices.shown, QStringList{"3:您的软件不需要更新！:5"});
}

TEST(FrameCommands, HelpOpensTheDocumentOrSaysItIsMissing)
{
    Fixture f;
    f.router.execute(32861);
    EXPECT_TRUE(f.actions.calls.isEmpty());
    // The existence of the file is checked before the viewer is asked, so no open call was
    // recorded.
    EXPECT_EQ(f.notices.shown, QStringList{"1:帮助文件不存在！:3"});
    QFile help(f.dir.filePath(QStringLiteral("Help.pdf")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    // An empty file is enough, since only its presence counts here.
    help.close();
    f.router.execute(32861);
    EXPECT_EQ(f.actions.calls, QStringList{"open:Help.pdf"});
    EXPECT_EQ(f.notices.shown.size(), 1);
    // No program on this computer shows a PDF: the pupil is told where the file is.
    f.actions.viewer = false;
    f.router.execute(32861);
    ASSERT_EQ(f.notices.shown.size(), 2);
    EXPECT_TRUE(f.notices.shown[1].startsWith(QStringLiteral("2:这台电脑上没有能打开 PDF 文件的程序"))) << qPrintable(f.notices.shown[1]);
    EXPECT_TRUE(f.notices.shown[1].contains(QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("Help.pdf")))));
}

TEST(FrameCommands, LooksAreRadioItemsAndUnknownLooksFallBack)
{
    Fixture f;
    QList<int> kept;
    f.commands.setLookChosen([&](int look) { kept << look; });
    f.router.execute(218);
    EXPECT_EQ(kept, QList<int>{218}); // kept when chosen, not at exit
    EXPECT_TRUE(f.router.state(218).checked);
    EXPECT_FALSE(f.router.state(216).checked);
    // 3 is not a known look, so 216 is both stored and applied.
    f.commands.setLook(3);
    EXPECT_EQ(f.commands.look(), 216);
    EXPECT_EQ(f.actions.calls, (QStringList{"look:218", "look:216"}));
    // commands nobody handles show disabled
    EXPECT_FALSE(f.router.state(32933).enabled);
    EXPECT_FALSE(f.router.execute(32933));
}

} // namespace
} // namespace lumo
