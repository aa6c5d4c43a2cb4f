#include "shell/ui/main_frame.h"

#include "core/command_ids.h"
#include "uikit/interface_font.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace lumo {
namespace {

// A file that cannot be parsed yields an empty ribbon without a message here; it shows up later as
// missing categories or buttons.
RibbonDefinition ribbon()
{
    QFile f(QStringLiteral(LUMO_SOURCE_DIR "/resources/ribbon.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return parseRibbonDefinition(f.readAll()).value_or(RibbonDefinition{});
}

TEST(MainFrame, BuildsRibbonPanesAndStatusBar)
{
    // Declared before the frame so that it is destroyed after it.
    CommandRouter router;
    CMainFrame frame(ribbon(), router, QStringLiteral("/tmp"));
    EXPECT_EQ(frame.windowTitle(), QStringLiteral("乐沐英语"));
    EXPECT_EQ(frame.ribbon()->categoryNames(), (QStringList{"句法学习", "会话目录", "对话训练", "语音库", "配置", "汉字学习"}));
    ASSERT_EQ(frame.panes().size(), 10u);
    QList<int> ids;
    for (DockPane* p : frame.panes())
        ids << p->paneId();
    // The list is in the order of panes(), not sorted by id: 608 comes before 607.
    EXPECT_EQ(ids, (QList<int>{604, 605, 606, 608, 607, 610, 611, 612, 613, 615}));
    EXPECT_EQ(frame.pane(607)->windowTitle(), QStringLiteral("目录"));
    EXPECT_EQ(frame.pane(604)->windowTitle(), QStringLiteral("学习拼音"));
    // A new frame shows no pane until a mode is chosen with showModePane().
    EXPECT_EQ(frame.visiblePane(), nullptr);
    EXPECT_EQ(frame.statusBarWidget()->recognitionText(), QStringLiteral("英语语音识别准备中..."));
    EXPECT_TRUE(frame.noticeBar()->isHidden());
}

TEST(MainFrame, ExactlyOnePaneIsVisiblePerModeAndItFillsTheWindow)
{
    CommandRouter router;
    CMainFrame frame(ribbon(), router, QStringLiteral("/tmp"));
    frame.resize(1200, 800);
    frame.show();
    // Eight modes share ten panes: 605 and 608 belong to none of the modes listed here.
    const std::pair<int, int> modes[] = {{ModeDialogue, 604}, {ModeSentenceLearning, 607}, {ModeVoice, 610},
                                         {ModeCatalogue, 611}, {ModeWordExercise, 612},
                                         {ModeSentenceExercise, 613}, {ModeScript, 615}, {ModeCharacters, 606}};
    for (const auto& [mode, paneId] : modes) {
        frame.showModePane(mode);
        // Counting over the whole list catches a pane of the previous mode that was left open,
        // which a look at visiblePane() alone would miss.
        int visible = 0;
        for (DockPane* p : frame.panes())
            visible += p->isHidden() ? 0 : 1;
        EXPECT_EQ(visible, 1) << mode;
        ASSERT_NE(frame.visiblePane(), nullptr);
        EXPECT_EQ(frame.visiblePane()->paneId(), paneId);
    }
    // The dock layout follows the window once its events are handled.
    DockPane* p = frame.visiblePane();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->width() > frame.width() * 9 / 10; }, 5000)) << p->width();
    frame.resize(900, 700);
    // The frame width is tested first because a pane still laid out for 1200 is already wider than
    // 810, the nine tenths of 900, and would pass before the resize had been handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.width() == 900 && p->width() > 900 * 9 / 10; }, 5000))
        << p->width();
    frame.hideAllPanes();
    EXPECT_EQ(frame.visiblePane(), nullptr);
}

TEST(MainFrame, RibbonIssuesCommandsAndShowsTheirStates)
{
    CommandRouter router;
    int played = 0;
    bool checked = false;
    router.add(32933, [&] { ++played; });
    // The second lambda reports the state of the command. The button shows what it returns, so the
    // click has to run the handler first and read the state afterwards: one click gives checked,
    // the next unchecked.
    router.add(32938, [&] { checked = !checked; }, [&] { return CommandState{true, checked}; });
    CMainFrame frame(ribbon(), router, QStringLiteral("/tmp"));
    frame.show();
    QToolButton* play = frame.ribbon()->button(32933);
    ASSERT_NE(play, nullptr);
    play->click();
    EXPECT_EQ(played, 1);
    QToolButton* chinese = frame.ribbon()->button(32938);
    chinese->click();
    EXPECT_TRUE(chinese->isChecked());
    chinese->click();
    EXPECT_FALSE(chinese->isChecked());
    // commands nobody handles yet are shown disabled
    EXPECT_FALSE(frame.ribbon()->button(32910)->isEnabled());
    // The combo box has no handler either and is disabled in the same way, but a disabled box
    // still shows its current text, as the next check proves for 32945.
    EXPECT_FALSE(frame.ribbon()->comboBox(32943)->isEnabled());
    EXPECT_EQ(frame.ribbon()->comboText(32945), QStringLiteral("复读1次"));
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

TEST(MainFrame, RecognitionStateAndLevelOnTheStatusBar)
{
    CommandRouter router;
    CMainFrame frame(ribbon(), router, QStringLiteral("/tmp"));
    // The calls go through the StatusDisplay interface that the frame implements, while the
    // results are read from the status bar widget.
    StatusDisplay& status = frame;
    status.setRecognitionState(true);
    EXPECT_EQ(frame.statusBarWidget()->recognitionText(), QStringLiteral("请大声说英语"));
    status.setRecognitionState(false);
    // Going back to "not ready" gives a shorter text than the one a new frame starts with.
    EXPECT_EQ(frame.statusBarWidget()->recognitionText(), QStringLiteral("准备中..."));
    // Levels are limited to 0..1000: 1500 becomes 1000 and -3 becomes 0.
    status.setLevel(1500);
    EXPECT_EQ(frame.statusBarWidget()->level(), 1000);
    status.setLevel(-3);
    EXPECT_EQ(frame.statusBarWidget()->level(), 0);
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

// On a 1280 px wide screen every ribbon button shows its whole label: a
// button narrower than its size hint has its label cut short ("汉…写"), and
// the pupil must point at it to learn what it makes. On a 1024 px screen a
// category too wide for it scrolls sideways, its labels whole too.
TEST(MainFrame, NoRibbonButtonLabelIsCutOnASmallScreen)
{
    applyInterfaceFont();
    CommandRouter router;
    CMainFrame frame(ribbon(), router, QStringLiteral("/tmp"));
    frame.resize(1280, 800);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTabBar* tabs = frame.ribbon()->tabBar();
    for (const int width : {1280, 1024}) {
        frame.resize(width, 800);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame.ribbon()->width() >= width - 10; }, 5000));
        int seen = 0;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QTest::qWait(20);
            QWidget* page = frame.ribbon()->findChild<QWidget*>(tabs->tabText(tab));
            ASSERT_NE(page, nullptr);
            for (QToolButton* b : page->findChildren<QToolButton*>()) {
                if (!b->isVisible() || b->text().isEmpty())
                    continue;
                ++seen;
                EXPECT_GE(b->width(), b->sizeHint().width())
                    << width << " px, " << tabs->tabText(tab).toStdString() << ": " << b->text().toStdString();
                // Nothing of a button is hidden under the scroll bar or below the ribbon.
                QWidget* view = page->parentWidget();
                EXPECT_LE(b->mapTo(view, QPoint(0, b->height())).y(), view->height()) << b->text().toStdString();
            }
        }
        EXPECT_GT(seen, 60) << width;
    }
}

// Hidden panels leave the tabs and the application button; a click on a tab
// or Ctrl+F1 runs the ribbon toggle, which brings the panels back.
TEST(MainFrame, HiddenRibbonPanelsComeBackFromATabOrCtrlF1)
{
    CommandRouter router;
    // The handler needs the frame, but the frame is built from the router, so the pointer is
    // filled in after construction. The toggle command must not run before that.
    CMainFrame* framePtr = nullptr;
    bool visible = true;
    router.add(command::ToggleRibbon, [&] {
        visible = !visible;
        framePtr->setRibbonVisible(visible);
    });
    CMainFrame frame(ribbon(), router, QStringLiteral("/tmp"));
    framePtr = &frame;
    frame.resize(1200, 800);
    frame.show();
    // isVisible() and the simulated mouse clicks need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QTabBar* tabs = frame.ribbon()->tabBar();

    frame.runCommand(command::ToggleRibbon);
    EXPECT_FALSE(frame.ribbon()->panelsVisible());
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_TRUE(frame.ribbon()->findChild<QToolButton*>(QStringLiteral("ApplicationButton"))->isVisible());
    // The pupil can still switch category while the panels are hidden.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    EXPECT_EQ(tabs->currentIndex(), 2);
    // This flag changes only in the handler, so a true value proves that the tab click ran the
    // toggle command. Showing the panels directly would leave the flag at false, and the next
    // toggle would then go the wrong way.
    EXPECT_TRUE(visible);
    EXPECT_TRUE(frame.ribbon()->panelsVisible());
    // A click while they show changes only the category.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    // Had this click run the toggle too, the panels would now be hidden.
    EXPECT_TRUE(frame.ribbon()->panelsVisible());

    QTest::keyClick(&frame, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_FALSE(frame.ribbon()->panelsVisible());
    QTest::keyClick(&frame, Qt::Key_F1, Qt::ControlModifier);
    EXPECT_TRUE(frame.ribbon()->panelsVisible());
}

} // namespace
} // namespace lumo
