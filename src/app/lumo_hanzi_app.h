#pragma once
// The application object: the one owner of the paths, settings, shared flags,
// timers, the main window and every activity. It wires them and runs the
// start-up chain.

#include "app/app_paths.h"
#include "app/app_state.h"
#include "app/process_registry.h"
#include "app/qt_sound_input.h"
#include "app/startup_sequence.h"
#include "app/timer_host.h"
#include "app/ui_settings.h"
#include "app/qt_clipboard.h"
#include "data/keyword_store.h"
#include "data/text_commands.h"
#include "data/text_library.h"
#include "frame/command_router.h"
#include "frame/frame_commands.h"
#include "frame/notice_board.h"
#include "frame/page_command_dispatcher.h"
#include "frame/ribbon_definition.h"

#include <QFont>
#include <memory>

class QApplication;

namespace lumo {

class CMainFrame;
class VoiceFeature;
class CHanZiTieDlg;
class CMainPlaylistDlg;
class CTestDlg;

class CLumoHanZiApp final : public StartupSteps, public PageCommandTarget {
public:
    static constexpr const char* kAppId = "LumoHanZi.AppID.NoVersion";

    // `soundInput` replaces the Qt Multimedia input (tests pass their own).
    explicit CLumoHanZiApp(TimerClock* clock = nullptr, SoundInput* soundInput = nullptr);
    ~CLumoHanZiApp() override;

    // Builds the main window and runs the data set-up; false when the window
    // cannot be built. `desktopFolder` empty means the user's desktop folder.
    bool initialise(const QString& programFolder, const QString& desktopFolder = {});

    CMainFrame* frame() const { return frame_.get(); }
    // Voices, media players and recording; null before initialise().
    VoiceFeature* voice() const { return voice_.get(); }
    AppPaths& paths() { return paths_; }
    UiSettings& settings() { return settings_; }
    AppState& state() { return state_; }
    NoticeSink& notices() { return *notices_; }
    CommandRouter& router() { return router_; }
    ProcessRegistry& processes() { return processes_; }
    const WordPhraseList& wordPhrases() const { return wordPhrases_; }
    const KeyPointList& keyPoints() const { return keyPoints_; }
    const QString& pinyinFontFamily() const { return pinyinFamily_; }
    const QFont& pinyinFont() const { return pinyinFont_; }
    // Dialogs scale their layouts by the screen against 1920 × 1080.
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    const StartupSequence& startup() const { return *startup_; }
    CTestDlg* lessonPane() const { return lessonDlg_; }
    CMainPlaylistDlg* cataloguePane() const { return catalogueDlg_; }
    CHanZiTieDlg* dialoguePane() const { return dialogueDlg_; }
    // Replaces the desktop clipboard and file dialog (tests); call before initialise().
    void setClipboard(Clipboard* clipboard, TextFilePicker* picker);

    // StartupSteps
    void showMaximised() override;
    void hideMessageBar() override;
    void showStatusBar() override;
    bool startVoiceEngine() override;
    void prepareWindows() override;
    void applyVolume(int volume) override;
    void setRibbonVisible(bool visible) override;
    void loadStartupData() override;
    void showModePane(int mode) override;
    void writeDesktopLauncher() override;
    void initialisePanes() override;
    void applyStartVoice() override;
    void setLevel(int level) override;

    // PageCommandTarget
    void playLocalFile() override;
    void maximiseWindow() override;
    void selectCardWord(const QString& command) override;
    void countExercisePageRequest() override;
    void runGamePage(GamePage game, const QString& command) override;
    void beginPlay() override;
    void stopDialogueTraining() override;

    // Saves the settings and ends what this program started.
    void shutDown();

private:
    void initAppData(const QString& programFolder);
    void installPinyinFont();

    std::unique_ptr<TimerClock> ownClock_;
    TimerClock& clock_;
    std::unique_ptr<QtSoundInput> ownInput_;
    SoundInput* input_;

    AppPaths paths_;
    UiSettings settings_;
    AppState state_;
    CommandRouter router_;
    ProcessRegistry processes_;
    QString desktopFolder_;
    QString pinyinFamily_;
    QFont pinyinFont_;
    double screenWidth_ = 1920;
    double screenHeight_ = 1080;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    int exercisePageRequests_ = 0;
    WordPhraseList wordPhrases_;
    KeyPointList keyPoints_;

    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<VoiceFeature> voice_;
    std::unique_ptr<NoticeBoard> notices_;
    std::unique_ptr<FrameCommands> frameCommands_;
    std::unique_ptr<PageCommandDispatcher> dispatcher_;
    std::unique_ptr<StartupSequence> startup_;
    std::unique_ptr<TextLibrary> catalogueLibrary_;
    QtClipboard qtClipboard_;
    std::unique_ptr<QtTextFilePicker> qtPicker_;
    Clipboard* clipboard_ = &qtClipboard_;
    TextFilePicker* picker_ = nullptr;
    std::unique_ptr<TextCommands> textCommands_;
    CTestDlg* lessonDlg_ = nullptr;
    CMainPlaylistDlg* catalogueDlg_ = nullptr;
    CHanZiTieDlg* dialogueDlg_ = nullptr;

    void createPanes(const QString& programFolder);
    bool shutDown_ = false;
};

} // namespace lumo
