/*
 * Opens the preferred microphone in the format the sink asks for and passes each block Qt
 * announces on to the sink. Starting ends a running recording first, and stopping drains the
 * device before letting go of it. The sink is only borrowed, so it must stay alive until the
 * recording is stopped or the recorder destroyed.
 */
#include "wave_recorder.h"

#include "engines/audio_in/microphones.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace lumo {

CWaveRecorder::CWaveRecorder(QObject* parent) : QObject(parent) {}

CWaveRecorder::~CWaveRecorder()
{
    stop();
}

int CWaveRecorder::microphoneCount() const
{
    return lumo::microphoneCount();
}

bool CWaveRecorder::start(CWaveDataStore& sink)
{
    stop();
    const QAudioDevice input = preferredMicrophone();
    if (input.isNull())
        return false;
    // The sink's format also sets the buffer size below: at 32000 bytes per second, 32000 / 20 * 2
    // gives 3200 bytes.
    const WaveFormat wave = sink.format();
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(wave.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    source_ = std::make_unique<QAudioSource>(input, format);
    // A tenth of a second a block, as the recording buttons expect.
    source_->setBufferSize(wave.bytesPerSecond() / 20 * 2);
    device_ = source_->start();
    if (!device_ || source_->state() == QAudio::StoppedState) {
        source_.reset();
        device_.clear();
        return false;
    }
    // Set only once the device runs, so a failed start leaves no sink behind.
    sink_ = &sink;
    connect(device_, &QIODevice::readyRead, this, &CWaveRecorder::takeBlocks);
    return true;
}

void CWaveRecorder::takeBlocks()
{
    if (!device_ || !sink_)
        return;
    const QByteArray block = device_->readAll();
    if (!block.isEmpty())
        sink_->write(block.constData(), static_cast<std::size_t>(block.size()));
}

void CWaveRecorder::stop()
{
    if (!source_)
        return;
    // What the device still holds is written before the recording ends.
    takeBlocks();
    source_->stop();
    source_.reset();
    device_.clear();
    sink_ = nullptr;
}

} // namespace lumo
