/*
 * Drives TimerHost over two clocks: ManualClock, whose time moves only through advance(), and
 * QtTimerClock, which needs the Qt event loop. A Recorder receives the timer calls and notes them,
 * so tests compare exact times on the manual clock and a count on the real one.
 */
#include "core/timer_host.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

namespace lumo {
namespace {

struct Recorder : TimerClient {
    std::vector<std::pair<std::int64_t, int>> fired;
    // Left null with the Qt clock; every entry then has time 0.
    ManualClock* clock = nullptr;
    std::function<void(int)> extra;
    void onTimer(int id) override
    {
        fired.emplace_back(clock ? clock->now() : 0, id);
        if (extra)
            extra(id);
    }
};

TEST(ManualClock, RepeatsUntilKilledAndFiresInTimeOrder)
{
    ManualClock clock;
    Recorder r;
    r.clock = &clock;
    TimerHost host(clock, r);
    host.arm(1, 300);
    host.arm(2, 100);
    clock.advance(650);
    // At 300 and 600 both timers are due, and 1 comes before 2.
    const std::vector<std::pair<std::int64_t, int>> expected = {
        {100, 2}, {200, 2}, {300, 1}, {300, 2}, {400, 2}, {500, 2}, {600, 1}, {600, 2}};
    EXPECT_EQ(r.fired, expected);
    host.kill(2);
    EXPECT_FALSE(host.isArmed(2));
    EXPECT_TRUE(host.isArmed(1));
    r.fired.clear();
    // Time goes from 650 to 950, so timer 1 fires once, at 900.
    clock.advance(300);
    EXPECT_EQ(r.fired, (std::vector<std::pair<std::int64_t, int>>{{900, 1}}));
}

TEST(ManualClock, OneShotChainArmedFromHandlers)
{
    ManualClock clock;
    Recorder r;
    r.clock = &clock;
    TimerHost host(clock, r);
    r.extra = [&](int id) {
        // Timers repeat, so without this kill timer 1 would fire again at 600.
        host.kill(id);
        if (id == 1)
            host.arm(2, 1000);
    };
    host.arm(1, 300);
    // A single advance also runs timers armed on the way: 300 + 1000 = 1300.
    clock.advance(5000);
    EXPECT_EQ(r.fired, (std::vector<std::pair<std::int64_t, int>>{{300, 1}, {1300, 2}}));
    EXPECT_FALSE(host.isArmed(1));
    EXPECT_FALSE(host.isArmed(2));
}

TEST(ManualClock, RearmingRestartsAndDestroyedHostLeavesNoTimers)
{
    ManualClock clock;
    Recorder r;
    r.clock = &clock;
    {
        TimerHost host(clock, r);
        host.arm(7, 500);
        clock.advance(400);
        host.arm(7, 500); // restarts: due at 900, not 500
        EXPECT_EQ(clock.remaining(&r, 7), 500);
        clock.advance(450);
        EXPECT_TRUE(r.fired.empty());
    }
    // Passes 900, when the timer was due, but its host is gone; remaining() gives -1 for it.
    clock.advance(1000);
    EXPECT_TRUE(r.fired.empty());
    EXPECT_EQ(clock.remaining(&r, 7), -1);
}

TEST(QtTimerClock, FiresOnTheEventLoopAndStopsWhenKilled)
{
    QtTimerClock clock;
    Recorder r;
    TimerHost host(clock, r);
    int count = 0;
    r.extra = [&](int id) {
        if (++count == 3)
            host.kill(id);
    };
    host.arm(5, 1);
    QElapsedTimer t;
    t.start();
    // Ends when the handler kills the timer, or after two seconds if it never does.
    while (t.elapsed() < 2000 && host.isArmed(5))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(host.isArmed(5));
}

} // namespace
} // namespace lumo
