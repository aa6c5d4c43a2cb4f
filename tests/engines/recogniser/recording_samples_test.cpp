// A pupil's WAV file as the recogniser hears it: any common PCM format
// becomes the 16 kHz mono 16-bit samples it was made from.
#include "engines/recogniser/audio_input.h"

#include <gtest/gtest.h>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <vector>

namespace lumo {
namespace {

// A 440 Hz tone at `rate`, half of full scale, 0.5 s.
std::vector<double> tone(int rate)
{
    // Whole samples only: 22050 Hz gives 11025.
    std::vector<double> t(static_cast<std::size_t>(rate / 2));
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i] = 0.5 * std::sin(2 * std::numbers::pi * 440.0 * double(i) / rate);
    return t;
}

// WAV fields are little-endian, so the bytes are turned on a big-endian machine. The type of value
// sets the width of the field, which is why the calls name it.
template <typename T>
void put(QByteArray& out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// A WAV file of `samples` (-1 to 1) in every one of `channels`.
QByteArray wav(const std::vector<double>& samples, int rate, int channels, int bits, bool floating, bool extensible)
{
    QByteArray data;
    for (double s : samples)
        for (int c = 0; c < channels; ++c) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0.5 becomes 64 + 128 = 192;
            // the wider ones are signed. No integer type has 24 bits, so those samples are written
            // as three bytes, lowest first.
            if (floating)
                put<float>(data, float(s));
            else if (bits == 8)
                data.append(char(std::lround(s * 127.0) + 128));
            else if (bits == 16)
                put<qint16>(data, qint16(std::lround(s * 32767.0)));
            else if (bits == 24) {
                const qint32 v = qint32(std::lround(s * 8388607.0));
                data.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)).append(char((v >> 16) & 0xFF));
            } else
                put<qint32>(data, qint32(std::lround(s * 2147483647.0)));
        }
    const quint16 tag = floating ? 3 : 1;
    QByteArray fmt;
    // In an extensible header this field only says so, and the real tag (1 for PCM, 3 for floats)
    // comes at the start of the subformat further down.
    put<quint16>(fmt, extensible ? 0xFFFE : tag);
    put<quint16>(fmt, quint16(channels));
    put<quint32>(fmt, quint32(rate));
    put<quint32>(fmt, quint32(rate * channels * bits / 8));
    put<quint16>(fmt, quint16(channels * bits / 8));
    put<quint16>(fmt, quint16(bits));
    if (extensible) {
        // The number of bytes that follow in the extension: 2 + 4 + 2 + 14 = 22.
        put<quint16>(fmt, 22);
        put<quint16>(fmt, quint16(bits));
        put<quint32>(fmt, 3); // front left and right
        put<quint16>(fmt, tag);
        // The length is given because the text has zero bytes, at the first of which it would
        // otherwise end.
        fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    QByteArray file("RIFF");
    // Counts all that follows this field: WAVE, the two chunk headers of 8 bytes and their
    // contents. For 16 kHz mono 16-bit that is 4 + 8 + 16 + 8 + 16000 = 16036.
    put<quint32>(file, quint32(4 + 8 + fmt.size() + 8 + data.size()));
    file.append("WAVEfmt ");
    put<quint32>(file, quint32(fmt.size()));
    file.append(fmt).append("data");
    put<quint32>(file, quint32(data.size()));
    return file.append(data);
}

TEST(RecordingSamples, EveryCommonFormatIsHeardAsThe16kHzMonoSamplesOfTheSameSound)
{
    const std::vector<double> expected = tone(16000);
    const struct {
        int rate, channels, bits;
        bool floating, extensible;
        // The 16 kHz mono 16-bit file needs no resampling, so only rounding may differ, about
        // 0.00003. The others leave room for the resampler, and 8 bits for their coarse steps of
        // 1/127 as well.
        double tolerance; // of full scale
    } cases[] = {
        {16000, 1, 16, false, false, 0.0001}, {44100, 2, 16, false, false, 0.01}, {48000, 2, 16, false, false, 0.01},
        {22050, 1, 8, false, false, 0.02},    {22050, 2, 8, false, false, 0.02},  {48000, 2, 24, false, true, 0.01},
        {32000, 1, 32, false, false, 0.01},   {44100, 2, 32, true, false, 0.01},  {8000, 1, 16, false, false, 0.02},
    };
    for (const auto& c : cases) {
        const std::string name = std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " channels, "
            + std::to_string(c.bits) + (c.floating ? " bit floats" : " bits") + (c.extensible ? ", extensible" : "");
        QString error;
        const QByteArray samples =
            RecordingSamples(wav(tone(c.rate), c.rate, c.channels, c.bits, c.floating, c.extensible), &error);
        ASSERT_TRUE(error.isEmpty()) << name << ": " << error.toStdString();
        // Two bytes a sample; one sample more or less is allowed for rounding in the change of
        // rate.
        ASSERT_NEAR(double(samples.size() / 2), double(expected.size()), 1.0) << name;
        // The tone itself, away from the ends the resampler cannot see past
        // (an 8 kHz file holds nothing above 4 kHz, which a 440 Hz tone lacks).
        double worst = 0.0;
        // Leaves out 100 samples, 6.25 ms, at each end.
        for (qsizetype i = 100; i + 100 < samples.size() / 2; ++i) {
            const double heard = qFromLittleEndian<qint16>(samples.constData() + 2 * i) / 32767.0;
            worst = std::max(worst, std::abs(heard - expected[std::size_t(i)]));
        }
        EXPECT_LT(worst, c.tolerance) << name;
    }
}

TEST(RecordingSamples, AFormatItCannotReadIsRefusedWithItsReason)
{
    QByteArray alaw = wav(tone(8000), 8000, 1, 8, false, false);
    // The format tag starts at byte 20, after 12 bytes of RIFF header and 8 of chunk header; the
    // channel count follows at 22. Both are small numbers, so changing the low byte is enough.
    alaw[20] = 6; // WAVE_FORMAT_ALAW
    // Only the header says 400000 Hz; the samples are an ordinary tone.
    QByteArray tooFast = wav(tone(16000), 400000, 1, 16, false, false);
    QByteArray noChannels = wav(tone(16000), 16000, 1, 16, false, false);
    noChannels[22] = 0;
    const struct {
        const char* what;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"A-law", alaw, "format 6"},
        {"400 kHz", tooFast, "400000 Hz"},
        {"no channels", noChannels, "0 channels"},
        {"12-bit", wav(tone(16000), 16000, 1, 12, false, false), "12 bits"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_TRUE(RecordingSamples(c.file, &error).isEmpty()) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
    }
}

} // namespace
} // namespace lumo
