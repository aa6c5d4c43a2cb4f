#pragma once
// Plays mono 16-bit sound through the PulseAudio server for one speech
// worker: opened for the voice's sample rate, written as the synthesis goes,
// drained to the end or dropped when cut off. Each opened output has a
// connection and a library thread of its own, and close() ends both before
// it returns, so no report of the library comes after the output is closed.
// (Qt Multimedia's sink of Qt 6.4 answered a drain it had started itself on
// a sink already deleted, which crashed the program as a speech ended.)
// Used by one thread from open to close.

#include <atomic>
#include <cstddef>
#include <cstdint>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace lumo {

class PcmAudioOut {
public:
    PcmAudioOut();
    ~PcmAudioOut();
    PcmAudioOut(const PcmAudioOut&) = delete;
    PcmAudioOut& operator=(const PcmAudioOut&) = delete;

    // Opens the server's default output; false when there is none.
    bool open(int sampleRate);
    // Writes every sample, waiting while the output's buffer is full; returns
    // false when `cut` was set meanwhile or the output failed.
    bool write(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& cut);
    // Waits until everything written has been played (or `cut` is set).
    void drain(const std::atomic<bool>& cut);
    // Stops at once; what is still buffered is dropped.
    void close();
    bool isOpen() const { return stream_ != nullptr; }

private:
    static void operationDone(pa_stream* stream, int success, void* flag);
    // The stream is ready to be written (under the loop's lock).
    bool streamReady() const;
    // Waits, the loop unlocked, until `done` or `cut` or `limitMs` passed or
    // the stream failed; false unless `done`.
    bool waitFor(const std::atomic<int>& done, const std::atomic<bool>& cut, std::int64_t limitMs);

    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::int64_t writtenBytes_ = 0;
    // Set by the library's thread: 1 done, -1 refused.
    std::atomic<int> drained_{0};
    std::atomic<int> timingUpdated_{0};
};

} // namespace lumo
