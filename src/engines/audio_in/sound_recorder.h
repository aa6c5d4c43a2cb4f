#pragma once
// What recording needs from the sound input: whether there is a microphone,
// and capture into a sink until it is stopped. The real one is CWaveRecorder.

#include "engines/audio_in/wave_data_store.h"

namespace lumo {

class SoundRecorder {
public:
    virtual ~SoundRecorder() = default;
    // Capture devices that are microphones (a speaker monitor is none).
    virtual int microphoneCount() const = 0;
    // Captures into `sink` in the sink's format; false when the device
    // cannot be opened. A running capture is stopped first.
    virtual bool start(CWaveDataStore& sink) = 0;
    // Hands what is still buffered to the sink, closes the device and
    // detaches the sink.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

} // namespace lumo
