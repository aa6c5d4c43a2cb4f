#pragma once
// The three header records of a PCM WAV file: the RIFF record (12 bytes),
// the format record (24 bytes) and the data-chunk header (8 bytes), 44 bytes
// in all, little-endian.

#include "engines/audio_in/wave_format.h"

#include <QByteArray>
#include <cstdint>

namespace lumo {

class CWaveFile {
public:
    static constexpr int kHeaderBytes = 44;

    explicit CWaveFile(const WaveFormat& format = {}) : format_(format) {}

    const WaveFormat& waveFormat() const { return format_; }
    // The whole header for `dataBytes` bytes of samples.
    QByteArray header(std::uint32_t dataBytes) const;

private:
    WaveFormat format_;
};

} // namespace lumo
