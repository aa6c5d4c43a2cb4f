// A pupil with a course of the course folder, the whole program real: the
// catalogue's "用户课件", libVLC playing into a private PulseAudio server,
// the text following, a passage repeated, each sentence said after the
// course at the microphone and heard by the recogniser as reading aloud
// hears a line, and the subtitle editor timing the course against the real
// player.

#include "app/lumo_hanzi_app.h"
#include "core/command_ids.h"
#include "features/course_media/course_media_feature.h"
#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_readers.h"
#include "features/lessons/lessons_feature.h"
#include "shell/ui/lumo_status_bar.h"
#include "shell/ui/ribbon_bar.h"
#include "shell/ui/main_frame.h"
#include "tests/e2e/learner_microphone.h"
#include "tests/e2e/monitor_capture.h"
#include "tests/wait_for.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <cstdio>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <memory>

namespace lumo {
namespace {

struct NoNotices final : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

class CourseEndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        program = root.filePath(QStringLiteral("乐沐 课件/bin"));
        QDir().mkpath(program);
        ASSERT_EQ(QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {program, QStringLiteral("/nonexistent")}), 0);
        courses = program + QStringLiteral("/用户课件");
        ASSERT_EQ(QProcess::execute(QStringLiteral(LUMO_TOOL), {QStringLiteral("sample-course"), courses}), 0);
        ASSERT_TRUE(monitor.start());
        ASSERT_TRUE(app.initialise(program, root.filePath(QStringLiteral("desktop"))));
        ASSERT_TRUE(waitFor([&] { return app.frame()->isVisible() && app.frame()->visiblePane(); }, 10000));
        lessons = app.feature<LessonsFeature>();
        course = app.feature<CourseMediaFeature>();
        ASSERT_TRUE(lessons && course);
    }
    void TearDown() override { app.shutDown(); }

    QString notice() const { return app.frame()->noticeBar()->text(); }
    bool asked() const { return app.frame()->statusBarWidget()->recognitionText() == kRecognitionListening; }
    bool noticeIs(const QString& text) const { return app.frame()->noticeBar()->isVisible() && notice() == text; }

    // The pupil opens "用户课件" and clicks its first medium.
    void openSampleCourse()
    {
        QTreeWidgetItem* root = lessons->dialog()->courseRoot();
        ASSERT_NE(root, nullptr);
        lessons->dialog()->itemClicked(root);
        ASSERT_TRUE(waitFor([&] { return root->childCount() == 1; }, 3000));
        EXPECT_EQ(root->child(0)->text(0), QStringLiteral("示例课件 My Day.wav"));
        lessons->dialog()->itemClicked(root->child(0));
        ASSERT_TRUE(waitFor([&] { return app.state().appMode == ModeNone; }, 3000));
    }

    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/lumo-course-XXXXXX")};
    QString program;
    QString courses;
    testing::MonitorCapture monitor;
    CLumoHanZiApp app;
    LessonsFeature* lessons = nullptr;
    CourseMediaFeature* course = nullptr;
};

TEST_F(CourseEndToEnd, OpenedFromTheCatalogueItPlaysTheTextFollowsAndAPassageRepeats)
{
    const std::size_t before = monitor.position();
    openSampleCourse();
    EXPECT_EQ(app.frame()->visiblePane(), nullptr);
    CLumoHanZiView* view = course->view();
    ASSERT_EQ(app.frame()->view(), view);
    EXPECT_EQ(view->document()->blockCount(), 6);
    EXPECT_EQ(view->document()->firstBlock().text(), QStringLiteral("Good morning! My name is Lily."));

    // The second sentence (4.3 to 6.8 s) is marked while it is heard.
    ASSERT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 1; }, 10000));
    monitor.pump(200);
    const auto heard = monitor.loudSpan(before);
    ASSERT_TRUE(heard.has_value());
    EXPECT_GT(heard->seconds(), 2.0);

    // The pupil selects the first sentence and repeats it.
    QTextCursor c(view->document());
    c.setPosition(3);
    c.setPosition(10, QTextCursor::KeepAnchor);
    view->setTextCursor(c);
    app.frame()->runCommand(command::RepeatSelection);
    EXPECT_TRUE(waitFor([&] { return noticeIs(QStringLiteral("正在复读，还要读6次。")); }, 1000));
    ASSERT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 0; }, 3000));
    // Its end (3.4 s) sends the course back to its start (0.9 s).
    ASSERT_TRUE(waitFor([&] { return noticeIs(QStringLiteral("正在复读，还要读5次。")); }, 6000));
    ASSERT_TRUE(waitFor([&] { return noticeIs(QStringLiteral("正在复读，还要读4次。")); }, 6000));
    EXPECT_EQ(course->courseView()->heardRecord(), 0);
    app.frame()->runCommand(command::RepeatSelection);
    EXPECT_TRUE(waitFor([&] { return noticeIs(QStringLiteral("已取消复读。")); }, 1000));
    // Without the repetition the course goes on to the next sentence.
    EXPECT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 1; }, 8000));
}

TEST_F(CourseEndToEnd, AfterEachSentenceThePupilIsAskedToSayItAndAGoodReadingLetsTheCourseGoOn)
{
    LearnerMicrophone microphone;
    ASSERT_TRUE(microphone.isOpen());
    openSampleCourse();
    course->toggleSentenceCheck();
    ASSERT_TRUE(course->sentenceCheck() && course->sentenceCheck()->running());

    // While the first sentence plays the pupil listens.
    ASSERT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 0; }, 10000));
    EXPECT_FALSE(asked());
    // After it the course stops and the status bar asks the pupil to speak.
    ASSERT_TRUE(waitFor([&] { return asked(); }, 15000)) << app.frame()->statusBarWidget()->recognitionText().toStdString();
    EXPECT_EQ(course->sentenceCheck()->target(), QStringLiteral("Good morning! My name is Lily."));
    waitFor([] { return false; }, 1000);
    EXPECT_EQ(course->courseView()->heardRecord(), 0); // paused, not gone on

    // Another sentence of the course is refused.
    microphone.say(SynthesiseSpeech(QStringLiteral("Then I go to school by bus."), QStringLiteral("en-us")));
    EXPECT_TRUE(waitFor([&] { return noticeIs(QStringLiteral("读错了！请再读一次。")); }, 10000)) << notice().toStdString();
    microphone.waitUntilSaid();
    EXPECT_EQ(course->sentenceCheck()->sentenceIndex(), 0);
    EXPECT_TRUE(asked());

    // A reading that the score tool gives 80 lets the course go on, with its score.
    microphone.say(SynthesiseSpeech(QStringLiteral("Good morning! My name is Lily."), QStringLiteral("en-gb+f2")));
    ASSERT_TRUE(waitFor([&] { return course->sentenceCheck()->sentenceIndex() == 1; }, 10000))
        << notice().toStdString() << "\n" << course->sentenceCheck()->turn().decidedSentenceOutput().toStdString();
    EXPECT_TRUE(waitFor([&] { return notice().startsWith(QStringLiteral("读对了！Scores : ")); }, 1000))
        << notice().toStdString();
    std::printf("[e2e] %s\n", qPrintable(notice()));
    EXPECT_FALSE(asked());
    ASSERT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 1; }, 5000));
    // The second sentence is asked for in its turn.
    ASSERT_TRUE(waitFor([&] { return asked(); }, 15000));
    EXPECT_EQ(course->sentenceCheck()->target(), QStringLiteral("I get up at seven o'clock every day."));
    course->toggleSentenceCheck();
    EXPECT_FALSE(course->sentenceCheck()->running());
    EXPECT_FALSE(asked());
}

TEST_F(CourseEndToEnd, ChosenFromTheMenuDuringASentenceTheCheckWaitsAfterThatSentence)
{
    openSampleCourse();
    CLumoHanZiView* view = course->view();
    // The pupil opens the view's menu during the fifth sentence ...
    ASSERT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 4; }, 25000));
    const std::unique_ptr<QMenu> menu(course->createViewMenu(view));
    QAction* check = nullptr;
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("跟读检查"))
            check = a;
    ASSERT_NE(check, nullptr);
    // ... and chooses the check when the sixth has begun.
    ASSERT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 5; }, 5000));
    check->trigger();
    ASSERT_TRUE(course->sentenceCheck() && course->sentenceCheck()->running());
    ASSERT_TRUE(waitFor([&] { return !course->sentenceCheck()->target().isEmpty(); }, 3000));
    EXPECT_EQ(course->sentenceCheck()->target(), QStringLiteral("After school I play football with my friends."));
    // The course goes on from the end of that sentence once it has been said.
    EXPECT_EQ(course->sentenceCheck()->sentenceIndex(), 4);
}

TEST_F(CourseEndToEnd, TheCheckStaysOnWhenTheCourseIsOpenedAgainAndAtTheNextStart)
{
    openSampleCourse();
    course->toggleSentenceCheck();
    ASSERT_TRUE(course->sentenceCheck()->running());
    // The pupil goes back to the catalogue: the check stops with the course out of sight ...
    app.frame()->ribbon()->setActiveCategory(QStringLiteral("语音库"));
    app.frame()->ribbon()->setActiveCategory(QStringLiteral("句法学习"));
    ASSERT_TRUE(waitFor([&] { return !course->sentenceCheck()->running(); }, 3000));
    // ... and opens the course again: it is on again and waits after the first sentence.
    lessons->dialog()->itemClicked(lessons->dialog()->courseRoot()->child(0));
    ASSERT_TRUE(waitFor([&] { return app.state().appMode == ModeNone && course->sentenceCheck()->running(); }, 3000));
    ASSERT_TRUE(waitFor([&] { return !course->sentenceCheck()->target().isEmpty(); }, 10000));
    EXPECT_EQ(course->sentenceCheck()->sentenceIndex(), 0);

    // Kept in the program's settings.
    app.shutDown();
    QFile settings(app.paths().at(PathId::UiSettingsFile));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_EQ(settings.readAll().split('\n').value(7), QByteArray("1"));
    settings.close();
    CLumoHanZiApp again;
    ASSERT_TRUE(again.initialise(program, root.filePath(QStringLiteral("desktop"))));
    ASSERT_TRUE(waitFor([&] { return again.frame()->isVisible() && again.frame()->visiblePane(); }, 10000));
    auto* lessonsAgain = again.feature<LessonsFeature>();
    auto* courseAgain = again.feature<CourseMediaFeature>();
    QTreeWidgetItem* courses = lessonsAgain->dialog()->courseRoot();
    lessonsAgain->dialog()->itemClicked(courses);
    ASSERT_TRUE(waitFor([&] { return courses->childCount() == 1; }, 3000));
    lessonsAgain->dialog()->itemClicked(courses->child(0));
    ASSERT_TRUE(waitFor([&] { return courseAgain->sentenceCheck() && courseAgain->sentenceCheck()->running(); }, 5000));
    ASSERT_TRUE(waitFor([&] { return !courseAgain->sentenceCheck()->target().isEmpty(); }, 10000));
    EXPECT_EQ(courseAgain->sentenceCheck()->target(), QStringLiteral("Good morning! My name is Lily."));
    again.shutDown();
}

TEST_F(CourseEndToEnd, TheEditorTimesTheSentencesAgainstThePlayerAndExportsAnLrc)
{
    const QString medium = courses + QStringLiteral("/示例课件 My Day.wav");
    course->openScriptEditor(medium);
    ASSERT_NE(app.frame()->visiblePane(), nullptr);
    EXPECT_EQ(app.frame()->visiblePane()->objectName(), QStringLiteral("CCreateScriptPane"));
    ScriptEditor* editor = course->scriptEditor();
    ASSERT_EQ(editor->script().size(), 6);
    EXPECT_EQ(editor->script().chinese[0], QStringLiteral("早上好！我叫莉莉。"));
    EXPECT_EQ(course->editorDialog()->list()->rowCount(), 6);

    // The pupil marks each sentence's end as it is heard.
    const std::vector<int> ends{3400, 6850, 9800, 12750, 16500, 19800};
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // The editor's own player: its time, read as the button reads it.
        ASSERT_TRUE(waitFor([&] { return editor->currentLine() == int(i) && editor->position() >= ends[i]; }, 25000)) << i;
        editor->markEnd();
    }
    ASSERT_TRUE(editor->exportLrc());
    const QString lrc = courses + QStringLiteral("/示例课件 My Day.lrc");
    CourseTable table;
    NoNotices none;
    ASSERT_TRUE(LoadSubtitleScript(lrc, table, none));
    ASSERT_EQ(table.count, 6);
    for (int i = 1; i < 6; ++i) {
        EXPECT_GE(table.records[i].starttime, ends[i - 1] - 10) << i;
        EXPECT_LT(table.records[i].starttime, ends[i - 1] + 1000) << i;
    }
    EXPECT_EQ(table.english[5], QStringLiteral("In the evening I read a book before bed."));
    // The next opening of the course takes the new script.
    EXPECT_EQ(FindSubtitleFile(medium), lrc);
}

} // namespace
} // namespace lumo
