#pragma once
// The program's text-to-speech voice: the Flite and espeak-ng voices in one
// list, each text spoken by a worker thread of its own that synthesizes and
// plays at the same time through the sound server. A new text cuts the previous
// one off; the voice is speaking until the newest text has been played out.

#include "engines/voice/espeak_synthesizer.h"
#include "engines/voice/flite_synthesizer.h"
#include "engines/voice/output_hold.h"
#include "engines/voice/speech_voice.h"

#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace lumo {

class SynthVoice final : public SpeechVoice {
public:
    SynthVoice();
    ~SynthVoice() override;
    SynthVoice(const SynthVoice&) = delete;
    SynthVoice& operator=(const SynthVoice&) = delete;

    // Loads the synthesis libraries (no sound output needed); false when
    // none of them works.
    bool initialiseEngines();

    // SpeechVoice
    bool open() override;
    QStringList tokenNames() const override;
    bool setVoice(int index) override;
    void setRate(int rate) override { rate_ = rate; }
    void setVolume(int volume) override { volume_ = volume; }
    void speak(const QString& text) override;
    void speakRuns(const std::vector<VoicedRun>& runs) override;
    VoiceRunningState runningState() const override;

    int voiceIndex() const { return current_; }
    int rate() const { return rate_; }
    int volume() const { return volume_; }
    // The sample rate of the current voice.
    int sampleRate() const;

    // The speech of `text` with the current settings as sound at
    // `sampleRate`, without playing it; nullopt when it cannot be made.
    std::optional<std::vector<std::int16_t>> synthesize(const QString& text, int sampleRate);
    // The same for a text of any length, handed to `sink` piece by piece
    // (memory stays that of one piece); false when nothing could be made or
    // the sink refused.
    bool synthesizeTo(const QString& text, int sampleRate,
                      const std::function<bool(const std::int16_t*, std::size_t)>& sink);

    // Stops whatever is being spoken.
    void cutOff() override;

    // When the first sound of the newest text was handed to the sound server
    // (steady-clock nanoseconds since its epoch; 0 before any). For measuring.
    std::int64_t firstSoundAt() const { return counters_->firstSoundAt.load(); }

private:
    // A worker owns a share of everything it touches (the counters, its
    // flags, the synthesis library), so that one left running past the
    // voice's end never writes into a destroyed object.
    struct Token {
        std::shared_ptr<VoiceSynthesizer> engine;
        SynthVoiceInfo info;
    };
    // Requests are numbered; the voice speaks while the newest one is not finished.
    struct Counters {
        std::atomic<std::uint64_t> requested{0};
        std::atomic<std::uint64_t> finished{0};
        std::atomic<std::int64_t> firstSoundAt{0};
    };
    struct WorkerFlags {
        std::atomic<bool> cut{false};
        std::atomic<bool> finished{false};
    };
    struct Worker {
        std::unique_ptr<QThread> thread;
        std::shared_ptr<WorkerFlags> flags;
    };
    // A run as the worker speaks it.
    struct Run {
        QString text;
        Token token;
        int rate;
        int volume;
    };

    // How long the destructor waits for the speaking workers to end.
    static constexpr int kWorkerExitLimitMs = 5000;
    // How long the sound server is held at a low latency after a speech:
    // longer than the longest pause between the sentences of a lesson.
    static constexpr std::chrono::milliseconds kHoldAfterSpeech{15000};

    static void run(const std::shared_ptr<Counters>& counters, const std::shared_ptr<WorkerFlags>& flags,
                    std::uint64_t request, const std::vector<Run>& runs);
    void reapWorkers();

    std::shared_ptr<FliteSynthesizer> flite_;
    std::shared_ptr<EspeakSynthesizer> espeak_;
    std::vector<Token> tokens_;
    bool enginesReady_ = false;
    int current_ = 0;
    int rate_ = 0;
    int volume_ = 100;
    std::shared_ptr<Counters> counters_;
    std::list<Worker> workers_;
    OutputHold hold_;
};

// Scales samples by a volume from 0 to 100.
void applyVoiceVolume(std::int16_t* samples, std::size_t count, int volume);

} // namespace lumo
