/*
 * Runs one routine at a time: start() joins the previous thread and clears the flags, the wrapper
 * around the routine sets them again, and finished() joins once done_ is true.
 */
#include "core/idle_task.h"

namespace lumo {

IdleTask::~IdleTask()
{
    // The routine's wrapper writes to members of this object, so its thread must end before they
    // go.
    join();
}

void IdleTask::join()
{
    if (thread_) {
        thread_->wait();
        thread_.reset();
    }
}

void IdleTask::start(std::function<void()> routine)
{
    join();
    appIdle_ = 0;
    done_ = false;
    auto run = [this, routine = std::move(routine)] {
        routine();
        // What the routine filled is visible to whoever sees done_.
        done_ = true;
        appIdle_ = 1;
    };
    if (inline_) {
        run();
        return;
    }
    thread_.reset(QThread::create(std::move(run)));
    thread_->start();
}

bool IdleTask::finished()
{
    if (!done_)
        return false;
    join();
    return true;
}

} // namespace lumo
