/*
 * Starts the whole program on temporary folders, with a clock moved by hand and no microphone, and
 * checks how its features work together: start-up notices, panes, playing, dictation, the study
 * record and saved settings. A typical test builds a ProgramFolder, writes the data files it
 * needs, calls initialise and then advances the ManualClock, because panes and notices appear as
 * that clock moves. The SingleInstance tests at the end need only a data folder and do not start
 * the program.
 */
#include "app/lumo_hanzi_app.h"
#include "app/single_instance.h"
#include "app/window_identity.h"
#include "tests/file_size_limit.h"
#include "shell/ui/main_frame.h"
#include "features/dialogue/dialogue_feature.h"
#include "features/voice/voice_feature.h"
#include "features/dictation/dictation_feature.h"
#include "features/lessons/lessons_feature.h"
#include "features/desktop_subtitles/desktop_subtitles_feature.h"
#include "features/catalogue/catalogue_feature.h"
#include "stores/text_library.h"
#include "features/study_record/study_record_feature.h"
#include "features/characters/character_review.h"
#include "features/characters/characters_feature.h"
#include "features/characters/ui/writing_pad.h"
#include "core/command_ids.h"
#include "tests/test_files.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QFontInfo>
#include <QMenu>
#include <QAbstractButton>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QSettings>
#include <QTest>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

#include <cstring>

namespace lumo {
namespace {

// Reports no device and refuses to capture, so the tests run alike on machines with and without a
// microphone.
struct NoMicrophone : SoundInput {
    int deviceCount() const override { return 0; }
    bool startCapture() override { return false; }
    void stopCapture() override {}
    int middleSampleLevel() const override { return 0; }
};

// The program folder sits in a path with a space and Chinese characters.
struct ProgramFolder {
    // QTemporaryDir replaces the XXXXXX with a unique ending and removes the tree when the struct
    // goes. `folder` and `desktop` are built from `root`, so it must stay declared before them.
    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/乐沐 程序-XXXXXX")};
    QString folder = root.filePath(QStringLiteral("bin"));
    QString desktop = root.filePath(QStringLiteral("桌面"));
    ProgramFolder()
    {
        // Points QStandardPaths at test locations instead of the user's own; this holds for the
        // whole process from here on.
        QStandardPaths::setTestModeEnabled(true);
        // No sound server: the voices cannot start.
        qputenv("PULSE_SERVER", "unix:/nonexistent/pulse");
        // Tests write UI.data here with a plain QFile before the program starts, so the folder has
        // to exist by then.
        QDir().mkpath(folder + QStringLiteral("/AppData/UserData"));
        // The launcher is written only into a desktop folder that exists.
        QDir().mkpath(desktop);
    }
};

// Desktops match the window to its entry by the desktop file name and show
// the entry's icon: both are the shipped entry's.
TEST(LumoHanZiApp, DesktopFileNameIsTheShippedEntrysAndTheWindowHasTheIcon)
{
    // Set here because this test builds no ProgramFolder, whose constructor does it for the
    // others.
    QStandardPaths::setTestModeEnabled(true);
    const AppIcon icon = ApplyDesktopIdentity(QCoreApplication::applicationDirPath());
    const QStringList entries =
        QDir(QStringLiteral(LUMO_SOURCE_DIR "/packaging")).entryList({QStringLiteral("*.desktop")}, QDir::Files);
    // With exactly one shipped entry, comparing against the first is enough.
    ASSERT_EQ(entries.size(), 1) << entries.join(' ').toStdString();
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), entries.first());
    EXPECT_FALSE(icon.installed);
    EXPECT_TRUE(icon.file.endsWith(QStringLiteral("/share/icons/hicolor/scalable/apps/org.lumohanzi.LumoHanZi.svg")));
    EXPECT_FALSE(QGuiApplication::windowIcon().isNull());
    EXPECT_FALSE(QGuiApplication::windowIcon().pixmap(48, 48).isNull()); // the SVG is drawn
    QWidget window;
    // A window without an icon of its own takes the application's; equal cache keys mean it is the
    // same icon.
    EXPECT_EQ(window.windowIcon().cacheKey(), QGuiApplication::windowIcon().cacheKey());
}

TEST(LumoHanZiApp, TheStatusBarCountsTheReviewsDueAndADamagedRecordIsNamed)
{
    ProgramFolder program;
    const QString record = program.folder + QStringLiteral("/AppData/UserData/StudyRecord.db");
    {
        // The store lives in its own block so that it is closed before the program opens the same
        // file.
        StudyStore store;
        ASSERT_EQ(store.open(record), StudyStoreState::Ready);
        for (const char* line : {"Hello there.", "How are you?", "Fine, thanks."}) {
            StudyResult missed;
            missed.item = {StudyKind::Line, QString::fromUtf8(line), QStringLiteral("对话训练")};
            // Two lines score 20 and one 95, so the status bar should count 2 reviews, not 3.
            missed.score = std::strcmp(line, "Fine, thanks.") == 0 ? 95 : 20; // a pass is not for review
            // Dated yesterday, so that the missed lines are due for review today.
            missed.at = QDateTime::currentDateTime().addDays(-1);
            ASSERT_TRUE(store.record(missed));
        }
    }
    {
        // This first run ends with its block, before the record's file is read, removed and
        // written again below.
        ManualClock clock;
        NoMicrophone mic;
        CLumoHanZiApp app(&clock, &mic);
        ASSERT_TRUE(app.initialise(program.folder, program.desktop));
        clock.advance(1400);
        EXPECT_EQ(app.frame()->statusBarWidget()->reviewText(), QStringLiteral("今天有2项需要复习"));
    }
    // Cut short, the record is named once the start-up's notices have passed, and left alone.
    QFile file(record);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Keeps at most the first 3000 bytes, which leaves a file that is there but cannot be read as
    // a record.
    const QByteArray cut = file.read(3000);
    file.close();
    ASSERT_TRUE(QFile::remove(record));
    writeTestFile(record, cut);
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp app(&clock, &mic);
    ASSERT_TRUE(app.initialise(program.folder, program.desktop));
    clock.advance(kStudyStartNoticeDelayMs + 2500); // from the start of the panes
    EXPECT_TRUE(app.frame()->noticeBar()->text().startsWith(QStringLiteral("学习记录无法读取")))
        << app.frame()->noticeBar()->text().toStdString();
    // An unreadable record gives no count at all, rather than a count of zero.
    EXPECT_EQ(app.frame()->statusBarWidget()->reviewText(), QString());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The damaged file must stay byte for byte as it was; replacing it with a new empty record
    // would lose whatever could still be recovered.
    EXPECT_EQ(file.readAll(), cut);
}

// "练习" of 学习记录 reaches the other features: a word goes to reading aloud
// with the line of its last ✗ (there is no microphone here, so it stops
// there), a character to the writing pad with the built stroke store.
TEST(LumoHanZiApp, PractiseInTheProgressWindowReadsTheLineOrOpensThePad)
{
    ProgramFolder program;
    QDir().mkpath(program.folder + QStringLiteral("/AppData/Common"));
    // The temporary program folder has no stroke store, so the built one is linked in; the test
    // needs the build to have made it.
    ASSERT_TRUE(QFile::link(QCoreApplication::applicationDirPath() + QStringLiteral("/AppData/Common/SWF.data"),
                            program.folder + QStringLiteral("/AppData/Common/SWF.data")));
    {
        StudyStore store;
        ASSERT_EQ(store.open(program.folder + QStringLiteral("/AppData/UserData/StudyRecord.db")), StudyStoreState::Ready);
        // Both lines miss "Lily", and the one recorded later, "Where is Lily?", is the line
        // expected in the script box below.
        for (const char* line : {"Good morning, Lily.", "Where is Lily?"}) {
            StudyResult r;
            r.item = {StudyKind::Line, QString::fromUtf8(line), QStringLiteral("对话训练")};
            r.score = 40;
            r.words = {{QStringLiteral("Lily"), StudyWordMark::Missed}};
            ASSERT_TRUE(store.record(r));
        }
        // 学 missed twice, first in the list; a sign the stroke store does not hold, once.
        for (const char* character : {"学", "学", "☃"})
            ASSERT_TRUE(store.record({{StudyKind::Character, QString::fromUtf8(character), QStringLiteral("写字板")}, {}, {}, 2}));
    }
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp app(&clock, &mic);
    ASSERT_TRUE(app.initialise(program.folder, program.desktop));
    clock.advance(1400); // the start-up's steps
    clock.advance(5000);
    CMainFrame* frame = app.frame();
    frame->runCommand(command::StudyProgress);
    ProgressWindow* window = app.feature<StudyRecordFeature>()->progressWindow();
    ASSERT_NE(window, nullptr);
    ProgressView* view = window->view();
    using List = ProgressView::MissedList;

    // The view gives the button's place as a rectangle, not a widget, so the click goes to the
    // view at the centre of that rectangle.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Words, 0).center());
    EXPECT_EQ(app.state().appMode, ModeDialogue);
    EXPECT_EQ(frame->ribbon()->activeCategory(), QStringLiteral("对话训练"));
    EXPECT_EQ(app.feature<DialogueFeature>()->dialog()->scriptBox()->text(), QStringLiteral("Where is Lily?"));

    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Characters, 0).center());
    EXPECT_EQ(app.state().appMode, ModeCharacters);
    EXPECT_EQ(frame->ribbon()->activeCategory(), QStringLiteral("汉字学习"));
    // Held by reference, so the checks after the next click see the pad's state at that time.
    const WritingPractice& pad = app.feature<CharactersFeature>()->pad()->practice();
    ASSERT_TRUE(pad.active());
    EXPECT_EQ(pad.strokes()->character, QStringLiteral("学"));

    // Row 1 is the sign without strokes: the program must say so and leave 学 on the pad.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Characters, 1).center());
    clock.advance(1000); // the notice bar shows what it was told
    EXPECT_EQ(frame->noticeBar()->text(), noStrokesNotice(QStringLiteral("☃")));
    EXPECT_EQ(pad.strokes()->character, QStringLiteral("学")) << "the pad keeps its character";
}

TEST(LumoHanZiApp, StartsUpToTheSentenceLearningPaneAndSavesSettingsOnClose)
{
    ProgramFolder program;
    {
        QFile ui(program.folder + QStringLiteral("/AppData/UserData/UI.data"));
        ASSERT_TRUE(ui.open(QIODevice::WriteOnly));
        // The fifth line, 120, is the volume that the settings and the status bar are expected to
        // show.
        ui.write("8\n1\n2\n0\n120\n0\n1\n");
    }
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp app(&clock, &mic);
    ASSERT_TRUE(app.initialise(program.folder, program.desktop));
    CMainFrame* frame = app.frame();
    // The settings are read within initialise, before the clock has moved at all.
    EXPECT_EQ(app.settings().volume, 120);
    EXPECT_EQ(app.paths().at(PathId::UiSettingsFile), program.folder + QStringLiteral("/AppData/UserData/UI.data"));

    // Interface text in the interface face, not whatever fallback finds.
    EXPECT_EQ(QFontInfo(frame->ribbon()->font()).family(), QStringLiteral("Noto Sans CJK SC"));
    EXPECT_EQ(QFontInfo(frame->ribbon()->tabBar()->font()).family(), QStringLiteral("Noto Sans CJK SC"));
    // Qt's own menu texts in Chinese ("复制" in the edit menus).
    EXPECT_NE(QCoreApplication::translate("QWidgetTextControl", "&Copy"), QStringLiteral("&Copy"));

    // The window, its first pane and the first notice are checked only after this step.
    clock.advance(1400);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->statusBarWidget()->isVisible());
    EXPECT_EQ(frame->statusBarWidget()->volume(), 120);
    ASSERT_NE(frame->visiblePane(), nullptr);
    EXPECT_EQ(frame->visiblePane()->objectName(), QStringLiteral("CTestPane"));
    EXPECT_EQ(frame->ribbon()->activeCategory(), QStringLiteral("句法学习"));
    EXPECT_TRUE(frame->noticeBar()->isVisible());
    EXPECT_EQ(frame->noticeBar()->text(), QStringLiteral("软件启动完成。"));
    QFile launcher(program.desktop + QStringLiteral("/乐沐英语口语学习软件.desktop"));
    ASSERT_TRUE(launcher.open(QIODevice::ReadOnly));
    // The program's icon: the build's copy beside bin/ (no icon is installed in test mode).
    EXPECT_TRUE(QString::fromUtf8(launcher.readAll())
                    .contains(QStringLiteral("\nIcon=") +
                              QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/icons/hicolor/scalable/apps/org.lumohanzi.LumoHanZi.svg")) +
                              QStringLiteral("\n")));

    // Why the voices are silent stays in the status bar and the voice pane.
    EXPECT_FALSE(app.state().voiceEngineReady);
    // ProgramFolder points PULSE_SERVER at a socket that does not exist, which is why the voice
    // engine is not ready here.
    EXPECT_EQ(frame->statusBarWidget()->voiceProblem(), kVoicesSilentNote);
    EXPECT_EQ(app.feature<VoiceFeature>()->dialog()->paneText(), kVoicesSilentNote);

    // At 6400 ms in all, the microphone notice has taken the place of the one about start-up. The
    // voice problem must outlast that change, so it is checked again.
    clock.advance(5000);
    EXPECT_EQ(frame->noticeBar()->text(), QStringLiteral("请插入话筒，否则软件无法正常运行。"));
    EXPECT_EQ(frame->statusBarWidget()->voiceProblem(), kVoicesSilentNote);

    // "播放" reads the lesson text; leaving "句法学习" stops it
    app.feature<LessonsFeature>()->dialog()->textArea()->setText(QStringLiteral("Hello there.\nHow are you?"));
    // The ribbon button is checked along with the state, as it must show that playing goes on.
    frame->runCommand(32933);
    EXPECT_TRUE(app.state().playing);
    EXPECT_TRUE(frame->ribbon()->button(32933)->isChecked());
    clock.advance(500);

    // the desktop subtitles show the sentence being played, with a check on their button
    frame->runCommand(32832);
    EXPECT_TRUE(frame->ribbon()->button(32832)->isChecked());
    auto* lyrics = app.feature<DesktopSubtitlesFeature>()->window();
    EXPECT_TRUE(lyrics->isVisible());
    // With the 500 ms above, 3000 ms have passed since playing began, enough to move from the
    // first line to the second.
    clock.advance(2500); // the next sentence
    EXPECT_EQ(lyrics->text(), QStringLiteral("How are you?\n"));
    // The same command turns the subtitles off again. The window is hidden and not deleted, so
    // `lyrics` can still be asked.
    frame->runCommand(32832);
    EXPECT_FALSE(lyrics->isVisible());

    // the learner switches category through the ribbon
    frame->ribbon()->setActiveCategory(QStringLiteral("语音库"));
    // No stop command was given: the change of category alone ends the playing.
    EXPECT_FALSE(app.state().playing);
    EXPECT_EQ(app.state().appMode, ModeVoice);
    EXPECT_EQ(frame->visiblePane()->objectName(), QStringLiteral("CHanZiVoicePane"));
    // Dictation from the controls on the voice pane, reading its text box
    DictationFeature* dictation = app.feature<DictationFeature>();
    CHanZiVoiceDlg* voicePane = app.feature<VoiceFeature>()->dialog();
    ASSERT_NE(dictation->bar(), nullptr);
    // The dictation bar belongs to another feature but sits inside the voice pane, and it works on
    // that pane's text box.
    EXPECT_EQ(dictation->bar()->parentWidget(), voicePane);
    voicePane->setPaneText(QStringLiteral("Good morning.\nSee you."));
    dictation->bar()->refresh(); // as its update timer does: enabled in "语音库"
    EXPECT_TRUE(dictation->bar()->button(32774)->isEnabled());
    // One button both starts and stops dictation; its check and its text follow the running state.
    dictation->bar()->button(32774)->click();
    ASSERT_TRUE(dictation->dictation()->running());
    EXPECT_TRUE(dictation->bar()->button(32774)->isChecked());
    EXPECT_EQ(dictation->bar()->button(32774)->text(), QStringLiteral("停止听写"));
    // The text is locked while it is being dictated and must be editable again after the stop, as
    // checked below.
    EXPECT_TRUE(voicePane->textBox()->isReadOnly());
    clock.advance(2000); // no voice here: the first line is read at once
    // The line being read is marked by the box's selection; trimmed() drops any line end selected
    // with it.
    EXPECT_EQ(voicePane->textBox()->textCursor().selectedText().trimmed(), QStringLiteral("Good morning."));
    dictation->bar()->button(32774)->click();
    EXPECT_FALSE(dictation->dictation()->running());
    EXPECT_FALSE(voicePane->textBox()->isReadOnly());

    frame->ribbon()->setActiveCategory(QStringLiteral("配置"));
    // "配置" brings no pane of its own, so the voice pane stays in view.
    EXPECT_EQ(frame->visiblePane()->objectName(), QStringLiteral("CHanZiVoicePane"));

    // "朗读" of the dialogue pane's menu has a voice behind it
    CHanZiTieDlg* dialogue = app.feature<DialogueFeature>()->dialog();
    ASSERT_NE(dialogue, nullptr);
    RichTextBox* script = dialogue->scriptBox();
    script->setText(QStringLiteral("Hello there."));
    script->selectAll();
    // The caller owns the menu. Declared after `app`, it is deleted before the program is taken
    // down.
    std::unique_ptr<QMenu> menu(dialogue->contextMenuFor(script));
    ASSERT_TRUE(menu);
    // An entry without a handler shows disabled, so an enabled one proves that the dialogue pane
    // was given a way to speak.
    EXPECT_TRUE(menu->actions().last()->isEnabled());

    // A chosen look is kept at once, not only at a clean exit.
    frame->runCommand(218);
    EXPECT_EQ(QSettings(QStringLiteral("LumoHanZi"), QStringLiteral("LumoHanZi")).value(QStringLiteral("ApplicationLook")).toInt(),
              218);
    // The look is kept in QSettings and not in the temporary program folder, so 218 would
    // otherwise remain for the next start.
    frame->runCommand(216);

    frame->statusBarWidget()->setVolume(75);
    frame->runCommand(32844);
    // Closing the frame writes UI.data; the check reads the file into a fresh UiSettings and so
    // sees what is on the disk, not what the program holds in memory.
    frame->close();
    UiSettings saved;
    ASSERT_TRUE(saved.read(program.folder + QStringLiteral("/AppData/UserData/UI.data")));
    EXPECT_EQ(saved.fontSize, 30);
    EXPECT_EQ(saved.volume, 75);
}

// Every file and folder under `folder` with its size and time.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    // Hidden entries are included, so a stray dot file would show up as well. The time in
    // milliseconds reveals a file rewritten with the same size.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out << f.filePath() + QLatin1Char(' ') + QString::number(f.size()) + QLatin1Char(' ')
                   + QString::number(f.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, and two snapshots can be compared only when sorted alike.
    out.sort();
    return out;
}

TEST(LumoHanZiApp, APupilsLibraryAndSettingsLiveInThePupilsFolderNotTheProgramsData)
{
    ProgramFolder program;
    QDir().mkpath(program.folder + QStringLiteral("/AppData/Common"));
    QDir().mkpath(program.folder + QStringLiteral("/用户课件"));
    {
        QFile course(program.folder + QStringLiteral("/用户课件/sample.srt"));
        ASSERT_TRUE(course.open(QIODevice::WriteOnly));
        course.write("1\n00:00:01,000 --> 00:00:02,000\nHello.\n");
    }
    // Taken after the test has laid out its own files, so any later difference comes from the
    // program.
    const QStringList before = snapshot(program.folder);
    // Separate roots for the program's data, the pupil's files and the cache; the last two lie
    // outside program.folder, so the snapshot does not cover them.
    const AppRoots roots{program.folder, program.root.filePath(QStringLiteral("home/.local/share/LumoHanZi")),
                         program.root.filePath(QStringLiteral("home/.cache/LumoHanZi"))};
    // Declared outside the block because the second run looks the text up by it.
    QString key;
    {
        ManualClock clock;
        NoMicrophone mic;
        CLumoHanZiApp app(&clock, &mic);
        ASSERT_TRUE(app.initialise(roots, program.desktop));
        clock.advance(1400);
        CMainPlaylistDlg* catalogue = app.feature<CatalogueFeature>()->dialog();
        catalogue->titleBox()->setText(QStringLiteral("我的课文"));
        catalogue->textArea()->setText(QStringLiteral("A: Good morning.\n早上好。"));
        catalogue->SaveToLibrary();
        // The key is read back from the title box after saving, rather than taken to be the title
        // typed in.
        key = catalogue->titleBox()->text();
        EXPECT_FALSE(key.isEmpty());
        app.frame()->close();
    }
    // Compared after the first run has been destroyed, so anything written while it closed counts
    // too.
    EXPECT_EQ(snapshot(program.folder), before) << "nothing is written into the program's data";
    // Worked out afresh from the same roots, which shows where the files belong without asking the
    // running program.
    const AppPaths paths(roots);
    EXPECT_TRUE(QFileInfo::exists(paths.at(PathId::UiSettingsFile)));
    EXPECT_TRUE(paths.at(PathId::UserTxtStore).startsWith(roots.pupil));
    EXPECT_TRUE(QFileInfo::exists(paths.at(PathId::UserCourseFolder) + QStringLiteral("sample.srt")))
        << "the sample course is the pupil's to add to";

    // Started again: the text is there.
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp again(&clock, &mic);
    ASSERT_TRUE(again.initialise(roots, program.desktop));
    // A separate library on the same three stores reads the text from the disk, so nothing the
    // first run held in memory can make this pass.
    TextLibrary library(again.paths().at(PathId::MainTextStore), again.paths().at(PathId::UserTxtStore),
                        again.paths().at(PathId::TempTopicStore));
    EXPECT_TRUE(library.LoadText(key).contains(QStringLiteral("Good morning."))) << key.toStdString();
    again.frame()->close();
}

TEST(LumoHanZiApp, SettingsThatCannotBeSavedAtExitKeepTheOldFileAndTheProgramSaysSo)
{
    ProgramFolder program;
    const QString uiData = program.folder + QStringLiteral("/AppData/UserData/UI.data");
    {
        QFile ui(uiData);
        ASSERT_TRUE(ui.open(QIODevice::WriteOnly));
        ui.write("8\n1\n2\n0\n120\n0\n1\n");
    }
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp app(&clock, &mic);
    QStringList told;
    // Collects what the program says at exit, so that the number of messages and their words can
    // be checked.
    app.setExitProblemHandler([&](const QString& message) { told << message; });
    ASSERT_TRUE(app.initialise(program.folder, program.desktop));
    // Differs from the 120 on the disk, so the last check can tell the old file from a new one.
    app.settings().volume = 60;
    {
        // The file written above has 16 bytes, so a save of that size cannot finish within 4. The
        // limit ends with this block, before the checks.
        const FileSizeLimit fullDisk(4);
        app.frame()->close();
    }
    // One failed save is told once, with both the reason and the file's path.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("磁盘空间不足"))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(uiData)) << told[0].toStdString();
    UiSettings kept;
    ASSERT_TRUE(kept.read(uiData));
    // Still 120 and not 60: the failed save neither emptied the old file nor wrote over part of
    // it.
    EXPECT_EQ(kept.volume, 120);
}

} // namespace
} // namespace lumo

namespace lumo {
namespace {

// A problem can be found before there is a window to show it, so it is handed over before
// initialise and held back until the start-up notices are done.
TEST(LumoHanZiApp, AProblemFoundBeforeTheWindowIsToldOnceTheStartUpNoticesHavePassed)
{
    ProgramFolder program;
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp app(&clock, &mic);
    const QString problem = QStringLiteral("磁盘已满：无法写入数据文件夹 /x。本次的更改无法保存。");
    app.addStartNotice(problem);
    ASSERT_TRUE(app.initialise(program.folder, program.desktop));
    // Stops 100 ms short of the delay; the next step of 200 ms ends 100 ms past it, so the notice
    // must appear between the two.
    clock.advance(CLumoHanZiApp::kStartNoticeDelayMs - 100);
    EXPECT_NE(app.frame()->noticeBar()->text(), problem);
    clock.advance(200);
    EXPECT_EQ(app.frame()->noticeBar()->text(), problem);
}

// The data folder is what tells one running program from another, so two objects in one process
// can play both starts.
TEST(SingleInstance, ASecondStartOnTheSameDataFolderShowsTheFirstInstead)
{
    QTemporaryDir dir;
    SingleInstance first(dir.filePath(QStringLiteral("UserData")));
    int shown = 0;
    // Set before the claim, so a request to show finds the handler in place as soon as this
    // instance is the first.
    first.setShowHandler([&] { ++shown; });
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);

    SingleInstance second(dir.filePath(QStringLiteral("UserData")));
    EXPECT_EQ(second.claim(), SingleInstance::Claim::OtherRuns);
    EXPECT_TRUE(second.askFirstToShow());
    // The first instance lives in this same thread, so events must go on being handled for the
    // request to reach it; qWaitFor does that for up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }, 5000));

    // Another data folder is another program.
    QTemporaryDir other;
    // `first` still holds its claim here, so this shows that the two folders do not get in each
    // other's way.
    SingleInstance elsewhere(other.filePath(QStringLiteral("UserData")));
    EXPECT_EQ(elsewhere.claim(), SingleInstance::Claim::First);
}

TEST(SingleInstance, AFolderThatCannotBeWrittenIsNotTakenForAnotherProgram)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("UserData"));
    {
        // As on a full disk: not a byte can be written.
        FileSizeLimit full(0);
        // Declared after the limit and so destroyed before it is lifted: this instance never gets
        // to write anything.
        SingleInstance instance(folder);
        // Must differ from OtherRuns, or a full disk would look like a program already running and
        // the pupil would wait for a window that never comes.
        EXPECT_EQ(instance.claim(), SingleInstance::Claim::CannotWrite);
        EXPECT_TRUE(instance.problem().contains(QDir(folder).absolutePath())) << instance.problem().toStdString();
    }
    // The failed claim must leave nothing behind that blocks the folder: once writing works, the
    // next start is the first.
    SingleInstance later(folder);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::First);
}

} // namespace
} // namespace lumo
