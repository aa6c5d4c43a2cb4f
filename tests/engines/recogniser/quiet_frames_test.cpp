// When the sound has gone quiet again: the frames at the end of what was
// heard that stay near the room's own level.

#include "engines/recogniser/quiet_frames.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace lumo {
namespace {

// `ms` of noise of about `amplitude` (uniform), or of a 200 Hz tone of that
// amplitude.
std::vector<qint16> noise(int ms, int amplitude, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(-amplitude, amplitude);
    std::vector<qint16> samples(size_t(ms) * 16);
    for (qint16& s : samples)
        s = static_cast<qint16>(level(random));
    return samples;
}

std::vector<qint16> tone(int ms, int amplitude)
{
    std::vector<qint16> samples(size_t(ms) * 16);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<qint16>(amplitude * std::sin(2 * M_PI * 200 * double(i) / 16000));
    return samples;
}

// Feeds in pieces of 480 samples, as the microphone is read.
void feed(QuietFrames& quiet, const std::vector<qint16>& samples)
{
    for (size_t at = 0; at < samples.size(); at += 480)
        quiet.feed(samples.data() + at, int(std::min<size_t>(480, samples.size() - at)));
}

TEST(QuietFrames, CountsTheQuietFramesAfterTheLastSound)
{
    struct Case {
        const char* what;
        int roomAmplitude;
        int soundAmplitude; // of the last 100 ms before 150 ms of the room
        int quietAfter;
    };
    // A vowel, a soft "s" (about 30 dB under a vowel) and a whisper of
    // twice the room's level (6 dB: still the room) in a quiet room; the
    // same "s" in a room of 20 dB less than the speech.
    for (const Case& c : {Case{"vowel", 24, 8000, 15}, Case{"soft s", 24, 250, 15},
                          Case{"breath at the room's level", 24, 48, 15 + 10},
                          Case{"s in a noisy room", 800, 8000, 15}}) {
        QuietFrames quiet;
        feed(quiet, noise(1000, c.roomAmplitude));
        feed(quiet, tone(400, 8000));
        feed(quiet, noise(100, c.soundAmplitude, 11));
        feed(quiet, noise(150, c.roomAmplitude, 13));
        EXPECT_EQ(quiet.quietFrames(), c.quietAfter) << c.what;
    }
}

TEST(QuietFrames, TheRoomIsItsQuietestStretchAndFollowsALouderRoomSlowly)
{
    QuietFrames quiet;
    feed(quiet, noise(1000, 24));
    const double room = quiet.roomEnergy();
    EXPECT_NEAR(room, 24.0 * 24.0 / 3, room * 0.2); // the energy of uniform noise
    // Two seconds of speech do not raise it much...
    feed(quiet, tone(2000, 8000));
    EXPECT_LT(quiet.roomEnergy(), room * 5);
    EXPECT_EQ(quiet.quietFrames(), 0);
    // ... a fan switched on (20 dB louder) is the room after some seconds.
    feed(quiet, noise(10000, 240));
    EXPECT_NEAR(quiet.roomEnergy(), 240.0 * 240.0 / 3, 240.0 * 240.0 / 3 * 0.2);
    EXPECT_GT(quiet.quietFrames(), 100);
    // Digital silence is no room: a faint hiss after it is not sound.
    QuietFrames silent;
    feed(silent, std::vector<qint16>(16000, 0));
    feed(silent, noise(200, 10));
    EXPECT_EQ(silent.quietFrames(), 120);
}

} // namespace
} // namespace lumo
