/*
 * Brings recordings and microphone sound to the recogniser as 16 kHz mono 16-bit samples.
 * RecordingSamples walks the chunks of a WAV file: readFormat must have accepted a "fmt " chunk
 * before the "data" chunk is reached, then toRecognisersSamples decodes each frame through
 * sampleAt, averages its channels and resamples the result. ConvertRecording writes those samples
 * to a raw file, while RecordingInput keeps them in memory and hands them out piece by piece.
 * MicrophoneInput passes its reads on to a PulseCapture that it starts when constructed.
 */
#include "audio_input.h"

#include "core/text_decode.h"
#include "engines/audio_in/pulse_capture.h"
#include "engines/voice/pcm_resample.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace lumo {

namespace {

constexpr int kSampleRate = 16000;
// Ten seconds: decoders that fall behind for a moment lose nothing.
constexpr qsizetype kKeptSamples = kSampleRate * 10;

} // namespace

namespace {

struct SampleFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    bool floating = false;
    // Bytes of one sample for every channel together: stereo at 24 bits gives 2 * 24 / 8 = 6.
    int frameBytes() const { return channels * bits / 8; }
};

// The format of a "fmt " chunk, or an error text.
std::optional<SampleFormat> readFormat(const char* f, quint32 size, QString* error)
{
    quint16 tag = qFromLittleEndian<quint16>(f);
    SampleFormat format;
    format.channels = qFromLittleEndian<quint16>(f + 2);
    // The cap makes the unsigned rate fit an int; a rate cut here is still far over 192000 and is
    // refused below.
    format.rate = static_cast<int>(std::min<quint32>(qFromLittleEndian<quint32>(f + 4), 1u << 30));
    format.bits = qFromLittleEndian<quint16>(f + 14);
    constexpr quint16 kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
    // The sub-format lies in bytes 24 and 25, so a shorter chunk keeps the extensible tag and is
    // refused below.
    if (tag == kExtensible && size >= 40)
        tag = qFromLittleEndian<quint16>(f + 24); // the first two bytes of the sub-format's GUID
    format.floating = tag == kFloat;
    const bool bitsOk = format.floating ? format.bits == 32
                                        : format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32;
    // sampleAt knows only these widths, and toRecognisersSamples divides by the frame size, which
    // the width and channel checks keep above zero.
    if ((tag != kPcm && tag != kFloat) || !bitsOk) {
        *error = QStringLiteral("the recording is no PCM WAV of 8, 16, 24 or 32 bits or 32-bit floats (format %1, %2 bits)")
                     .arg(tag)
                     .arg(format.bits);
        return std::nullopt;
    }
    if (format.channels < 1 || format.rate < 8000 || format.rate > 192000) {
        *error = QStringLiteral("the recording has %1 channels at %2 Hz (1 or more channels at 8 to 192 kHz are read)")
                     .arg(format.channels)
                     .arg(format.rate);
        return std::nullopt;
    }
    return format;
}

// One sample of one channel as a value of 16-bit range.
double sampleAt(const char* p, const SampleFormat& format)
{
    switch (format.bits) {
    case 8:
        // Eight-bit samples are unsigned with silence at 128: byte 0 becomes -32768 and byte 255
        // becomes 32512.
        return (static_cast<unsigned char>(*p) - 128) * 256.0;
    case 16:
        return qFromLittleEndian<qint16>(p);
    case 24:
        // The three bytes go into the top of a 32-bit word so that the sign bit lands in its
        // place; bytes 00 00 40 (hex) give 1073741824 / 65536 = 16384.
        return (static_cast<qint32>(static_cast<quint32>(static_cast<unsigned char>(p[0])) << 8
                                    | static_cast<quint32>(static_cast<unsigned char>(p[1])) << 16
                                    | static_cast<quint32>(static_cast<unsigned char>(p[2])) << 24))
            / 65536.0;
    default:
        if (format.floating) {
            const float v = qFromLittleEndian<float>(p);
            // NaN and infinity become silence, since one of them would spoil the sum of the whole
            // frame; values beyond full scale are clipped.
            return std::isfinite(v) ? std::clamp(double(v), -1.0, 1.0) * 32767.0 : 0.0;
        }
        return qFromLittleEndian<qint32>(p) / 65536.0;
    }
}

// The samples of a data chunk as 16 kHz mono 16-bit.
QByteArray toRecognisersSamples(const char* data, qsizetype bytes, const SampleFormat& format)
{
    const int frameBytes = format.frameBytes();
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
    const qsizetype frames = bytes / frameBytes;
    std::vector<std::int16_t> mono(static_cast<std::size_t>(frames));
    for (qsizetype i = 0; i < frames; ++i) {
        const char* frame = data + i * frameBytes;
        double sum = 0.0;
        for (int c = 0; c < format.channels; ++c)
            sum += sampleAt(frame + c * (format.bits / 8), format);
        // The clamp is needed even for integer input: a 24- or 32-bit peak is just under 32768 and
        // rounds up to it, which would wrap to a negative sample.
        mono[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::clamp(std::lround(sum / format.channels), -32768L, 32767L));
    }
    // Channels are averaged before this call, so only one stream is resampled.
    const std::vector<std::int16_t> heard = resamplePcm(mono.data(), mono.size(), format.rate, kSampleRate);
    QByteArray out(static_cast<qsizetype>(heard.size()) * 2, Qt::Uninitialized);
    for (std::size_t i = 0; i < heard.size(); ++i)
        qToLittleEndian<qint16>(heard[i], out.data() + 2 * i);
    return out;
}

} // namespace

QByteArray RecordingSamples(const QByteArray& file, QString* error)
{
    // Anything without the RIFF and WAVE marks is taken as raw samples and returned unchanged,
    // with `error` untouched.
    if (!file.startsWith("RIFF") || file.size() < 12 || file.mid(8, 4) != "WAVE")
        return file;
    qsizetype at = 12;
    std::optional<SampleFormat> format;
    while (at + 8 <= file.size()) {
        const QByteArray id = file.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= file.size()) {
            // When the file ends before byte 40 of the chunk, the size is passed as 16 so that
            // readFormat does not read the sub-format past the end.
            format = readFormat(file.constData() + body, body + 40 <= file.size() ? size : 16, error);
            if (!format)
                return {};
        } else if (id == "data") {
            if (!format) {
                *error = QStringLiteral("the recording has no format before its samples");
                return {};
            }
            // A chunk may claim more bytes than the file holds, as in a recording that was cut
            // off; what is there is used.
            const qsizetype bytes = std::min<qsizetype>(size, file.size() - body);
            // Samples already in the recogniser's format are copied out without decoding or
            // resampling.
            if (format->channels == 1 && format->rate == kSampleRate && format->bits == 16 && !format->floating)
                return file.mid(body, bytes);
            const QByteArray samples = toRecognisersSamples(file.constData() + body, bytes, *format);
            if (samples.isEmpty())
                *error = QStringLiteral("the recording has no samples");
            return samples;
        }
        // Chunks are padded to an even length: a body at 20 of size 5 puts the next header at 26.
        at = body + size + (size & 1);
    }
    *error = QStringLiteral("the recording has no samples");
    return {};
}

bool ConvertRecording(const QString& wavPath, const QString& rawPath, QString* error, QString* reason)
{
    const auto bytes = readFileLimited(wavPath, kLongestRecordingBytes, reason);
    if (!bytes) {
        *error = QStringLiteral("cannot read %1").arg(wavPath);
        return false;
    }
    // RecordingSamples would pass such a file through as raw samples, so the same test is made
    // here first to refuse it.
    if (!bytes->startsWith("RIFF") || bytes->size() < 12 || bytes->mid(8, 4) != "WAVE") {
        *error = QStringLiteral("%1 is not a WAV file").arg(wavPath);
        return false;
    }
    QString format;
    const QByteArray samples = RecordingSamples(*bytes, &format);
    if (!format.isEmpty()) {
        *error = QStringLiteral("%1: %2").arg(wavPath, format);
        return false;
    }
    QFile raw(rawPath);
    if (!raw.open(QIODevice::WriteOnly) || raw.write(samples) != samples.size()) {
        *error = QStringLiteral("cannot write a scratch copy of the recording");
        return false;
    }
    return true;
}

// capture_ is declared before ok_ in the class, so the capture exists when start() is called on
// it.
MicrophoneInput::MicrophoneInput()
    : capture_(std::make_unique<PulseCapture>(QByteArray(), kSampleRate, "LumoHanZi recogniser", kKeptSamples)),
      ok_(capture_->start())
{
}

// Defined here because the header only declares PulseCapture, and unique_ptr needs the complete
// type to delete it.
MicrophoneInput::~MicrophoneInput() = default;

int MicrophoneInput::read(qint16* samples, int max)
{
    const int n = capture_->take(samples, max);
    // Samples still held after a failure are given out first; -1 comes only once nothing is left.
    return n == 0 && capture_->failed() ? -1 : n;
}

RecordingInput::RecordingInput(const QString& path)
{
    QString why;
    const auto bytes = readFileLimited(path, kLongestRecordingBytes, &why);
    if (!bytes) {
        error_ = QStringLiteral("cannot open the recording %1: %2").arg(path, why);
        return;
    }
    data_ = RecordingSamples(*bytes, &error_);
    ok_ = error_.isEmpty();
}

int RecordingInput::read(qint16* samples, int max)
{
    // at_ counts bytes, not samples; an odd byte at the end is never read.
    const qsizetype left = (data_.size() - at_) / 2;
    if (left <= 0)
        return -1;
    // The smaller value is chosen before narrowing, so a count too large for an int cannot wrap.
    const int n = static_cast<int>(std::min<qsizetype>(left, max));
    std::memcpy(samples, data_.constData() + at_, static_cast<size_t>(n) * 2);
    at_ += qsizetype(n) * 2;
    return n;
}

} // namespace lumo
