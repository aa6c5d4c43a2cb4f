// A pupil with a course of the course folder, the whole program real: the
// catalogue's "用户课件", libVLC playing into a private PulseAudio server,
// the text following, a passage repeated, each sentence said after the
// course at the microphone and heard by the recogniser as reading aloud
// hears a line, and the subtitle editor timing the course against the real
// player.

#include "app/lumo_hanzi_app.h"
#include "core/command_ids.h"
#include "features/course_media/course_media_feature.h"
#include "features/course_media/course_view.h"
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
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <chrono>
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

TEST_F(CourseEndToEnd, AFileThatIsNoMediumTellsThePupilItCannotBePlayed)
{
    const QString name = QStringLiteral("坏了的课件.mp3");
    QFile bad(courses + QLatin1Char('/') + name);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    for (int i = 0; i < 200; ++i)
        bad.write("This is a page of notes, no sound at all.\n");
    bad.close();
    QTreeWidgetItem* root = lessons->dialog()->courseRoot();
    ASSERT_NE(root, nullptr);
    lessons->dialog()->itemClicked(root);
    ASSERT_TRUE(waitFor([&] { return root->childCount() == 2; }, 3000));
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == name)
            item = root->child(i);
    ASSERT_NE(item, nullptr);
    lessons->dialog()->itemClicked(item);
    // libVLC gives the file up; the pupil is told instead of hearing nothing.
    EXPECT_TRUE(waitFor([&] { return noticeIs(kCannotPlayMedium.arg(name)); }, 5000)) << notice().toStdString();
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

TEST_F(CourseEndToEnd, AfterTheCourseHasEndedPlayInTheTextMenuPlaysItAgain)
{
    openSampleCourse();
    MediaPlayer* player = course->coursePlayer();
    ASSERT_TRUE(waitFor([&] { return player->isPlaying() && player->length() > 0; }, 5000));
    player->setTime(player->length() - 500);
    ASSERT_TRUE(waitFor([&] { return player->state() == MediaEnded; }, 5000));

    const std::unique_ptr<QMenu> menu(course->createViewMenu(app.frame()));
    ASSERT_NE(menu, nullptr);
    QAction* play = menu->actions().value(0);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->text(), QStringLiteral("播放"));
    ASSERT_TRUE(play->isEnabled());
    play->trigger();
    // From its beginning, the text following: the first sentence is 0.9 to 3.4 s.
    EXPECT_TRUE(waitFor([&] { return player->isPlaying() && player->time() >= 0 && player->time() < 3000; }, 5000))
        << player->state() << ' ' << player->time();
    EXPECT_TRUE(waitFor([&] { return course->courseView()->heardRecord() == 0; }, 5000));
}

TEST_F(CourseEndToEnd, TheEditorMarksTheMediumsTimeWhenAButtonIsPressedAndTheCourseTakesTheExport)
{
    openSampleCourse();
    const QString medium = courses + QStringLiteral("/示例课件 My Day.wav");
    course->openScriptEditor(medium);
    ASSERT_NE(app.frame()->visiblePane(), nullptr);
    EXPECT_EQ(app.frame()->visiblePane()->objectName(), QStringLiteral("CCreateScriptPane"));
    ScriptEditor* editor = course->scriptEditor();
    CCreateScriptDlg* dialog = course->editorDialog();
    ASSERT_EQ(editor->script().size(), 6);
    EXPECT_EQ(editor->script().chinese[0], QStringLiteral("早上好！我叫莉莉。"));
    QTableWidget* list = dialog->list();
    ASSERT_EQ(list->rowCount(), 6);
    ASSERT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->horizontalHeaderItem(1)->text(), QStringLiteral("开始"));
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral("结束"));
    EXPECT_EQ(list->item(0, 3)->text(), QStringLiteral("Good morning! My name is Lily."));
    EXPECT_TRUE(list->item(0, 1)->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return editor->position() > 1000; }, 10000));
    EXPECT_TRUE(dialog->clockLabel()->text().startsWith(QStringLiteral("播放中 00:0"))) << dialog->clockLabel()->text().toStdString();

    // The teacher presses the buttons at moments that fall anywhere between
    // the player's own reports (every 250 to 300 ms): each mark is the
    // medium's time then, so marks lie apart as far as the presses.
    using Clock = std::chrono::steady_clock;
    const auto press = [&](int id) {
        const Clock::time_point at = Clock::now();
        dialog->button(id)->click();
        return at;
    };
    const auto waitMs = [&](int ms) {
        const Clock::time_point until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    };
    std::vector<Clock::time_point> pressed{press(1036)};
    std::vector<qint32> marks{editor->script().starts[0]};
    EXPECT_EQ(list->item(0, 1)->text(), EditorTimeText(marks[0]));
    for (const int gap : {1130, 370, 610, 290}) {
        waitMs(gap);
        const int line = editor->currentLine();
        pressed.push_back(press(1037));
        marks.push_back(editor->script().ends[static_cast<std::size_t>(line)]);
        // The list shows the end at once, and the next sentence's start.
        EXPECT_EQ(list->item(line, 2)->text(), EditorTimeText(marks.back()));
        EXPECT_EQ(list->item(line + 1, 1)->text(), EditorTimeText(marks.back()));
    }
    for (std::size_t k = 1; k < marks.size(); ++k) {
        const auto apart = std::chrono::duration_cast<std::chrono::milliseconds>(pressed[k] - pressed[0]).count();
        EXPECT_NEAR(marks[k] - marks[0], apart, 30) << k;
        std::printf("[e2e] mark %zu: %d ms after the first, pressed %lld ms after it\n", k, marks[k] - marks[0],
                    static_cast<long long>(apart));
    }
    EXPECT_TRUE(list->item(5, 1)->text().isEmpty());

    dialog->button(1035)->click();
    const QString exported = QStringLiteral("字幕已导出到 示例课件 My Day.lrc，课件从现在起按这个文件播放，不再用 示例课件 My Day.srt。"
                                            "还有1句没有标记时间，课件不显示这些句子。");
    EXPECT_TRUE(waitFor([&] { return noticeIs(exported); }, 1000)) << notice().toStdString();
    const QString lrc = courses + QStringLiteral("/示例课件 My Day.lrc");
    QFile file(lrc);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 12);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[2 * i], LrcTimeTag(marks[static_cast<std::size_t>(i)]) + editor->script().english[i]) << i;
    // The sentence never marked has no time.
    EXPECT_EQ(lines[10], QStringLiteral("In the evening I read a book before bed."));

    // The course open before plays from the new file now, as its next opening will.
    EXPECT_EQ(app.state().scriptPath, lrc);
    EXPECT_EQ(FindSubtitleFile(medium), lrc);
    const CourseTable& table = course->courseView()->table();
    ASSERT_EQ(table.count, 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(table.records[static_cast<std::size_t>(i)].starttime, marks[static_cast<std::size_t>(i)] / 10 * 10) << i;
    EXPECT_EQ(course->view()->document()->blockCount(), 5);
}

} // namespace
} // namespace lumo
