#pragma once
// Recording 16-bit mono samples from a PulseAudio source without ever
// waiting on the sound server: connecting, opening the stream and reading
// all happen in callbacks on the library's own thread, and the caller only
// takes what has arrived. A source that is suspended, or present but
// silent, leaves the capture open and empty (answered() stays false);
// stopping is immediate whatever the server does.

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <deque>
#include <mutex>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace lumo {

class PulseCapture {
public:
    // `source` as the server names it, empty for its default source; at most
    // `keptSamples` are held, the oldest dropped first.
    PulseCapture(QByteArray source, int sampleRate, QByteArray streamName, qsizetype keptSamples);
    ~PulseCapture();
    PulseCapture(const PulseCapture&) = delete;
    PulseCapture& operator=(const PulseCapture&) = delete;

    // Begins connecting; false when the library cannot even begin. Returns
    // at once: whether the source opens shows in answered() and failed().
    bool start();
    // Ends the capture at once; what was taken stays taken.
    void stop();

    // Moves up to `max` of the oldest held samples into `samples`; returns
    // how many, 0 when none arrived.
    int take(qint16* samples, int max);
    // The newest `max` held samples, oldest first, leaving them held.
    std::vector<qint16> newest(int max) const;

    // Samples have arrived since start().
    bool answered() const { return answered_; }
    // The server refused the capture or went away.
    bool failed() const { return failed_; }

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void samplesArrived(pa_stream* stream, size_t bytes, void* self);
    void openStream();
    void keep(const char* data, size_t bytes);

    QByteArray source_;
    int sampleRate_;
    QByteArray streamName_;
    qsizetype keptSamples_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    mutable std::mutex mutex_;
    std::deque<qint16> samples_;
    std::atomic<bool> answered_{false};
    std::atomic<bool> failed_{false};
};

} // namespace lumo
