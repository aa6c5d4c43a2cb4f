/*
 * Checks that a router runs the handler registered for a command id and reports its state.
 * execute() tells by its result whether a handler was found.
 */
#include "core/command_router.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace lumo {
namespace {

TEST(CommandRouter, RunsTheHandlerAndReportsItsState)
{
    CommandRouter router;
    int runs = 0;
    bool checked = false;
    router.add(100, [&] { ++runs; }, [&] { return CommandState{true, checked}; });
    router.add(101, [&] { runs += 10; });
    EXPECT_TRUE(router.execute(100));
    EXPECT_TRUE(router.execute(101));
    EXPECT_FALSE(router.execute(102));
    // 1 from command 100 plus 10 from command 101; the unknown 102 adds nothing.
    EXPECT_EQ(runs, 11);
    // The state callback captures checked by reference, so it is asked afresh and sees the change.
    checked = true;
    EXPECT_TRUE(router.state(100).checked);
    EXPECT_TRUE(router.state(101).enabled);
    EXPECT_FALSE(router.state(102).enabled); // nothing handles it: disabled
}

TEST(CommandRouter, ASecondHandlerForOneIdFailsLoudlyAndKeepsTheFirst)
{
    CommandRouter router;
    int first = 0;
    router.add(32928, [&] { ++first; });
    EXPECT_THROW(router.add(32928, [] {}), std::logic_error);
    router.execute(32928);
    EXPECT_EQ(first, 1);
}

} // namespace
} // namespace lumo
