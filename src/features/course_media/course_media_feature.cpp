/*
 * Joins the course player, the subtitle view, the script editor and the sentence check to the
 * program's window, menus and commands. The parts come in stages: the central view and an empty
 * editor pane first, then useServices, which builds the course view and the editor on them once
 * the players are known. Whatever lacks its player or widget is not built, and the entry points
 * test for that and do nothing. The sentence check is made at its first start and kept. The
 * setting followCheck remembers that the pupil wants it, which carries it from one course to the
 * next.
 */
#include "course_media_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/lesson_pane.h"
#include "core/mode_switch.h"
#include "core/sentence_display.h"
#include "core/speaker.h"
#include "core/study_result.h"
#include "core/word_lookup.h"
#include "engines/player/media_players.h"
#include "engines/audio_in/microphones.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_lock.h"
#include "features/course_media/ui/create_script_dlg.h"
#include "features/course_media/ui/lumo_hanzi_view.h"
#include "shell/page_command_dispatcher.h"
#include "uikit/rich_text_box.h"

#include <QAction>
#include <QColorDialog>
#include <QInputDialog>
#include <QMenu>
#include <QVBoxLayout>

namespace lumo {

// What the sentence check hears with: the recogniser's files, model builds
// and runs, as reading aloud has them, made at the check's first start.
struct CourseMediaFeature::CheckRecogniser {
    CheckRecogniser(const AppPaths& paths, NoticeSink& notices)
        : dictionary(paths.at(PathId::AsrWordDict)), files(paths, dictionary), builder(files, modelReady),
          runner(paths, notices), lock(paths)
    {
        runner.rememberPupilVoice();
    }
    // The order of these members matters: they are constructed from top to bottom, and the files
    // are handed the dictionary, the builder the files and this flag. Moving one above what it is
    // handed would pass on an object not yet constructed. The flag is also given to the sentence
    // check, and starts true.
    std::atomic<bool> modelReady{true};
    PronunciationDictionary dictionary;
    RecogniserFiles files;
    ModelBuilder builder;
    AsrRunner runner;
    RecogniserLock lock;
};

// The steps PlayLocalCourse takes in the rest of the program. courseView_ is used here without a
// test, because both callers, playLocalCourse and the editor's export handler, return early when
// there is no course view; a new caller must do the same.
class CourseMediaFeature::Steps final : public LocalCourseSteps {
public:
    explicit Steps(CourseMediaFeature& f) : f_(f) {}
    void markPlaying(int index) override
    {
        if (f_.lessons_)
            f_.lessons_->markPlayingCourse(index);
    }
    void showCourseText(const QString& scriptPath) override
    {
        // The check works on the course view's table, so it is stopped before the view turns to
        // another text. followCheck is left alone, which lets followCourse start the check again.
        if (f_.check_)
            f_.check_->stop();
        f_.courseView_->ShowCourseText(scriptPath);
    }
    void hideAllPanes() override
    {
        if (f_.modes_)
            f_.modes_->hideAllPanes();
    }
    void followCourse(int mode) override
    {
        // The view follows the course first; then the check starts at record 0, the beginning of
        // the new text. A start that fails leaves followCheck set, so the next course with
        // subtitles tries again.
        f_.courseView_->follow(mode);
        // The check stays on from one course to the next.
        if (mode == ModeNone && f_.context_.settings.followCheck && f_.courseView_->hasSubtitles())
            f_.startSentenceCheck(0);
    }

private:
    CourseMediaFeature& f_;
};

// Steps merely stores the reference at this point; the course view and the other parts it reaches
// through it come later, in useServices.
CourseMediaFeature::CourseMediaFeature(FeatureContext& context) : context_(context), steps_(std::make_unique<Steps>(*this))
{
}

// The destructor's body runs before the members are destroyed, so editor_ and editorAlignment_,
// which the dialog was given, still exist while it is deleted.
CourseMediaFeature::~CourseMediaFeature()
{
    // The window outlives the features: the editor's dialog goes first, so
    // that nothing it does while going (hiding) reaches the editor.
    delete editorDialog_;
}

int CourseMediaFeature::paneId() const
{
    return pane::Script;
}

QWidget* CourseMediaFeature::createCentralView()
{
    view_ = new CLumoHanZiView;
    view_->setMenuFactory([this](QWidget* parent) { return createViewMenu(parent); });
    // courseView_ does not exist yet when this is set, so the handler looks at it on each click; a
    // click before useServices, or without a player, does nothing.
    view_->setClicked([this](int position) {
        if (courseView_)
            courseView_->clicked(position);
    });
    return view_;
}

QWidget* CourseMediaFeature::createPaneDialog()
{
    // The editor needs the script-editor player, which comes with the services.
    editorPane_ = new QWidget;
    editorPane_->setObjectName(QStringLiteral("CCreateScriptPane"));
    auto* layout = new QVBoxLayout(editorPane_);
    layout->setContentsMargins(0, 0, 0, 0);
    return editorPane_;
}

void CourseMediaFeature::offerServices(ServiceRegistry& services)
{
    // useServices receives the registry as const, so this is where the feature can add itself.
    services.offer<UserCourses>(this);
}

// A service may be absent, so the pointers kept here can be null and are tested where they are
// used. The course view and the editor are built independently: one can exist without the other.
// Both need the widgets from createCentralView and createPaneDialog, which therefore have to be
// called before this.
void CourseMediaFeature::useServices(const ServiceRegistry& services)
{
    lessons_ = services.find<LessonPane>();
    study_ = services.find<StudyRecorder>();
    modes_ = services.find<ModeSwitch>();
    lookUp_ = services.find<WordLookUp>();
    speaker_ = services.find<Speaker>();
    MediaPlayers* players = services.find<MediaPlayers>();
    course_ = players ? &players->course() : nullptr;
    if (course_ && view_) {
        courseView_ = std::make_unique<CourseView>(context_.clock, context_.state, context_.settings, context_.notices,
                                                   *course_, *view_);
        courseView_->setShowLine(showingOn(services.find<SentenceDisplay>()));
        // The sentence check listens only while its course is in sight.
        courseView_->setLeft([this] {
            // Just the listening ends: followCheck keeps its value, unlike when the pupil switches
            // the check off, so the check can resume with the next course.
            if (check_ && check_->running())
                check_->stop();
        });
    }
    if (players && editorPane_) {
        // The editor comes first because the dialog and the alignment are both handed a reference
        // to it.
        editor_ = std::make_unique<ScriptEditor>(context_.clock, context_.notices, players->scriptEditor());
        editorDialog_ = new CCreateScriptDlg(*editor_, editorPane_);
        editorDialog_->setStartFolder(context_.paths.at(PathId::UserCourseFolder));
        editorPane_->layout()->addWidget(editorDialog_);
        editorAlignment_ = std::make_unique<EditorAlignment>(
            context_.clock, context_.notices, *editor_,
            EditorAlignment::Setup{context_.paths.at(PathId::AsrModel), context_.paths.at(PathId::AsrWordDict),
                                   &context_.processes});
        editorAlignment_->setProgressShown([this](const QString& text) { context_.status.setTaskProgress(text); });
        editorDialog_->setAlignment(editorAlignment_.get());
        // The editor is given the address of the view's table, so this has to follow the creation
        // of the course view above.
        if (courseView_)
            editor_->setCourseRows(&courseView_->table());
        // The course open now takes the script just written for it.
        editor_->setExported([this](const QString& media, const QString& lrc) {
            if (!courseView_ || context_.state.mediaPath != media)
                return;
            // The text is shown through steps_ and not by the view directly, so that a running
            // check is stopped first. followCourse is not called on this path, so the check is not
            // started again here.
            context_.state.scriptPath = lrc;
            steps_->showCourseText(lrc);
        });
    }
}

void CourseMediaFeature::initialise()
{
    if (courseView_)
        courseView_->applySettings();
}

void CourseMediaFeature::shutDown()
{
    // Its worker's decoder process ends with it, before the registry ends the rest.
    if (editorAlignment_)
        editorAlignment_->stop();
    // The check was handed the player, so it is stopped before the player is.
    if (check_)
        check_->stop();
    if (course_)
        course_->stop();
}

void CourseMediaFeature::registerPageWords(PageCommandDispatcher& dispatcher)
{
    // The word's argument is ignored: the file to play is taken from courseMedia and
    // courseMediaIndex in the program's state.
    dispatcher.handle(PageWord::PlayLocalFile, [this](const QString&) { playLocalCourse(); });
}

void CourseMediaFeature::playLocalCourse()
{
    // This test also covers the steps, which use courseView_ without one of their own.
    if (!courseView_ || !course_)
        return;
    PlayLocalCourse(context_.state.courseMedia, context_.state.courseMediaIndex,
                    context_.paths.at(PathId::BlankScript), *course_, context_.notices, context_.state, *steps_);
}

QStringList CourseMediaFeature::userCourseFiles() const
{
    return UserCourseFiles(context_.paths.at(PathId::UserCourseFolder));
}

void CourseMediaFeature::openScriptEditor(const QString& mediaPath)
{
    if (!editor_)
        return;
    // Paused and not stopped, so that the course can go on from the same place afterwards.
    if (course_ && course_->isPlaying())
        course_->pause();
    context_.state.appMode = ModeScript;
    if (modes_)
        modes_->showModePane(ModeScript);
    // With an empty path the editor is shown as it stands, and no medium is opened in it.
    if (!mediaPath.isEmpty())
        editor_->openMedium(mediaPath);
}

// Switches the check on at `record`, or off if it is running. A negative record means the sentence
// being played now: 4 starts at record 4, -1 asks SentenceInProgress. This is where the pupil's
// wish is stored: followCheck becomes 0 on switching off, and 1 only after a start that worked.
void CourseMediaFeature::toggleSentenceCheck(int record)
{
    if (!courseView_ || !course_)
        return;
    // Comes before the subtitle test, so that a running check can be switched off whatever the
    // text now holds.
    if (check_ && check_->running()) {
        check_->stop();
        context_.settings.followCheck = 0;
        return;
    }
    if (!courseView_->hasSubtitles()) {
        context_.notices.showNotice(NoticeError, kCheckNeedsText, 5);
        return;
    }
    if (record < 0)
        record = SentenceInProgress(courseView_->table(), course_->time(), courseView_->heardRecord());
    if (startSentenceCheck(record))
        context_.settings.followCheck = 1;
}

// Starts the check at `record`, building it the first time. followCheck is left to the callers,
// because followCourse starts the check by itself and must not change the pupil's choice. False
// means that the check did not start; the parts already built stay for the next try.
bool CourseMediaFeature::startSentenceCheck(int record)
{
    if (!courseView_ || !course_)
        return false;
    // Built in the order of need: the recogniser, then the parts that point into it, then the
    // check that is handed the parts. All three are members because the check goes on using them
    // after this method returns. The course view is made once, in useServices, so its table can
    // serve one course after another.
    if (!check_) {
        recogniser_ = std::make_unique<CheckRecogniser>(context_.paths, context_.notices);
        // The first sentence's model would otherwise wait for it.
        recogniser_->builder.loadDictionary();
        // The microphones are passed as a function and not as a number, so the count is taken when
        // the check asks and not fixed at the first start.
        checkParts_ = std::make_unique<SentenceCheckParts>(SentenceCheckParts{
            context_.notices, context_.status, *course_, courseView_->table(), recogniser_->runner,
            recogniser_->files, recogniser_->builder, recogniser_->modelReady, [] { return microphoneCount(); },
            &recogniser_->lock, [this](int heard) { courseView_->showHeard(heard); }, study_});
        check_ = std::make_unique<SentenceCheck>(context_.clock, *checkParts_);
    }
    if (!check_->start(record))
        return false;
    context_.notices.showNotice(NoticeInformation, kCheckStarted, 5);
    return true;
}

// Commands are added even when there is no course view; their actions then do nothing. The second
// function of an entry works out its state when asked: first whether the command is available,
// then whether it is on.
void CourseMediaFeature::registerCommands(CommandRouter& router)
{
    router.add(command::RepeatSelection, [this] {
        if (courseView_)
            courseView_->repeatSelection();
    }, [this] { return CommandState{courseView_ != nullptr, courseView_ && courseView_->repeating()}; });
    router.add(command::ViewFontSize, [this] { chooseFontSize(); });
    router.add(command::ViewTextColour, [this] { chooseColour(false); });
    router.add(command::ViewBackgroundColour, [this] { chooseColour(true); });
    router.add(command::ViewDefaults, [this] {
        if (courseView_)
            courseView_->restoreDefaults();
    });
    router.add(command::ClickToRead, [this] {
        if (courseView_)
            courseView_->toggleClickToRead();
    }, [this] { return CommandState{courseView_ != nullptr, courseView_ && courseView_->clickToRead()}; });
    // Subtitles are tested in the action as well as in the state, so the command does nothing
    // without them even if it is called while shown as available.
    router.add(command::SkipBlank, [this] {
        if (courseView_ && courseView_->hasSubtitles())
            courseView_->toggleSkipBlank();
    }, [this] {
        return CommandState{courseView_ && courseView_->hasSubtitles(), context_.settings.skipBlank != 0};
    });
}

void CourseMediaFeature::chooseFontSize()
{
    if (!courseView_ || !view_)
        return;
    bool ok = false;
    const QString text = QInputDialog::getText(view_, QStringLiteral("字体大小"), QStringLiteral("字号（磅）："),
                                               QLineEdit::Normal, QString::number(context_.settings.fontSize), &ok);
    // Cancelling leaves the size as it was. The text is handed over as typed; nothing here reads
    // it as a number.
    if (ok)
        courseView_->setFontSize(text);
}

void CourseMediaFeature::chooseColour(bool background)
{
    if (!courseView_ || !view_)
        return;
    const int current = background ? context_.settings.backgroundColour : context_.settings.textColour;
    const QColor chosen = QColorDialog::getColor(colourFromColorref(current), view_,
                                                 background ? QStringLiteral("背景颜色") : QStringLiteral("文字颜色"));
    // A cancelled dialog returns an invalid colour, and the present one is kept.
    if (!chosen.isValid())
        return;
    // The settings keep colours with red in the lowest byte, the reverse of Qt's own RGB value, so
    // the bytes are put together by hand. Red 255, green 128, blue 0 gives 255 + 128 * 256 =
    // 33023.
    const int colorref = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
    if (background)
        courseView_->setBackgroundColour(colorref);
    else
        courseView_->setTextColour(colorref);
}

// Builds a new menu at each call, so that its marks and labels show the present state; without a
// course view there is none. The menu is the context object of the connections, so they end when
// it is deleted.
QMenu* CourseMediaFeature::createViewMenu(QWidget* parent)
{
    if (!courseView_)
        return nullptr;
    auto* menu = new QMenu(parent);
    // Read once and copied into the handlers below, so they act on the words selected when the
    // menu opened, even if the selection changes later. Trimming makes a selection of blanks count
    // as none.
    const QString selection = view_ ? view_->selectedText().trimmed() : QString();
    QAction* play = menu->addAction(course_ && course_->isPlaying() ? QStringLiteral("暂停") : QStringLiteral("播放"));
    play->setEnabled(!context_.state.mediaPath.isEmpty());
    // Asks the player again at the click, since the course may have ended while the menu was open.
    // course_ needs no test: the course view exists only when there is a course player.
    QObject::connect(play, &QAction::triggered, menu, [this] {
        if (course_->isPlaying()) {
            course_->pause();
        } else {
            course_->play();
            // This is the view's own follow and not followCourse, so playing on from the menu does
            // not restart the sentence check.
            courseView_->follow(ModeNone);
        }
    });
    QAction* repeat = menu->addAction(courseView_->repeating() ? QStringLiteral("取消复读")
                                                                : QStringLiteral("复读选择的句子或段落"));
    QObject::connect(repeat, &QAction::triggered, menu, [this] { courseView_->repeatSelection(); });
    QAction* check = menu->addAction(QStringLiteral("跟读检查"));
    check->setCheckable(true);
    // Setting the mark does not emit triggered, so only the pupil's choice reaches
    // toggleSentenceCheck.
    check->setChecked(check_ && check_->running());
    check->setEnabled(courseView_->hasSubtitles());
    // The sentence in progress when the menu opened: the pupil may take a
    // while to choose, and the course plays on meanwhile.
    const int inProgress = SentenceInProgress(courseView_->table(), course_ ? course_->time() : -1,
                                              courseView_->heardRecord());
    QObject::connect(check, &QAction::triggered, menu, [this, inProgress] { toggleSentenceCheck(inProgress); });
    QAction* click = menu->addAction(QStringLiteral("启用点读"));
    click->setCheckable(true);
    click->setChecked(courseView_->clickToRead());
    QObject::connect(click, &QAction::triggered, menu, [this] { courseView_->toggleClickToRead(); });
    QAction* skip = menu->addAction(QStringLiteral("跳过空白"));
    skip->setCheckable(true);
    skip->setChecked(context_.settings.skipBlank != 0);
    skip->setEnabled(courseView_->hasSubtitles());
    QObject::connect(skip, &QAction::triggered, menu, [this] { courseView_->toggleSkipBlank(); });
    menu->addSeparator();
    QObject::connect(menu->addAction(QStringLiteral("字体大小…")), &QAction::triggered, menu,
                     [this] { chooseFontSize(); });
    QObject::connect(menu->addAction(QStringLiteral("文字颜色…")), &QAction::triggered, menu,
                     [this] { chooseColour(false); });
    QObject::connect(menu->addAction(QStringLiteral("背景颜色…")), &QAction::triggered, menu,
                     [this] { chooseColour(true); });
    QObject::connect(menu->addAction(QStringLiteral("默认值")), &QAction::triggered, menu,
                     [this] { courseView_->restoreDefaults(); });
    // Looking up and reading aloud need words to work on, so these two entries appear only with a
    // selection.
    if (!selection.isEmpty()) {
        menu->addSeparator();
        QObject::connect(menu->addAction(QStringLiteral("查字典")), &QAction::triggered, menu, [this, selection] {
            if (lookUp_)
                lookUp_->lookUpWord(selection);
        });
        QObject::connect(menu->addAction(QStringLiteral("朗读")), &QAction::triggered, menu, [this, selection] {
            if (speaker_)
                speaker_->speakSentence(selection);
        });
    }
    return menu;
}

} // namespace lumo
