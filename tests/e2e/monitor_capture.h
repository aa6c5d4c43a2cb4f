#pragma once
// Listens to what the private PulseAudio server plays: records the null
// sink's monitor ("lumo_speakers.monitor") at 16 kHz mono with parec (Qt
// does not offer monitors as inputs), and measures the loud part of what it
// heard. Positions are sample counts, not clock time.
// It asks the server for 10 ms of latency, which holds the null sink at a
// low latency too; a capture at the server's own latency (`ServerLatency`)
// hears the sink as a listener does that asks for none, its sound coming
// in fragments of up to 2 s.

#include <QProcess>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumo::testing {

constexpr int kMonitorRate = 16000;

struct LoudSpan {
    std::size_t first; // first sample of the first loud 10 ms window
    std::size_t last;  // last sample of the last loud window
    double seconds() const { return double(last - first) / kMonitorRate; }
};

// The loud parts of 16 kHz samples as MonitorCapture::loudSpans finds them.
std::vector<LoudSpan> LoudSpansOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to,
                                  int gapMs, int threshold = 1000);

class MonitorCapture {
public:
    enum Latency { LowLatency, ServerLatency };
    explicit MonitorCapture(Latency latency = LowLatency);
    ~MonitorCapture();

    // Starts listening and waits until the server delivers sound; false when
    // there is no monitor or it stays mute. What is heard after a stop()
    // follows what was heard before it.
    bool start();
    void stop();
    // Lets the event loop run for `ms`, collecting what arrives.
    void pump(int ms);
    std::size_t position() const { return samples_.size(); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    // The loud part of the samples from `from` on (windows whose peak
    // passes `threshold`).
    std::optional<LoudSpan> loudSpan(std::size_t from = 0, int threshold = 1000) const;
    // The same for the samples from `from` up to `to`.
    std::optional<LoudSpan> loudSpanBetween(std::size_t from, std::size_t to, int threshold = 1000) const;
    // The loud parts of the samples from `from` up to `to`, one span each
    // wherever at least `gapMs` of quiet lie between loud windows.
    std::vector<LoudSpan> loudSpans(std::size_t from, std::size_t to, int gapMs, int threshold = 1000) const;
    // Zero crossings a second inside a span: twice a tone's frequency.
    double crossingsPerSecond(const LoudSpan& span) const;

private:
    void take();

    Latency latency_;
    QProcess parec_;
    QByteArray pending_;
    std::vector<std::int16_t> samples_;
};

} // namespace lumo::testing
