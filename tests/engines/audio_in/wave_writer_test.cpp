/*
 * Checks the bytes a recording is stored as, and the rate conversion of 16-bit samples. The header
 * is first read alone, made for a given count of sample bytes; then a whole file goes through
 * open, write and finish and is read back from disk. The last test resamples a sine and judges
 * length, pitch and loudness by the samples that come out.
 */
#include "engines/voice/pcm_resample.h"
#include "engines/audio_in/wave_writer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace lumo {
namespace {

std::uint32_t le32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::uint16_t le16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

TEST(WaveWriter, TheHeaderIsTheFortyFourBytesOfSixteenKilohertzMono)
{
    const QByteArray h = CWaveFile().header(80000);
    ASSERT_EQ(h.size(), 44);
    EXPECT_EQ(h.mid(0, 4), QByteArray("RIFF"));
    // This size leaves out its own field and the four bytes before it: 80000 + 44 - 8 = 80036.
    EXPECT_EQ(le32(h, 4), 80036u);
    EXPECT_EQ(h.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(le32(h, 16), 16u);
    EXPECT_EQ(le16(h, 20), 1u);
    EXPECT_EQ(le16(h, 22), 1u);
    EXPECT_EQ(le32(h, 24), 16000u);
    EXPECT_EQ(le32(h, 28), 32000u);
    EXPECT_EQ(le16(h, 32), 2u);
    EXPECT_EQ(le16(h, 34), 16u);
    EXPECT_EQ(h.mid(36, 4), QByteArray("data"));
    EXPECT_EQ(le32(h, 40), 80000u);
}

TEST(WaveWriter, FinishFixesBothSizesForTheBytesWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("录音 record.wav"));
    CWaveWriter writer;
    ASSERT_TRUE(writer.open(path));
    // 2.5 seconds in blocks of a tenth of a second
    const QByteArray block(3200, '\x11');
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(writer.write(block.constData(), static_cast<std::size_t>(block.size())));
    writer.finish();
    EXPECT_FALSE(writer.isOpen());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 25 blocks of 3200 bytes are 80000; both sizes in the header must agree with this length.
    ASSERT_EQ(bytes.size(), 44 + 80000);
    EXPECT_EQ(le32(bytes, 4), 80036u);
    EXPECT_EQ(le32(bytes, 40), 80000u);
    EXPECT_EQ(bytes.mid(44), QByteArray(80000, '\x11'));
}

TEST(WaveWriter, AFileThatDoesNotOpenIsReported)
{
    QTemporaryDir dir;
    CWaveWriter writer;
    // A directory cannot be opened as a file to write, so this fails on any machine.
    EXPECT_FALSE(writer.open(dir.path()));
    EXPECT_FALSE(writer.write("ab", 2));
}

TEST(PcmResample, KeepsThePitchAndTheDuration)
{
    // one second of 1 kHz at 22,050 Hz
    std::vector<std::int16_t> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(10000 * std::sin(2 * std::numbers::pi * 1000.0 * double(i) / 22050));
    const auto out = resamplePcm(tone.data(), tone.size(), 22050, 16000);
    ASSERT_EQ(out.size(), 16000u);
    int crossings = 0;
    for (std::size_t i = 1; i < out.size(); ++i)
        crossings += (out[i - 1] < 0) != (out[i] < 0) ? 1 : 0;
    // A sine changes sign twice a cycle: 1000 cycles give about 2000 crossings.
    EXPECT_NEAR(crossings, 2000, 10);
    // The outer 100 samples are left out, so that the cut ends of the tone do not decide the peak.
    const auto peak = *std::max_element(out.begin() + 100, out.end() - 100);
    EXPECT_NEAR(peak, 10000, 600);
}

} // namespace
} // namespace lumo
