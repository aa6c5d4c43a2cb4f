#include "engines/voice/speech_edges.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// 1,000 samples of silence, a sound, a pause, a sound, 2,000 of silence:
// at 16 kHz 80 samples (5 ms) are kept before the first sound and 320 (20 ms)
// after the last, everything between.
TEST(SpeechEdges, TheVoicesSilenceBeforeAndAfterGoesWhereverThePiecesEnd)
{
    std::vector<std::int16_t> sound;
    const auto add = [&](std::size_t n, std::int16_t value) { sound.insert(sound.end(), n, value); };
    add(1000, 20);
    add(200, 3000);
    add(300, -30);
    add(100, -4000);
    add(2000, 50);
    std::vector<std::int16_t> expected;
    expected.insert(expected.end(), 80, 20);
    expected.insert(expected.end(), sound.begin() + 1000, sound.begin() + 1600);
    expected.insert(expected.end(), 320, 50);

    for (std::size_t piece : {std::size_t(1), std::size_t(7), std::size_t(250), sound.size()}) {
        SpeechEdges edges(16000);
        std::vector<std::int16_t> played;
        for (std::size_t at = 0; at < sound.size(); at += piece) {
            const auto out = edges.take(sound.data() + at, std::min(piece, sound.size() - at));
            played.insert(played.end(), out.begin(), out.end());
        }
        EXPECT_TRUE(edges.heardSound());
        const auto tail = edges.finish();
        played.insert(played.end(), tail.begin(), tail.end());
        EXPECT_EQ(played, expected) << "pieces of " << piece;
    }
}

TEST(SpeechEdges, AVoiceThatFollowsAnotherKeepsItsPauseBefore)
{
    const std::vector<std::int16_t> quiet(500, 0);
    const std::vector<std::int16_t> loud(100, 5000);
    SpeechEdges edges(16000, false);
    EXPECT_TRUE(edges.take(quiet.data(), quiet.size()).empty());
    EXPECT_EQ(edges.take(loud.data(), loud.size()).size(), 600u);
    // A speech without sound plays nothing.
    SpeechEdges silent(16000);
    EXPECT_TRUE(silent.take(quiet.data(), quiet.size()).empty());
    EXPECT_FALSE(silent.heardSound());
    EXPECT_TRUE(silent.finish().empty());
}

} // namespace
} // namespace lumo
