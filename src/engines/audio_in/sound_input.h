#pragma once
// What the program needs from the sound-input side: whether there is a
// microphone, continuous capture, and the latest captured block.

#include <QString>

namespace lumo {

class SoundInput {
public:
    virtual ~SoundInput() = default;
    virtual int deviceCount() const = 0;
    // Starts continuous capture without waiting for the device; returns
    // whether it was begun.
    virtual bool startCapture() = 0;
    // The microphone capture uses, as the sound system names it; empty when none.
    virtual QString deviceName() const { return {}; }
    // Whether a capture that started has failed since (the device refused or went away).
    virtual bool captureFailed() const { return false; }
    // Whether samples have arrived since the capture started; an input that
    // cannot tell says yes.
    virtual bool captureAnswered() const { return true; }
    virtual void stopCapture() = 0;
    // Absolute value of the sample in the middle of the latest captured block,
    // 0 when nothing was captured yet.
    virtual int middleSampleLevel() const = 0;
};

} // namespace lumo
