#include "lumo_hanzi_app.h"

#include "app/desktop_launcher.h"
#include "app/exit_cleanup.h"
#include "frame/main_frame.h"
#include "speech/voice_feature.h"
#include "frame/main_playlist_dlg.h"
#include "playback/test_dlg.h"
#include "practice/han_zi_tie_dlg.h"
#include "uikit/pane_style.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QNetworkInformation>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTextStream>

// The resources live in a static library: they are registered by hand.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace lumo {

namespace {
QSettings profile()
{
    return QSettings(QStringLiteral("LumoHanZi"), QStringLiteral("LumoHanZi"));
}
} // namespace

CLumoHanZiApp::CLumoHanZiApp(TimerClock* clock, SoundInput* soundInput)
    : ownClock_(clock ? nullptr : std::make_unique<QtTimerClock>()), clock_(clock ? *clock : *ownClock_),
      ownInput_(soundInput ? nullptr : std::make_unique<QtSoundInput>()),
      input_(soundInput ? soundInput : ownInput_.get())
{
}

CLumoHanZiApp::~CLumoHanZiApp()
{
    // Activities go before the clock and the window they use.
    voice_.reset();
    startup_.reset();
    dispatcher_.reset();
    frameCommands_.reset();
    notices_.reset();
    frame_.reset();
}

bool CLumoHanZiApp::initialise(const QString& programFolder, const QString& desktopFolder)
{
    initResources();
    QFile ribbonFile(QStringLiteral(":/ribbon.xml"));
    if (!ribbonFile.open(QIODevice::ReadOnly))
        return false;
    QString error;
    const auto ribbon = parseRibbonDefinition(ribbonFile.readAll(), &error);
    if (!ribbon) {
        QTextStream(stderr) << "ribbon definition: " << error << '\n';
        return false;
    }
    desktopFolder_ = desktopFolder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                             : desktopFolder;

    frame_ = std::make_unique<CMainFrame>(*ribbon, router_, programFolder);
    notices_ = std::make_unique<NoticeBoard>(clock_, *frame_->noticeBar());
    frameCommands_ = std::make_unique<FrameCommands>(state_, settings_, *notices_, *frame_,
                                                     programFolder + QStringLiteral("/Help.pdf"));
    frameCommands_->registerWith(router_);
    router_.add(command::About, [this] { frame_->showAbout(); });
    frameCommands_->setLook(profile().value(QStringLiteral("ApplicationLook"), command::LookDefault).toInt());
    frame_->setCategoryHandler([this](const QString& name) { frameCommands_->categoryChanged(name); });
    frame_->setCloseHandler([this] {
        shutDown();
        QCoreApplication::quit();
    });
    createPanes(programFolder);
    dispatcher_ = std::make_unique<PageCommandDispatcher>(clock_, state_, *this);
    startup_ = std::make_unique<StartupSequence>(clock_, state_, settings_, *notices_, *this, *input_);

    initAppData(programFolder);
    voice_ = std::make_unique<VoiceFeature>(clock_, state_, settings_, *notices_, router_, paths_, frame_->ribbon(),
                                            frame_->pane(610), frame_.get());
    // "朗读" in the text panes' menus reads the selection with the current voice.
    const auto speak = [this](const QString& text) { voice_->speaker().speakSentence(text); };
    dialogueDlg_->setSpeakSentence(speak);
    lessonDlg_->setSpeakSentence(speak);
    frame_->refreshCommandStates();
    return true;
}

void CLumoHanZiApp::createPanes(const QString& programFolder)
{
    const AppPaths paths(programFolder);
    catalogueLibrary_ = std::make_unique<TextLibrary>(paths.at(PathId::MainTextStore), paths.at(PathId::UserTxtStore),
                                                      paths.at(PathId::TempTopicStore));
    dialogueDlg_ = new CHanZiTieDlg;
    frame_->pane(604)->setDialog(dialogueDlg_);
    lessonDlg_ = new CTestDlg(clock_, state_, paths.at(PathId::SelectedTxtStore));
    frame_->pane(607)->setDialog(lessonDlg_);
    catalogueDlg_ = new CMainPlaylistDlg(clock_, state_, *notices_, *catalogueLibrary_);
    frame_->pane(611)->setDialog(catalogueDlg_);
    lessonDlg_->setScriptBox(dialogueDlg_->scriptBox());
    catalogueDlg_->setFollowers(lessonDlg_->textArea(), dialogueDlg_->scriptBox());

    qtPicker_ = std::make_unique<QtTextFilePicker>(frame_.get());
    if (!picker_)
        picker_ = qtPicker_.get();
    textCommands_ = std::make_unique<TextCommands>(
        state_, *notices_, *clipboard_, *picker_,
        TextAreas{lessonDlg_->textArea(), catalogueDlg_->textArea(), dialogueDlg_->scriptBox()}, programFolder);
    textCommands_->registerWith(router_);
    router_.add(32928, [this] { catalogueDlg_->SaveToLibrary(); });
}

void CLumoHanZiApp::setClipboard(Clipboard* clipboard, TextFilePicker* picker)
{
    clipboard_ = clipboard;
    picker_ = picker;
}

void CLumoHanZiApp::initAppData(const QString& programFolder)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenWidth_ = screen->geometry().width();
        screenHeight_ = screen->geometry().height();
    }
    scaleX_ = screenWidth_ / 1920.0;
    scaleY_ = screenHeight_ / 1080.0;
    paths_ = AppPaths(programFolder);
    state_.appIdle = 1;
    installPinyinFont();
    settings_.read(paths_.at(PathId::UiSettingsFile));
    dispatcher_->start();
    startup_->start();
    notices_->start();
}

void CLumoHanZiApp::installPinyinFont()
{
    const int id = QFontDatabase::addApplicationFont(paths_.at(PathId::PinyinFont));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    // Without the file the font system substitutes a face of its own.
    pinyinFamily_ = families.isEmpty() ? QStringLiteral("汉语拼音") : families.first();
    pinyinFont_ = QFont(pinyinFamily_);
    pinyinFont_.setPixelSize(16);
}

void CLumoHanZiApp::showMaximised()
{
    // Without a window manager "maximised" means nothing: fill the screen by hand.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        frame_->setGeometry(screen->availableGeometry());
    frame_->showMaximized();
}

void CLumoHanZiApp::hideMessageBar()
{
    frame_->noticeBar()->hideNotice();
}

void CLumoHanZiApp::showStatusBar()
{
    frame_->statusBarWidget()->show();
}

bool CLumoHanZiApp::startVoiceEngine()
{
    return voice_ && voice_->startEngine();
}

void CLumoHanZiApp::prepareWindows()
{
    frame_->view()->setReadOnly(false);
}

void CLumoHanZiApp::applyVolume(int volume)
{
    frame_->applyVolume(volume);
}

void CLumoHanZiApp::setRibbonVisible(bool visible)
{
    frame_->setRibbonVisible(visible);
}

void CLumoHanZiApp::loadStartupData()
{
    wordPhrases_ = LoadWordPhrases(paths_.at(PathId::WordPhraseStore));
    keyPoints_ = LoadKeyPoints(paths_.at(PathId::KeyPointStore));
    // Without a network backend the dictionary works offline.
    state_.internetConnected = QNetworkInformation::loadDefaultBackend() && QNetworkInformation::instance()
                            && QNetworkInformation::instance()->reachability() == QNetworkInformation::Reachability::Online;
}

void CLumoHanZiApp::showModePane(int mode)
{
    frame_->showModePane(mode);
    const QString category = mode == ModeSentenceLearning ? QStringLiteral("句法学习") : QString();
    if (!category.isEmpty()) {
        const QSignalBlocker block(frame_->ribbon());
        frame_->ribbon()->setActiveCategory(category);
    }
}

void CLumoHanZiApp::writeDesktopLauncher()
{
    lumo::writeDesktopLauncher(desktopFolder_, QCoreApplication::applicationFilePath());
}

void CLumoHanZiApp::initialisePanes()
{
    const PaneStyle style = PaneStyle::from(settings_, scaleY_);
    lessonDlg_->InitLessonPane(style);
    dialogueDlg_->InitReadingPanel(style);
    catalogueDlg_->InitCatalogue(style);
}

void CLumoHanZiApp::applyStartVoice()
{
    if (voice_)
        voice_->applyStartVoice();
}

void CLumoHanZiApp::setLevel(int level)
{
    frame_->setLevel(level);
}

void CLumoHanZiApp::playLocalFile() {}

void CLumoHanZiApp::maximiseWindow()
{
    frame_->showNormal();
    frame_->showMaximized();
}

void CLumoHanZiApp::selectCardWord(const QString&) {}

void CLumoHanZiApp::countExercisePageRequest()
{
    ++exercisePageRequests_;
}

void CLumoHanZiApp::runGamePage(GamePage, const QString&) {}

void CLumoHanZiApp::beginPlay() {}

void CLumoHanZiApp::stopDialogueTraining() {}

void CLumoHanZiApp::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    input_->stopCapture();
    profile().setValue(QStringLiteral("ApplicationLook"), frameCommands_->look());
    cleanUpAtExit(paths_, settings_, processes_);
}

} // namespace lumo
