#pragma once
// The learner in front of the microphone of the private PulseAudio server
// (tests/e2e/with_pulse.sh): a thread streams 16 kHz mono s16le PCM into the
// pipe source at real-time pace, like a real microphone: quiet room noise
// while the learner is silent, the utterance when the learner speaks.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace lumo {

class LearnerMicrophone {
public:
    using Clock = std::chrono::steady_clock;

    // Opens the pipe named by $LUMO_MIC_FIFO and starts streaming.
    LearnerMicrophone();
    ~LearnerMicrophone();
    LearnerMicrophone(const LearnerMicrophone&) = delete;
    LearnerMicrophone& operator=(const LearnerMicrophone&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // Speaks after what is queued; returns at once.
    void say(const QByteArray& pcm);
    // Waits until everything queued has been streamed; returns the moment the
    // learner stopped speaking: when the last voiced sample (above about
    // -40 dBFS) was spoken, not the end of the silence after it.
    Clock::time_point waitUntilSaid();

private:
    void stream();

    int fd_ = -1;
    std::mutex mutex_;
    std::condition_variable said_;
    struct Chunk {
        QByteArray pcm; // 100 ms
        int voicedEndMs = -1; // where the last voice of the utterance ends in it
    };
    std::deque<Chunk> queue_;
    bool writing_ = false; // a chunk taken from the queue is being written
    Clock::time_point lastSpeechEnd_{};
    bool stop_ = false;
    std::thread thread_;
};

// Speech of `text` by the espeak-ng voice `voice` as 16 kHz mono s16le PCM
// (espeak-ng -w, then sox); empty when either program fails.
QByteArray SynthesiseSpeech(const QString& text, const QString& voice);

// Quiet noise of a room with nobody speaking.
QByteArray RoomNoise(int milliseconds);

} // namespace lumo
