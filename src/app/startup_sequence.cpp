/*
 * Runs the start-up as a chain of timers: show the window, start the engines, check the
 * microphone, then feed the level meter. Each step arms the next, so the window is shown before
 * the slower work begins. The steps themselves are done by the StartupSteps object; this class
 * keeps the order and tells the pupil what failed.
 */
#include "startup_sequence.h"

#include <algorithm>

namespace lumo {

StartupSequence::StartupSequence(TimerClock& clock, AppState& state, const UiSettings& settings,
                                 NoticeSink& notices, StartupSteps& steps, SoundInput& input)
    : timers_(clock, *this), state_(state), settings_(settings), notices_(notices), steps_(steps), input_(input)
{
}

void StartupSequence::onTimer(int id)
{
    switch (id) {
    case kShowWindowTimer:
        // Timers repeat until killed, as the level timer relies on, so each single step kills its
        // own first.
        timers_.kill(kShowWindowTimer);
        steps_.showMaximised();
        timers_.arm(kStartEnginesTimer, kEnginesDelayMs);
        steps_.hideMessageBar();
        break;
    case kStartEnginesTimer:
        timers_.kill(kStartEnginesTimer);
        startEngines();
        break;
    case kMicrophoneTimer:
        timers_.kill(kMicrophoneTimer);
        checkMicrophone();
        break;
    case kLevelTimer:
        if (input_.captureFailed()) {
            // The device stopped delivering: say so once, and show no level.
            timers_.kill(kLevelTimer);
            capturing_ = false;
            steps_.setLevel(0);
            reportMicrophoneFailure();
            break;
        }
        checkAnswer();
        // The meter gets 0 to 1000; a level of 1500 is shown as 1000.
        steps_.setLevel(std::clamp(input_.middleSampleLevel(), 0, 1000));
        break;
    default:
        break;
    }
}

// A failed voice engine is reported but stops nothing. The stored data is loaded before
// initialisePanes(), so the features can use it there.
void StartupSequence::startEngines()
{
    steps_.showStatusBar();
    const bool voice = steps_.startVoiceEngine();
    state_.voiceEngineReady = voice;
    if (!voice)
        notices_.showNotice(NoticeError, kVoiceEngineFailedNotice, 1);
    steps_.prepareWindows();
    steps_.applyVolume(settings_.volume);
    steps_.setRibbonVisible(settings_.ribbonVisible != 0);
    steps_.loadStartupData();
    state_.appMode = ModeSentenceLearning;
    steps_.showModePane(state_.appMode);
    steps_.writeDesktopLauncher();
    steps_.initialisePanes();
    steps_.applyStartVoice();
    notices_.showNotice(NoticeInformation, kStartedNotice, 3);
    timers_.arm(kMicrophoneTimer, kMicrophoneDelayMs);
}

void StartupSequence::checkMicrophone()
{
    // Without a device no further timer is armed, and the chain ends here.
    if (input_.deviceCount() == 0) {
        notices_.showNotice(NoticeError, kNoMicrophoneNotice, 6);
        return;
    }
    capturing_ = input_.startCapture();
    unansweredMs_ = 0;
    answerKnown_ = false;
    // Without capture there is nothing for the meter to show.
    if (capturing_)
        timers_.arm(kLevelTimer, kLevelPeriodMs);
    else
        reportMicrophoneFailure();
}

void StartupSequence::checkAnswer()
{
    if (answerKnown_)
        return;
    if (input_.captureAnswered()) {
        answerKnown_ = true;
        return;
    }
    // Counts ticks at their nominal period, not measured time.
    unansweredMs_ += kLevelPeriodMs;
    if (unansweredMs_ >= kAnswerWaitMs) {
        // Said once; the meter goes on and shows the sound if it comes.
        answerKnown_ = true;
        reportMicrophone(kMicrophoneSilentNotice);
    }
}

void StartupSequence::reportMicrophoneFailure()
{
    reportMicrophone(kMicrophoneFailedNotice);
}

// The notice text has a place for the device name; a blank name is replaced by a general one.
void StartupSequence::reportMicrophone(const QString& notice)
{
    const QString name = input_.deviceName().trimmed();
    notices_.showNotice(NoticeError, notice.arg(name.isEmpty() ? QStringLiteral("默认话筒") : name), 6);
}

} // namespace lumo
