/*
 * Captures 16-bit mono sound from the preferred microphone and keeps the latest block for a level
 * reading. Starting opens the source and connects its device to the block reader, which replaces
 * the stored samples whenever data arrives. The level is then taken from that block without
 * touching the device.
 */
#include "qt_sound_input.h"

#include "engines/audio_in/microphones.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <cstdlib>
#include <cstring>

namespace lumo {

namespace {
constexpr int kSampleRate = 44100;
// 2,048 frames of 16-bit mono.
constexpr int kBlockBytes = 2048 * 2;
} // namespace

QtSoundInput::QtSoundInput(QObject* parent) : QObject(parent) {}

QtSoundInput::~QtSoundInput()
{
    stopCapture();
}

int QtSoundInput::deviceCount() const
{
    return microphoneCount();
}

bool QtSoundInput::startCapture()
{
    // Any running capture is ended first, so a restart picks the microphone afresh.
    stopCapture();
    const QAudioDevice device = preferredMicrophone();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    source_ = std::make_unique<QAudioSource>(device, format);
    source_->setBufferSize(kBlockBytes * 4);
    // The returned device belongs to the source, so both are dropped together.
    device_ = source_->start();
    if (!device_) {
        source_.reset();
        return false;
    }
    connect(device_, &QIODevice::readyRead, this, &QtSoundInput::readBlock);
    return true;
}

QString QtSoundInput::deviceName() const
{
    return preferredMicrophone().description();
}

bool QtSoundInput::captureFailed() const
{
    // stopCapture() drops the source, so a deliberate stop does not count as a failure.
    return source_ && source_->error() != QAudio::NoError && source_->state() == QAudio::StoppedState;
}

void QtSoundInput::stopCapture()
{
    if (source_)
        source_->stop();
    source_.reset();
    device_.clear();
}

void QtSoundInput::readBlock()
{
    if (!device_)
        return;
    const QByteArray data = device_->readAll();
    // Keep the last whole block of samples that arrived.
    const qsizetype usable = std::min<qsizetype>(data.size(), kBlockBytes) & ~qsizetype(1);
    if (usable <= 0)
        return;
    block_.resize(static_cast<std::size_t>(usable / 2));
    // With 10000 bytes waiting, 4096 are kept from offset 5904; even offsets keep samples whole.
    const qsizetype offset = (data.size() - usable) & ~qsizetype(1);
    std::memcpy(block_.data(), data.constData() + offset, static_cast<std::size_t>(usable));
}

int QtSoundInput::middleSampleLevel() const
{
    if (block_.empty())
        return 0;
    // Widened before abs(), so -32768 gives 32768.
    return std::abs(static_cast<int>(block_[block_.size() / 2]));
}

} // namespace lumo
