#pragma once
// Plays mono 16-bit sound through Qt Multimedia (QAudioSink, PulseAudio) for
// one speech worker: opened for the voice's sample rate, written as the
// synthesis goes, drained to the end or dropped when cut off. Lives on the
// worker's thread from open to close.

#include <QAudioFormat>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class QAudioSink;
class QIODevice;

namespace lumo {

class PcmAudioOut {
public:
    PcmAudioOut();
    ~PcmAudioOut();

    // Opens the default output; false when there is none.
    bool open(int sampleRate);
    // Writes every sample, waiting while the device buffer is full; returns
    // false when `cut` was set meanwhile or the device failed.
    bool write(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& cut);
    // Waits until everything written has been played (or `cut` is set).
    void drain(const std::atomic<bool>& cut);
    // Stops at once; what is still buffered is dropped.
    void close();
    bool isOpen() const { return sink_ != nullptr; }

private:
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* device_ = nullptr;
    QAudioFormat format_;
    std::int64_t writtenBytes_ = 0;
};

} // namespace lumo
