/*
 * Builds the program's parts, joins them and takes them down again. initialise() reads paths and
 * settings, creates the window and what hangs on it, lets buildFeatures() connect the features,
 * and then starts the timers. From there StartupSequence calls back through the StartupSteps
 * methods, which act on the frame, the features, the stored data or a service found in services_.
 * Closing the window runs shutDown(); the destructor later frees the parts.
 */
#include "lumo_hanzi_app.h"

#include "app/desktop_identity.h"
#include "app/desktop_launcher.h"
#include "app/exit_cleanup.h"
#include "app/feature_list.h"
#include "core/command_ids.h"
#include "core/sentence_playback_control.h"
#include "core/speaking_practice.h"
#include "core/voice_start.h"
#include "shell/category_switch.h"
#include "shell/ribbon_definition.h"
#include "shell/ui/main_frame.h"
#include "uikit/interface_font.h"
#include "uikit/interface_language.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMessageBox>
#include <QNetworkInformation>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTextStream>

// The resources live in a static library: they are registered by hand.
static void initResources()
{
    // Q_INIT_RESOURCE declares an outside function, so it must be used outside any namespace;
    // hence this helper stands before lumo opens.
    Q_INIT_RESOURCE(resources);
}

namespace lumo {

namespace {
QSettings profile()
{
    return QSettings(QStringLiteral("LumoHanZi"), QStringLiteral("LumoHanZi"));
}
} // namespace

// A null argument makes the object own a clock or input itself; one passed in is borrowed and must
// outlive it. The owning members are declared first, so they exist when clock_ and input_ are set
// from them.
CLumoHanZiApp::CLumoHanZiApp(TimerClock* clock, SoundInput* soundInput)
    : ownClock_(clock ? nullptr : std::make_unique<QtTimerClock>()), clock_(clock ? *clock : *ownClock_),
      ownInput_(soundInput ? nullptr : std::make_unique<QtSoundInput>()),
      input_(soundInput ? soundInput : ownInput_.get())
{
}

// Does not save the settings; that is left to shutDown(). After a normal close the features have
// been shut down once already, so a feature must accept the call twice. After an early failure of
// initialise() there is nothing to free.
CLumoHanZiApp::~CLumoHanZiApp()
{
    // Activities stop before anything they use goes; the features' dialogs
    // live in the window's panes and go with it.
    for (const auto& f : features_)
        f->shutDown();
    startup_.reset();
    dispatcher_.reset();
    features_.clear();
    frameCommands_.reset();
    commandStates_.reset();
    startNotice_.reset();
    notices_.reset();
    frame_.reset();
}

// Returns false only when the ribbon resource cannot be opened or parsed, before the window is
// built. Later trouble, such as a missing font or unusable pupil files, becomes a notice and the
// start goes on.
bool CLumoHanZiApp::initialise(const AppRoots& roots, const QString& desktopFolder)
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
    // Paths and settings first: everything built below reads them.
    readAppData(roots);
    applyInterfaceFont();
    if (const QString face = missingInterfaceFaceNotice(); !face.isEmpty()) {
        QTextStream(stderr) << "the interface face " << kInterfaceFontFamily << " is missing: install fonts-noto-cjk\n";
        startNotices_.append(face);
    }
    installChineseQtTexts();

    frame_ = std::make_unique<CMainFrame>(*ribbon, router_, paths_.programFolder());
    combos_ = std::make_unique<RibbonBarCombos>(frame_->ribbon());
    notices_ = std::make_unique<NoticeBoard>(clock_, *frame_->noticeBar());
    frameCommands_ = std::make_unique<FrameCommands>(state_, settings_, *notices_, *frame_, paths_.at(PathId::HelpPdf));
    frameCommands_->registerWith(router_);
    // Told once the start-up's own notices have passed.
    {
        // The start notices come first, then the pupil data's notice or, when that failed, its
        // error, all joined into one message. It counts as information only when startNotices_ is
        // empty and the data is in order.
        QStringList told = startNotices_;
        if (const QString data = pupilData_.ok ? pupilData_.notice : pupilData_.error; !data.isEmpty())
            told.append(data);
        const int kind = startNotices_.isEmpty() && pupilData_.ok ? NoticeInformation : NoticeError;
        startNotice_ = std::make_unique<DelayedNotice>(clock_, *notices_);
        if (!told.isEmpty())
            startNotice_->post(kind, told.join(QLatin1Char(' ')), 10, kStartNoticeDelayMs);
    }
    router_.add(command::About, [this] { frame_->showAbout(); });
    frameCommands_->setLook(profile().value(QStringLiteral("ApplicationLook"), command::LookDefault).toInt());
    // Set after the stored look has been applied, so restoring it cannot write it back.
    frameCommands_->setLookChosen([](int look) {
        QSettings settings = profile();
        settings.setValue(QStringLiteral("ApplicationLook"), look);
        settings.sync();
    });
    frame_->setCategoryHandler([this](const QString& name) { frameCommands_->categoryChanged(name); });
    frame_->setCloseHandler([this] {
        shutDown();
        QCoreApplication::quit();
    });
    dispatcher_ = std::make_unique<PageCommandDispatcher>(clock_, state_);
    registerShellPageWords();

    buildFeatures();

    // The chain starts only once every part it drives exists.
    startup_ = std::make_unique<StartupSequence>(clock_, state_, settings_, *notices_, *this, *input_);
    dispatcher_->start();
    startup_->start();
    notices_->start();
    frame_->refreshCommandStates();
    // The ribbon's buttons follow the program's state (enabled, checked).
    commandStates_ = std::make_unique<PeriodicTask>(clock_, kCommandStateTimer, kCommandStatePeriodMs,
                                                    [this] { frame_->refreshCommandStates(); });
    commandStates_->start();
    return true;
}

// Works in separate passes: commands, page words and panes first, then central views, then
// services. Every feature offers its services before any feature asks for one, so the order of
// createFeatures() does not decide who finds whom.
void CLumoHanZiApp::buildFeatures()
{
    context_ = std::make_unique<FeatureContext>(
        FeatureContext{clock_, state_, settings_, *notices_, paths_, processes_, *combos_, *frame_, scaleY_, &wordPhrases_,
                       [this]() -> const CharacterData& {
                           // Loads the tables at the first call and returns the same object
                           // afterwards, so the reference stays good as long as this application
                           // object. Damaged tables are reported, but the data is returned all the
                           // same.
                           if (!characterData_) {
                               characterData_ = LoadCharacterData(paths_);
                               // Told once, whichever activity reads the tables first.
                               if (!characterData_->damaged.isEmpty())
                                   notices_->showNotice(NoticeError, DamagedDataNotice(characterData_->damaged), 10);
                           }
                           return *characterData_;
                       }});
    features_ = createFeatures(*context_);
    for (const auto& f : features_) {
        f->registerCommands(router_);
        f->registerPageWords(*dispatcher_);
        // Zero stands for a feature without a pane. The dialog is created only if the frame really
        // has a pane of that id.
        if (f->paneId() != 0)
            if (DockPane* pane = frame_->pane(f->paneId()))
                pane->setDialog(f->createPaneDialog());
    }
    for (const auto& f : features_)
        if (QWidget* view = f->createCentralView())
            frame_->setView(view);
    services_.offer<ModeSwitch>(this);
    for (const auto& f : features_)
        f->offerServices(services_);
    for (const auto& f : features_)
        f->useServices(services_);
    // Leaving "句法学习" stops sentence playback.
    frame_->setStopPlaybackHandler([this] {
        if (auto* playback = services_.find<SentencePlaybackControl>())
            playback->stopSentencePlayback();
    });
    // Leaving "对话训练" ends the speaking practice and its recogniser.
    frame_->setSwitchOffPracticeHandler([this] {
        if (auto* practice = services_.find<SpeakingPractice>())
            practice->switchOffPractice();
    });
    frame_->addVolumeTarget([this](int volume) {
        for (const auto& f : features_)
            f->applyVolume(volume);
    });
}

void CLumoHanZiApp::registerShellPageWords()
{
    dispatcher_->handle(PageWord::MaximiseWindow, [this](const QString&) {
        frame_->showNormal();
        frame_->showMaximized();
    });
    dispatcher_->handle(PageWord::ExerciseData, [this](const QString&) { ++exercisePageRequests_; });
}

// The order counts: paths_ serves the pupil data, the font and the settings file. A failure with
// the pupil data does not stop the start; initialise() puts it into the start notice.
void CLumoHanZiApp::readAppData(const AppRoots& roots)
{
    double screenWidth = 1920;
    double screenHeight = 1080;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenWidth = screen->geometry().width();
        screenHeight = screen->geometry().height();
    }
    // Both are 1.0 on a 1920 × 1080 screen or without a screen; 2560 × 1440 gives about 1.33 each.
    scaleX_ = screenWidth / 1920.0;
    scaleY_ = screenHeight / 1080.0;
    paths_ = AppPaths(roots);
    pupilData_ = PreparePupilData(paths_);
    if (!pupilData_.ok)
        QTextStream(stderr) << pupilData_.error << '\n';
    state_.appIdle = 1;
    installPinyinFont();
    settings_.read(paths_.at(PathId::UiSettingsFile));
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

// Also false when no feature offers VoiceStart; the start-up then shows its voice engine notice
// and goes on.
bool CLumoHanZiApp::startVoiceEngine()
{
    VoiceStart* voice = services_.find<VoiceStart>();
    return voice && voice->startVoiceEngine();
}

void CLumoHanZiApp::prepareWindows()
{
    frame_->view()->setEnabled(true);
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
    // Filled in place: the feature context was given the address of wordPhrases_ earlier, so the
    // list behind it is empty until this step.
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
        // The pane is already shown, so the ribbon's change signal is held back from starting
        // another switch.
        const QSignalBlocker block(frame_->ribbon());
        frame_->ribbon()->setActiveCategory(category);
    }
}

void CLumoHanZiApp::hideAllPanes()
{
    frame_->hideAllPanes();
}

// A mode without a category just gets its pane. Otherwise the ribbon's tab is changed and the
// switch follows from that; when the tab is already the right one there is no change to follow, so
// categoryChanged() is called directly.
void CLumoHanZiApp::enterMode(int mode)
{
    const QString category = categoryForMode(mode);
    if (category.isEmpty())
        showModePane(mode);
    else if (frame_->ribbon()->activeCategory() != category)
        frame_->ribbon()->setActiveCategory(category); // the frame hands the change on
    else
        frameCommands_->categoryChanged(category);
}

void CLumoHanZiApp::writeDesktopLauncher()
{
    const AppIcon icon = FindAppIcon(QCoreApplication::applicationDirPath(),
                                     QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
    // The lumo:: is needed: the member function of the same name hides the free one.
    lumo::writeDesktopLauncher(desktopFolder_, QCoreApplication::applicationFilePath(), icon.launcherValue());
}

void CLumoHanZiApp::initialisePanes()
{
    for (const auto& f : features_)
        f->initialise();
}

void CLumoHanZiApp::applyStartVoice()
{
    if (VoiceStart* voice = services_.find<VoiceStart>())
        voice->applyStartVoice();
}

void CLumoHanZiApp::setLevel(int level)
{
    frame_->setLevel(level);
}

// Works once; later calls return at once. A failed clean-up does not hold up the exit: the message
// goes to the error output and then to exitProblem_, or to a message box when no handler is set.
void CLumoHanZiApp::shutDown()
{
    if (shutDown_)
        return;
    // Set before the work, because the message box below runs its own event loop and a second
    // close could arrive meanwhile.
    shutDown_ = true;
    input_->stopCapture();
    for (const auto& f : features_)
        f->shutDown();
    QString error;
    if (!cleanUpAtExit(paths_, settings_, processes_, &error)) {
        const QString message = settingsNotSavedMessage(paths_.at(PathId::UiSettingsFile), error);
        QTextStream(stderr) << message << '\n';
        if (exitProblem_)
            exitProblem_(message);
        else
            QMessageBox::warning(nullptr, kWindowTitle, message);
    }
}

} // namespace lumo
