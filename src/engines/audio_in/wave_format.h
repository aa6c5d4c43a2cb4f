#pragma once
// PCM format of a recording: the learner's voice is kept at 16 kHz, one
// channel, 16 bits per sample (32,000 bytes per second).

namespace lumo {

struct WaveFormat {
    int sampleRate = 16000;
    int bitsPerSample = 16;
    int channels = 1;

    int blockAlign() const { return bitsPerSample / 8 * channels; }
    int bytesPerSecond() const { return blockAlign() * sampleRate; }
};

} // namespace lumo
