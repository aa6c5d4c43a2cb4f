// The decoders of a turn doing each step at once, each on a thread of its
// own, with every step done when forEach returns.

#include "engines/recogniser/parallel_decoders.h"
#include "engines/recogniser/sphinx_decoder.h"

#include <QStringList>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace lumo {
namespace {

// Decoders without a model: only their addresses matter here.
QStringList noModel() { return {QStringLiteral("-hmm"), QStringLiteral("/nonexistent")}; }

TEST(ParallelDecoders, EveryDecoderTakesEachStepOnceAtTheSameTimeAsTheOthers)
{
    SphinxDecoder a(noModel()), b(noModel()), c(noModel());
    ParallelDecoders decoders({&a, nullptr, &b, &c});
    std::mutex mutex;
    std::map<const SphinxDecoder*, std::set<std::thread::id>> threads;
    for (int round = 0; round < 50; ++round) {
        std::map<const SphinxDecoder*, int> steps;
        std::atomic<int> arrived{0};
        std::atomic<bool> together{true};
        decoders.forEach([&](SphinxDecoder& d) {
            {
                const std::lock_guard lock(mutex);
                ++steps[&d];
                threads[&d].insert(std::this_thread::get_id());
            }
            // Each step waits for the other two: steps taken one after the
            // other would never all arrive.
            ++arrived;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (arrived < 3 && std::chrono::steady_clock::now() < until)
                std::this_thread::yield();
            if (arrived < 3)
                together = false;
        });
        ASSERT_TRUE(together) << "round " << round;
        ASSERT_EQ(steps, (std::map<const SphinxDecoder*, int>{{&a, 1}, {&b, 1}, {&c, 1}})) << "round " << round;
    }
    // The first decoder works on the caller's thread, each other on one of its own.
    EXPECT_EQ(threads[&a], std::set<std::thread::id>{std::this_thread::get_id()});
    ASSERT_EQ(threads[&b].size(), 1u);
    ASSERT_EQ(threads[&c].size(), 1u);
    EXPECT_NE(*threads[&b].begin(), *threads[&c].begin());
    EXPECT_NE(*threads[&b].begin(), std::this_thread::get_id());
}

TEST(ParallelDecoders, OneDecoderWorksOnTheCallersThread)
{
    SphinxDecoder a(noModel());
    ParallelDecoders decoders({nullptr, &a, nullptr});
    const std::thread::id caller = std::this_thread::get_id();
    int steps = 0;
    decoders.forEach([&](SphinxDecoder& d) {
        EXPECT_EQ(&d, &a);
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++steps;
    });
    EXPECT_EQ(steps, 1);
}

} // namespace
} // namespace lumo
