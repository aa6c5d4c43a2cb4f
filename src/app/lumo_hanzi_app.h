#pragma once
// The application object: the composition root and the one owner of the
// paths, settings, shared flags, timers, the main window and the features.
// It wires them in a fixed order and runs the start-up chain.

#include "app/startup_sequence.h"
#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/command_router.h"
#include "core/delayed_notice.h"
#include "core/mode_switch.h"
#include "core/periodic_task.h"
#include "core/process_registry.h"
#include "core/pupil_data.h"
#include "core/timer_host.h"
#include "core/ui_settings.h"
#include "engines/audio_in/qt_sound_input.h"
#include "shell/feature.h"
#include "shell/frame_commands.h"
#include "stores/character_data.h"

#include <optional>
#include "shell/notice_board.h"
#include "shell/page_command_dispatcher.h"
#include "shell/ui/ribbon_bar_combos.h"
#include "stores/keyword_store.h"

#include <QFont>
#include <memory>
#include <vector>

namespace lumo {

class CMainFrame;

class CLumoHanZiApp final : public StartupSteps, public ModeSwitch {
public:
    static constexpr const char* kAppId = "LumoHanZi.AppID.NoVersion";
    // What the start-up found is told once its own notices have passed.
    static constexpr int kStartNoticeDelayMs = 6000;
    static constexpr int kCommandStateTimer = 1009;
    static constexpr int kCommandStatePeriodMs = 250;

    // `soundInput` replaces the Qt Multimedia input (tests pass their own).
    explicit CLumoHanZiApp(TimerClock* clock = nullptr, SoundInput* soundInput = nullptr);
    ~CLumoHanZiApp() override;

    // Builds the main window and the features and starts the start-up
    // chain; false when the window cannot be built. `desktopFolder` empty
    // means the user's desktop folder.
    bool initialise(const AppRoots& roots, const QString& desktopFolder = {});
    // Everything in one folder (tests).
    bool initialise(const QString& programFolder, const QString& desktopFolder = {})
    {
        return initialise(AppRoots::single(programFolder), desktopFolder);
    }

    // A problem the pupil is told of once the window is up (call before
    // initialise()).
    void addStartNotice(const QString& text) { startNotices_.append(text); }

    CMainFrame* frame() const { return frame_.get(); }
    AppPaths& paths() { return paths_; }
    UiSettings& settings() { return settings_; }
    AppState& state() { return state_; }
    const KeyPointList& keyPoints() const { return keyPoints_; }
    const QString& pinyinFontFamily() const { return pinyinFamily_; }
    const QFont& pinyinFont() const { return pinyinFont_; }
    // Dialogs scale their layouts by the screen against 1920 × 1080.
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    int exercisePageRequests() const { return exercisePageRequests_; }
    // The feature of type F, or null.
    template <class F> F* feature() const
    {
        for (const auto& f : features_)
            if (auto* found = dynamic_cast<F*>(f.get()))
                return found;
        return nullptr;
    }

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

    // ModeSwitch (showModePane above serves both)
    void hideAllPanes() override;
    void enterMode(int mode) override;

    // Saves the settings and ends what this program started.
    void shutDown();
    // Shows what went wrong at exit (the settings could not be saved); a
    // message box unless replaced (tests).
    void setExitProblemHandler(std::function<void(const QString&)> handler) { exitProblem_ = std::move(handler); }

private:
    void readAppData(const AppRoots& roots);
    void installPinyinFont();
    void buildFeatures();
    void registerShellPageWords();

    std::unique_ptr<TimerClock> ownClock_;
    TimerClock& clock_;
    std::unique_ptr<QtSoundInput> ownInput_;
    SoundInput* input_;

    AppPaths paths_;
    PupilDataOutcome pupilData_;
    QStringList startNotices_;
    UiSettings settings_;
    AppState state_;
    CommandRouter router_;
    ProcessRegistry processes_;
    QString desktopFolder_;
    QString pinyinFamily_;
    QFont pinyinFont_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    int exercisePageRequests_ = 0;
    WordPhraseList wordPhrases_;
    std::optional<CharacterData> characterData_; // read on first use
    KeyPointList keyPoints_;

    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<RibbonBarCombos> combos_;
    std::unique_ptr<NoticeBoard> notices_;
    std::unique_ptr<DelayedNotice> startNotice_;
    std::unique_ptr<PeriodicTask> commandStates_;
    std::unique_ptr<FrameCommands> frameCommands_;
    std::unique_ptr<PageCommandDispatcher> dispatcher_;
    std::unique_ptr<FeatureContext> context_;
    std::vector<std::unique_ptr<Feature>> features_;
    ServiceRegistry services_;
    std::unique_ptr<StartupSequence> startup_;
    bool shutDown_ = false;
    std::function<void(const QString&)> exitProblem_;
};

} // namespace lumo
