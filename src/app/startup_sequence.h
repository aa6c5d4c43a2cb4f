#pragma once
// The start-up chain of one-shot timers: 1001 shows the window, 1002 starts
// the engines and the first pane and announces the start, 10061 looks for a
// microphone five seconds later, and 120 then drives the level meter and
// tells the pupil when the microphone gives no sound for three seconds.

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "engines/audio_in/sound_input.h"
#include "core/timer_host.h"
#include "core/ui_settings.h"

namespace lumo {

// The steps the chain runs, in the order it runs them.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;
    virtual void showMaximised() = 0;
    virtual void hideMessageBar() = 0;
    virtual void showStatusBar() = 0;
    // Creates the voice engine and fills the voice lists; false when no engine starts.
    virtual bool startVoiceEngine() = 0;
    // Text view, desktop subtitle window and the dialogs that start hidden.
    virtual void prepareWindows() = 0;
    virtual void applyVolume(int volume) = 0;
    virtual void setRibbonVisible(bool visible) = 0;
    // Word notes, key points and the network state.
    virtual void loadStartupData() = 0;
    virtual void showModePane(int mode) = 0;
    virtual void writeDesktopLauncher() = 0;
    virtual void initialisePanes() = 0;
    // Role A's voice becomes the current one.
    virtual void applyStartVoice() = 0;
    virtual void setLevel(int level) = 0;
};

class StartupSequence final : public TimerClient {
public:
    static constexpr int kShowWindowTimer = 1001;
    static constexpr int kStartEnginesTimer = 1002;
    static constexpr int kMicrophoneTimer = 10061;
    static constexpr int kLevelTimer = 120;
    static constexpr int kFirstDelayMs = 300;
    static constexpr int kEnginesDelayMs = 1000;
    static constexpr int kMicrophoneDelayMs = 5000;
    static constexpr int kLevelPeriodMs = 100;
    // How long an opened microphone may stay without a sample.
    static constexpr int kAnswerWaitMs = 3000;

    StartupSequence(TimerClock& clock, AppState& state, const UiSettings& settings, NoticeSink& notices,
                    StartupSteps& steps, SoundInput& input);

    void start() { timers_.arm(kShowWindowTimer, kFirstDelayMs); }
    void onTimer(int id) override;
    bool capturing() const { return capturing_; }

private:
    void startEngines();
    void checkMicrophone();
    // On each level tick until the microphone has answered or the pupil was told it does not.
    void checkAnswer();
    void reportMicrophoneFailure();
    void reportMicrophone(const QString& notice);

    TimerHost timers_;
    AppState& state_;
    const UiSettings& settings_;
    NoticeSink& notices_;
    StartupSteps& steps_;
    SoundInput& input_;
    bool capturing_ = false;
    int unansweredMs_ = 0; // since the capture started, while no sample came
    bool answerKnown_ = false;
};

inline const QString kStartedNotice = QStringLiteral("软件启动完成。");
// %1: the microphone's name.
inline const QString kMicrophoneFailedNotice = QStringLiteral("话筒“%1”无法打开，软件听不到声音。请检查话筒的连接和系统的声音设置。");
// %1: the microphone's name.
inline const QString kMicrophoneSilentNotice = QStringLiteral("话筒“%1”没有响应，软件听不到声音。请检查话筒的连接和系统的声音设置。");

} // namespace lumo
