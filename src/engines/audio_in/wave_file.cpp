/*
 * Builds the 44-byte header of a PCM WAV file field by field, little-endian whatever the machine's
 * own byte order, from the stored format and a byte count the caller supplies.
 */
#include "wave_file.h"

#include <QtEndian>

namespace lumo {

namespace {
void put32(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void put16(QByteArray& out, std::uint16_t value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}
} // namespace

QByteArray CWaveFile::header(std::uint32_t dataBytes) const
{
    QByteArray out;
    out.reserve(kHeaderBytes);
    out.append("RIFF", 4);
    // This size leaves out the RIFF tag and itself, 8 of the 44 bytes: 32000 bytes of samples give
    // 32036.
    put32(out, 36 + dataBytes);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    // Length of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, static_cast<std::uint16_t>(format_.channels));
    put32(out, static_cast<std::uint32_t>(format_.sampleRate));
    put32(out, static_cast<std::uint32_t>(format_.bytesPerSecond()));
    put16(out, static_cast<std::uint16_t>(format_.blockAlign()));
    put16(out, static_cast<std::uint16_t>(format_.bitsPerSample));
    out.append("data", 4);
    put32(out, dataBytes);
    return out;
}

} // namespace lumo
