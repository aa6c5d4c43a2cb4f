/*
 * Runs parec as a child process and turns its raw output into one growing array of 16-bit samples,
 * in which loud stretches and zero crossings are then measured. Bytes move from the process
 * through `pending_` into `samples_` only while `pump` runs, so a caller has to pump before it
 * measures recent sound. `samples_` is never emptied, which keeps positions taken earlier valid
 * across a stop and a new start.
 */
#include "monitor_capture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace lumo::testing {

MonitorCapture::MonitorCapture(Latency latency) : latency_(latency) {}

MonitorCapture::~MonitorCapture()
{
    stop();
}

bool MonitorCapture::start()
{
    QStringList arguments{QStringLiteral("--device=lumo_speakers.monitor"), QStringLiteral("--format=s16le"),
                          QStringLiteral("--rate=16000"), QStringLiteral("--channels=1"), QStringLiteral("--raw")};
    if (latency_ == LowLatency)
        arguments << QStringLiteral("--latency-msec=10");
    parec_.start(QStringLiteral("parec"), arguments);
    if (!parec_.waitForStarted(5000))
        return false;
    // A server that has just started takes a moment before its sink runs.
    const std::size_t from = position();
    QElapsedTimer waited;
    waited.start();
    // Half a second of new samples (8000) proves that sound is flowing; the wait ends early when
    // parec exits, and after 15 s at the latest.
    while (position() < from + kMonitorRate / 2 && waited.elapsed() < 15000 && parec_.state() == QProcess::Running)
        pump(20);
    return position() >= from + kMonitorRate / 2;
}

void MonitorCapture::stop()
{
    if (parec_.state() == QProcess::NotRunning)
        return;
    parec_.kill();
    parec_.waitForFinished(2000);
    // Half a sample left here would shift the byte pairs of the next recording.
    pending_.clear();
}

void MonitorCapture::take()
{
    pending_ += parec_.readAllStandardOutput();
    // Only whole samples are moved: of 5 pending bytes, 4 become two samples and the last waits
    // for its other half.
    const std::size_t count = static_cast<std::size_t>(pending_.size()) / 2;
    const std::size_t at = samples_.size();
    samples_.resize(at + count);
    std::memcpy(samples_.data() + at, pending_.constData(), count * 2);
    pending_.remove(0, static_cast<qsizetype>(count * 2));
}

void MonitorCapture::pump(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // The body runs before the time is checked, so even `pump(1)` collects once.
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        take();
        QThread::msleep(2);
    } while (timer.elapsed() < ms);
}

std::optional<LoudSpan> MonitorCapture::loudSpan(std::size_t from, int threshold) const
{
    return loudSpanBetween(from, samples_.size(), threshold);
}

std::optional<LoudSpan> MonitorCapture::loudSpanBetween(std::size_t from, std::size_t to, int threshold) const
{
    // One span however long the quiet inside it.
    const std::vector<LoudSpan> spans = LoudSpansOf(samples_, from, to, std::numeric_limits<int>::max(), threshold);
    if (spans.empty())
        return std::nullopt;
    return spans.front();
}

std::vector<LoudSpan> MonitorCapture::loudSpans(std::size_t from, std::size_t to, int gapMs, int threshold) const
{
    return LoudSpansOf(samples_, from, to, gapMs, threshold);
}

std::vector<LoudSpan> LoudSpansOf(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to,
                                  int gapMs, int threshold)
{
    constexpr std::size_t kWindow = kMonitorRate / 100;
    // Widened before multiplying, since `loudSpanBetween` passes the largest int.
    const std::size_t gap = std::size_t(gapMs) * kMonitorRate / 1000;
    std::vector<LoudSpan> spans;
    const std::size_t end = std::min(to, samples.size());
    // Windows are counted from `from`; a tail under 160 samples is not examined.
    for (std::size_t w = from; w + kWindow <= end; w += kWindow) {
        int peak = 0;
        for (std::size_t i = w; i < w + kWindow; ++i)
            peak = std::max(peak, std::abs(int(samples[i])));
        if (peak < threshold)
            continue;
        // With `gapMs` 100 the gap is 1600: after a window ending at 159, one at 1760 is 1601 away
        // and opens a new span, one at 1600 extends the old.
        if (spans.empty() || w - spans.back().last > gap)
            spans.push_back(LoudSpan{w, w + kWindow - 1});
        spans.back().last = w + kWindow - 1;
    }
    return spans;
}

double MonitorCapture::crossingsPerSecond(const LoudSpan& span) const
{
    int crossings = 0;
    // Zero counts as positive, so touching zero from above is no crossing.
    for (std::size_t i = span.first + 1; i <= span.last && i < samples_.size(); ++i)
        crossings += (samples_[i - 1] < 0) != (samples_[i] < 0) ? 1 : 0;
    const double seconds = span.seconds();
    return seconds > 0 ? crossings / seconds : 0.0;
}

} // namespace lumo::testing
