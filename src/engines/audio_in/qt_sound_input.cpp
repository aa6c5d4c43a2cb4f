/*
 * Feeds a level meter from the preferred microphone through one PulseCapture, which exists only
 * between a successful startCapture() and stopCapture(). The queries read that object and answer
 * false or 0 without it.
 */
#include "qt_sound_input.h"

#include "engines/audio_in/microphones.h"
#include "engines/audio_in/pulse_capture.h"

#include <cstdlib>

namespace lumo {

namespace {
constexpr int kSampleRate = 44100;
// 2,048 frames of 16-bit mono.
constexpr int kBlockSamples = 2048;
} // namespace

QtSoundInput::QtSoundInput(QObject* parent) : QObject(parent) {}

// Defined here because the header only declares PulseCapture, and unique_ptr needs the full type
// to delete it.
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
    stopCapture();
    const QAudioDevice device = preferredMicrophone();
    if (device.isNull())
        return false;
    // The device's id is the source's name on the sound server.
    capture_ = std::make_unique<PulseCapture>(device.id(), kSampleRate, "LumoHanZi level meter", kBlockSamples);
    if (!capture_->start()) {
        // Without this, the queries would go on asking a capture that never began.
        capture_.reset();
        return false;
    }
    return true;
}

QString QtSoundInput::deviceName() const
{
    return preferredMicrophone().description();
}

bool QtSoundInput::captureFailed() const
{
    return capture_ && capture_->failed();
}

bool QtSoundInput::captureAnswered() const
{
    return capture_ && capture_->answered();
}

void QtSoundInput::stopCapture()
{
    capture_.reset();
}

int QtSoundInput::middleSampleLevel() const
{
    if (!capture_)
        return 0;
    const std::vector<qint16> block = capture_->newest(kBlockSamples);
    if (block.empty())
        return 0;
    // Of 2048 samples, index 1024 is taken. As an int, -32768 gives 32768, which qint16 cannot
    // hold.
    return std::abs(static_cast<int>(block[block.size() / 2]));
}

} // namespace lumo
