#pragma once
// A voice and a sentence player that sound for as long as a test says, on
// the manual clock, and note what they did when; and the speaking parts of
// an activity built on them.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/timer_host.h"
#include "engines/player/media_player.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/speech_voice.h"
#include "engines/voice/sr_engine.h"
#include "tests/engines/voice/voice_fakes.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

namespace lumo {

struct Event {
    std::int64_t at;
    QString what;
    bool operator==(const Event&) const = default;
};

inline void PrintTo(const Event& e, std::ostream* os)
{
    *os << e.at << ":" << e.what.toStdString();
}

// Speaks each text for `speakMs`, on the manual clock.
struct TimedVoice final : SpeechVoice {
    ManualClock& clock;
    std::vector<Event>& events;
    int speakMs = 500;
    std::int64_t busyUntil = 0;
    int voice = -1;
    TimedVoice(ManualClock& c, std::vector<Event>& e) : clock(c), events(e) {}
    bool open() override { return true; }
    QStringList tokenNames() const override
    {
        return {QStringLiteral("Flite cmu_us_slt"), QStringLiteral("eSpeak-NG Mandarin")};
    }
    bool setVoice(int index) override
    {
        voice = index;
        return true;
    }
    void setRate(int) override {}
    void setVolume(int) override {}
    void speak(const QString& text) override
    {
        events.push_back({clock.now(), QStringLiteral("voice%1:%2").arg(voice).arg(text)});
        busyUntil = clock.now() + speakMs;
    }
    void speakRuns(const std::vector<VoicedRun>& runs) override
    {
        for (const VoicedRun& r : runs)
            events.push_back({clock.now(), QStringLiteral("voice%1:%2").arg(r.voice).arg(r.text)});
        busyUntil = clock.now() + speakMs;
    }
    void cutOff() override
    {
        events.push_back({clock.now(), QStringLiteral("cut")});
        busyUntil = clock.now();
    }
    VoiceRunningState runningState() const override
    {
        return clock.now() < busyUntil ? VoiceRunningState::Speaking : VoiceRunningState::Done;
    }
};

// Plays a clip for `clipMs`, on the manual clock.
struct TimedPlayer final : MediaPlayer {
    ManualClock& clock;
    std::vector<Event>& events;
    int clipMs = 3000;
    std::int64_t playingUntil = 0;
    TimedPlayer(ManualClock& c, std::vector<Event>& e) : clock(c), events(e) {}
    void open(const QString&) override {}
    void play() override
    {
        events.push_back({clock.now(), QStringLiteral("clip")});
        playingUntil = clock.now() + clipMs;
    }
    void pause() override {}
    void stop() override { playingUntil = std::min(playingUntil, clock.now()); }
    int state() const override { return clock.now() < playingUntil ? MediaPlaying : MediaStopped; }
    qint64 time() const override { return 0; }
    void setTime(qint64) override {}
    qint64 length() const override { return clipMs; }
    void setRate(float) override {}
    void setVolume(int) override {}
};

// A data folder with the clip store's folder, the manual clock and the voice
// engine over a timed voice and player: what an activity that speaks
// sentences needs in a test. The engine still has to be started.
struct TimedSpeakingParts {
    TimedSpeakingParts() { QDir().mkpath(dir.filePath(QStringLiteral("AppData/Media"))); }

    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    ManualClock clock;
    AppState state;
    testing::RecordingNotices notices;
    std::vector<Event> events;
    TimedVoice voice{clock, events};
    TimedPlayer player{clock, events};
    ComboTable combos = ComboTable::voiceSettings();
    CSREngine engine{voice, combos, notices};
    SentenceSpeaker speaker{paths, player, engine};
};

} // namespace lumo
