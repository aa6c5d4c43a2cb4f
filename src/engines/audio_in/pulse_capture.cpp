/*
 * Records 16-bit mono samples on the sound library's own thread and queues the newest for a caller
 * on another. start() only begins the connection; once the context is ready, contextChanged()
 * opens the stream, and samplesArrived() passes what comes in to keep(), which fills the queue
 * that take() and newest() read. mutex_ guards that queue alone, the loop's lock guards the
 * context and stream while the thread runs, and the two flags are atomic.
 */
#include "pulse_capture.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <cstring>

namespace lumo {

namespace {
// Fragments of 30 ms: the recogniser sees the end of an utterance that soon.
constexpr int kFragmentMs = 30;
} // namespace

PulseCapture::PulseCapture(QByteArray source, int sampleRate, QByteArray streamName, qsizetype keptSamples)
    : source_(std::move(source)), sampleRate_(sampleRate), streamName_(std::move(streamName)),
      keptSamples_(std::max<qsizetype>(keptSamples, 1))
{
}

PulseCapture::~PulseCapture()
{
    stop();
}

bool PulseCapture::start()
{
    // Closes an earlier capture first; samples it left in the queue stay there, only the flags
    // start afresh.
    stop();
    answered_ = false;
    failed_ = false;
    loop_ = pa_threaded_mainloop_new();
    if (!loop_)
        return false;
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "LumoHanZi");
    if (!context_ || pa_threaded_mainloop_start(loop_) < 0) {
        stop();
        return false;
    }
    // The loop's thread is already running, so the context may only be touched under its lock.
    pa_threaded_mainloop_lock(loop_);
    pa_context_set_state_callback(context_, &PulseCapture::contextChanged, this);
    // Never start a sound server of our own.
    const bool connecting = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
    pa_threaded_mainloop_unlock(loop_);
    if (!connecting) {
        stop();
        return false;
    }
    return true;
}

void PulseCapture::stop()
{
    if (!loop_)
        return;
    // Disconnecting only closes our end: nothing here waits for the server.
    pa_threaded_mainloop_lock(loop_);
    if (stream_) {
        // Callbacks go first: disconnecting changes the state to terminated, which would otherwise
        // set failed_ on an ordinary stop.
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    // Must be released before the next call, which joins the loop's thread; that thread needs the
    // lock to finish.
    pa_threaded_mainloop_unlock(loop_);
    pa_threaded_mainloop_stop(loop_);
    pa_threaded_mainloop_free(loop_);
    loop_ = nullptr;
}

// Runs on the loop's thread with its lock held, so openStream() needs no locking of its own.
void PulseCapture::contextChanged(pa_context* context, void* self)
{
    auto* capture = static_cast<PulseCapture*>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        capture->openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        capture->failed_ = true;
        break;
    default:
        break;
    }
}

void PulseCapture::openStream()
{
    const pa_sample_spec format{PA_SAMPLE_S16LE, static_cast<uint32_t>(sampleRate_), 1};
    stream_ = pa_stream_new(context_, streamName_.constData(), &format, nullptr);
    if (!stream_) {
        failed_ = true;
        return;
    }
    pa_stream_set_state_callback(stream_, &PulseCapture::streamChanged, this);
    pa_stream_set_read_callback(stream_, &PulseCapture::samplesArrived, this);
    pa_buffer_attr attributes;
    std::memset(&attributes, 0xff, sizeof attributes); // the server's defaults
    // In bytes, two per sample: at 44100 Hz, 44100 * 30 / 1000 = 1323 samples, so 2646 bytes.
    attributes.fragsize = static_cast<uint32_t>(sampleRate_ * kFragmentMs / 1000 * 2);
    if (pa_stream_connect_record(stream_, source_.isEmpty() ? nullptr : source_.constData(), &attributes,
                                 PA_STREAM_ADJUST_LATENCY) < 0)
        failed_ = true;
}

void PulseCapture::streamChanged(pa_stream* stream, void* self)
{
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
        static_cast<PulseCapture*>(self)->failed_ = true;
}

void PulseCapture::samplesArrived(pa_stream* stream, size_t, void* self)
{
    auto* capture = static_cast<PulseCapture*>(self);
    while (pa_stream_readable_size(stream) > 0) {
        const void* data = nullptr;
        size_t bytes = 0;
        if (pa_stream_peek(stream, &data, &bytes) < 0)
            return;
        if (bytes == 0)
            return;
        // A hole (data null) is samples the server lost: nothing to keep.
        if (data)
            capture->keep(static_cast<const char*>(data), bytes);
        // Each fragment peeked, a hole too, has to be dropped, or the next peek returns the same
        // one.
        pa_stream_drop(stream);
    }
}

void PulseCapture::keep(const char* data, size_t bytes)
{
    // An odd last byte is left out.
    const std::size_t count = bytes / 2;
    {
        const std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < count; ++i) {
            qint16 sample;
            std::memcpy(&sample, data + i * 2, 2);
            samples_.push_back(sample);
        }
        // With a limit of 2048, a full queue given 1323 more samples grows to 3371, then loses its
        // 1323 oldest.
        while (static_cast<qsizetype>(samples_.size()) > keptSamples_)
            samples_.pop_front();
    }
    if (count > 0)
        answered_ = true;
}

int PulseCapture::take(qint16* samples, int max)
{
    const std::lock_guard lock(mutex_);
    // A negative max counts as 0, and the result never exceeds max, so it fits an int.
    const int n = static_cast<int>(std::min<std::size_t>(samples_.size(), static_cast<std::size_t>(std::max(max, 0))));
    std::copy_n(samples_.begin(), n, samples);
    samples_.erase(samples_.begin(), samples_.begin() + n);
    return n;
}

std::vector<qint16> PulseCapture::newest(int max) const
{
    const std::lock_guard lock(mutex_);
    const std::size_t n = std::min<std::size_t>(samples_.size(), static_cast<std::size_t>(std::max(max, 0)));
    // With 2048 held and max 500, the copy starts at index 1548; with fewer held than max, it is
    // the whole queue.
    return {samples_.end() - static_cast<std::ptrdiff_t>(n), samples_.end()};
}

} // namespace lumo
