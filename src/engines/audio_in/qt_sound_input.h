#pragma once
// Sound input for the level meter: the microphone Qt Multimedia prefers,
// captured as 16-bit mono through PulseAudio without the window ever waiting
// on the sound server (pulse_capture.h); the latest block feeds the meter.

#include "engines/audio_in/sound_input.h"

#include <QObject>
#include <memory>

namespace lumo {

class PulseCapture;

class QtSoundInput final : public QObject, public SoundInput {
    Q_OBJECT
public:
    explicit QtSoundInput(QObject* parent = nullptr);
    ~QtSoundInput() override;

    int deviceCount() const override;
    bool startCapture() override;
    QString deviceName() const override;
    bool captureFailed() const override;
    bool captureAnswered() const override;
    void stopCapture() override;
    int middleSampleLevel() const override;

private:
    std::unique_ptr<PulseCapture> capture_;
};

} // namespace lumo
