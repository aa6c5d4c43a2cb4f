#include "pcm_audio_out.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QThread>
#include <algorithm>
#include <vector>

namespace lumo {

namespace {
// Small enough that speech starts at once, large enough that a busy machine
// does not starve it.
constexpr int kBufferMs = 100;
constexpr int kPollMs = 5;
// A stream that takes nothing for this long has stopped moving.
constexpr int kStallMs = 2000;
} // namespace

PcmAudioOut::PcmAudioOut() = default;

PcmAudioOut::~PcmAudioOut()
{
    close();
}

bool PcmAudioOut::open(int sampleRate)
{
    close();
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull())
        return false;
    format_.setSampleRate(sampleRate);
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(output, format_);
    sink_->setBufferSize(format_.bytesForDuration(kBufferMs * 1000));
    device_ = sink_->start();
    if (!device_ || sink_->state() == QAudio::StoppedState) {
        sink_.reset();
        device_ = nullptr;
        return false;
    }
    writtenBytes_ = 0;
    return true;
}

bool PcmAudioOut::write(const std::int16_t* samples, std::size_t count, const std::atomic<bool>& cut)
{
    if (!sink_)
        return false;
    const char* data = reinterpret_cast<const char*>(samples);
    qint64 remaining = static_cast<qint64>(count) * 2;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    while (remaining > 0) {
        if (cut.load() || sink_->state() == QAudio::StoppedState)
            return false;
        const qint64 free = std::min<qint64>(sink_->bytesFree(), remaining) & ~qint64(1);
        if (free > 0) {
            const qint64 written = device_->write(data, free);
            if (written < 0)
                return false;
            data += written;
            remaining -= written;
            writtenBytes_ += written;
            sinceProgress.restart();
            continue;
        }
        if (sinceProgress.elapsed() > kStallMs)
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

void PcmAudioOut::drain(const std::atomic<bool>& cut)
{
    if (!sink_ || writtenBytes_ == 0)
        return;
    // Done when the server has played everything written. Its underflow
    // report (the sink's idle state) is not waited for: a server that sends
    // none would hold the voice "speaking" for the whole stall limit.
    const qint64 writtenUs = format_.durationForBytes(writtenBytes_);
    const qint64 limitMs = (writtenUs - sink_->processedUSecs()) / 1000 + kStallMs;
    qint64 lastFree = -1;
    bool kicked = false;
    QElapsedTimer unchanged;
    unchanged.start();
    QElapsedTimer total;
    total.start();
    while (!cut.load() && sink_->state() != QAudio::StoppedState && total.elapsed() < limitMs
           && sink_->processedUSecs() < writtenUs) {
        const qint64 free = sink_->bytesFree();
        if (free != lastFree) {
            lastFree = free;
            unchanged.restart();
        } else if (!kicked && unchanged.elapsed() > 4 * kBufferMs) {
            // Less than the server's start threshold was ever written: fill
            // the rest with silence so that it starts.
            const std::vector<char> silence(static_cast<std::size_t>(free & ~qint64(1)), 0);
            device_->write(silence.data(), static_cast<qint64>(silence.size()));
            kicked = true;
        }
        QThread::msleep(kPollMs);
    }
}

void PcmAudioOut::close()
{
    if (sink_)
        sink_->stop();
    sink_.reset();
    device_ = nullptr;
    writtenBytes_ = 0;
}

} // namespace lumo
