#include "engines/player/played_time.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

constexpr qint64 kMs = 1000000;

TEST(PlayedTime, GoesOnWithTheClockBetweenReportsWhilePlaying)
{
    PlayedTime played;
    // Before any report the player's own time counts.
    EXPECT_EQ(played.at(0, 700, true, 1.0f), 700);
    played.reported(8750, 1000 * kMs);
    struct Case {
        qint64 nowMs;
        qint64 playerMs;
        bool playing;
        float rate;
        qint64 expected;
    };
    const Case cases[] = {
        {1000, 8750, true, 1.0f, 8750},  {1010, 8750, true, 1.0f, 8760},  {1237, 8750, true, 1.0f, 8987},
        {1200, 8750, true, 0.5f, 8850},  {1100, 8750, true, 1.5f, 8900},
        // A report that does not come: no further than 400 ms ahead.
        {3000, 8750, true, 1.0f, 9150},
        // The player already holds a newer time.
        {1100, 9050, true, 1.0f, 9050},
        // Paused, stopped, unknown: what the player tells.
        {2000, 8750, false, 1.0f, 8750}, {2000, -1, true, 1.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(played.at(c.nowMs * kMs, c.playerMs, c.playing, c.rate), c.expected) << c.nowMs << ' ' << c.rate;

    played.forget();
    EXPECT_EQ(played.at(1100 * kMs, 2000, true, 1.0f), 2000);
    played.reported(2000, 1100 * kMs);
    EXPECT_EQ(played.at(1150 * kMs, 2000, true, 1.0f), 2050);
}

} // namespace
} // namespace lumo
