// A task holds the program busy while its routine runs on a worker, and its
// owner sees the routine's results once it reports finished.

#include "core/idle_task.h"
#include "tests/wait_for.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>

using namespace lumo;

TEST(IdleTask, BusyWhileTheRoutineRunsAndItsResultsVisibleOnceFinished)
{
    std::atomic<int> appIdle{1};
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    int result = 0; // written by the worker, read only after finished()
    {
        IdleTask task(appIdle);
        EXPECT_TRUE(task.finished()); // nothing started
        task.start([&] {
            entered = true;
            while (!release)
                QThread::msleep(1);
            result = 42;
        });
        EXPECT_EQ(appIdle, 0);
        EXPECT_TRUE(task.running());
        // The routine is running and held: the task is not finished.
        ASSERT_TRUE(waitFor([&] { return entered.load(); }, 5000));
        EXPECT_FALSE(task.finished());
        EXPECT_EQ(appIdle, 0);
        release = true;
        ASSERT_TRUE(waitFor([&] { return task.finished(); }, 5000));
        EXPECT_EQ(result, 42);
        EXPECT_EQ(appIdle, 1);

        // A second start waits for nothing left running and runs again.
        task.start([&] { result = 7; });
        ASSERT_TRUE(waitFor([&] { return task.finished(); }, 5000));
        EXPECT_EQ(result, 7);
    }
}

TEST(IdleTask, InlineRunsBeforeStartReturnsAndDestructionWaitsForTheWorker)
{
    std::atomic<int> appIdle{1};
    int result = 0;
    {
        IdleTask task(appIdle);
        task.setInline(true);
        task.start([&] { result = 1; });
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(task.finished());
        EXPECT_EQ(appIdle, 1);
    }
    std::atomic<bool> ended{false};
    {
        IdleTask task(appIdle);
        task.start([&] {
            QThread::msleep(50);
            ended = true;
        });
    } // the destructor joins the worker
    EXPECT_TRUE(ended);
    EXPECT_EQ(appIdle, 1);
}
