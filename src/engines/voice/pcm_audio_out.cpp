#include "pcm_audio_out.h"

#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace lumo {

namespace {
// Small enough that speech starts at once, large enough that a busy machine
// does not starve it.
constexpr int kBufferMs = 100;
constexpr int kPollMs = 2;
// A stream that takes nothing for this long has stopped moving; a server
// that has not answered in it is not there.
constexpr int kStallMs = 2000;
// The most of a sink's own latency waited for once the stream is drained.
constexpr std::int64_t kSinkLatencyLimitUs = 2000000;

class Elapsed {
public:
    std::int64_t ms() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
            .count();
    }
    void restart() { start_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void waitAMoment() { std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs)); }

// Holds the loop's lock for a scope.
class Locked {
public:
    explicit Locked(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
    ~Locked() { pa_threaded_mainloop_unlock(loop_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    pa_threaded_mainloop* loop_;
};
} // namespace

PcmAudioOut::PcmAudioOut() = default;

PcmAudioOut::~PcmAudioOut()
{
    close();
}

bool PcmAudioOut::open(int sampleRate)
{
    close();
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(sampleRate), 1};
    if (!pa_sample_spec_valid(&format))
        return false;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "LumoHanZi");
    if (!context_ || pa_threaded_mainloop_start(loop_) < 0) {
        close();
        return false;
    }
    // The library's thread connects; this one looks at the states it reaches.
    const auto waitUntil = [this](const auto& reached, const auto& broken) {
        const Elapsed waited;
        for (;;) {
            {
                const Locked lock(loop_);
                if (reached())
                    return true;
                if (broken())
                    return false;
            }
            if (waited.ms() > kStallMs)
                return false;
            waitAMoment();
        }
    };
    bool started = false;
    {
        const Locked lock(loop_);
        // Never start a sound server of our own.
        started = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    }
    if (!started
        || !waitUntil([this] { return pa_context_get_state(context_) == PA_CONTEXT_READY; },
                      [this] { return !PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)); })) {
        close();
        return false;
    }
    {
        const Locked lock(loop_);
        stream_ = pa_stream_new(context_, "LumoHanZi voice", &format, nullptr);
        if (stream_) {
            pa_buffer_attr attributes;
            std::memset(&attributes, 0xff, sizeof attributes); // the server's defaults
            attributes.tlength = static_cast<uint32_t>(pa_usec_to_bytes(kBufferMs * 1000, &format));
            started = pa_stream_connect_playback(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY, nullptr,
                                                 nullptr)
                      >= 0;
        }
    }
    if (!stream_ || !started
        || !waitUntil([this] { return pa_stream_get_state(stream_) == PA_STREAM_READY; },
                      [this] { return !PA_STREAM_IS_GOOD(pa_stream_get_state(stream_)); })) {
        close();
        return false;
    }
    writtenBytes_ = 0;
    return true;
}

bool PcmAudioOut::streamReady() const
{
    return stream_ && pa_context_get_state(context_) == PA_CONTEXT_READY
           && pa_stream_get_state(stream_) == PA_STREAM_READY;
}

bool PcmAudioOut::write(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& cut)
{
    if (!stream_)
        return false;
    const char* data = reinterpret_cast<const char*>(samples);
    std::size_t remaining = count * 2;
    Elapsed sinceProgress;
    while (remaining > 0) {
        if (cut.load())
            return false;
        std::size_t taken = 0;
        {
            const Locked lock(loop_);
            if (!streamReady())
                return false;
            const std::size_t free = pa_stream_writable_size(stream_);
            if (free == static_cast<std::size_t>(-1))
                return false;
            taken = std::min(free, remaining) & ~std::size_t(1);
            // The library copies the samples.
            if (taken > 0 && pa_stream_write(stream_, data, taken, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return false;
        }
        if (taken > 0) {
            data += taken;
            remaining -= taken;
            writtenBytes_ += static_cast<std::int64_t>(taken);
            sinceProgress.restart();
            continue;
        }
        if (sinceProgress.ms() > kStallMs)
            return false;
        waitAMoment();
    }
    return true;
}

void PcmAudioOut::operationDone(pa_stream*, int success, void* flag)
{
    static_cast<std::atomic<int>*>(flag)->store(success ? 1 : -1);
}

bool PcmAudioOut::waitFor(const std::atomic<int>& done, const std::atomic<bool>& cut, std::int64_t limitMs)
{
    const Elapsed waited;
    while (done.load() == 0) {
        if (cut.load() || waited.ms() > limitMs)
            return false;
        {
            const Locked lock(loop_);
            if (!streamReady())
                return false;
        }
        waitAMoment();
    }
    return done.load() == 1;
}

void PcmAudioOut::drain(const std::atomic<bool>& cut)
{
    if (!stream_ || writtenBytes_ == 0)
        return;
    // The server answers the drain once it has taken everything written
    // (less than its start threshold written starts the stream too); the
    // sink then plays it within its own latency. The answers point into this
    // object, which outlives them: close() cancels what is still asked.
    std::int64_t bufferedMs = kBufferMs;
    drained_ = 0;
    {
        const Locked lock(loop_);
        if (const pa_buffer_attr* attributes = pa_stream_get_buffer_attr(stream_))
            bufferedMs = static_cast<std::int64_t>(pa_bytes_to_usec(attributes->tlength, pa_stream_get_sample_spec(stream_)))
                         / 1000;
        pa_operation* drain = pa_stream_drain(stream_, &PcmAudioOut::operationDone, &drained_);
        if (!drain)
            return;
        pa_operation_unref(drain);
    }
    if (!waitFor(drained_, cut, bufferedMs + kStallMs))
        return;
    timingUpdated_ = 0;
    {
        const Locked lock(loop_);
        pa_operation* update = pa_stream_update_timing_info(stream_, &PcmAudioOut::operationDone, &timingUpdated_);
        if (!update)
            return;
        pa_operation_unref(update);
    }
    if (!waitFor(timingUpdated_, cut, kStallMs))
        return;
    std::int64_t sinkUs = 0;
    {
        const Locked lock(loop_);
        if (const pa_timing_info* timing = pa_stream_get_timing_info(stream_))
            sinkUs = std::clamp<std::int64_t>(static_cast<std::int64_t>(timing->sink_usec), 0, kSinkLatencyLimitUs);
    }
    const Elapsed playing;
    while (!cut.load() && playing.ms() * 1000 < sinkUs)
        waitAMoment();
}

void PcmAudioOut::close()
{
    if (!loop_)
        return;
    {
        const Locked lock(loop_);
        if (stream_) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        // Disconnecting cancels every operation still waiting for an answer.
        if (context_) {
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
    }
    // Ends the library's thread: nothing of it runs after this.
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
    writtenBytes_ = 0;
}

} // namespace lumo
