#pragma once
// A routine run on a worker thread of its own while AppIdle is 0, the
// program's "a task is running" flag: the commands that start a task refuse
// while it is 0, so at most one such routine runs at a time. The flag is
// back to 1 once the routine has returned; the owner polls finished() on its
// timer and reads what the routine filled only then.

#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace lumo {

class IdleTask {
public:
    explicit IdleTask(std::atomic<int>& appIdle) : appIdle_(appIdle) {}
    ~IdleTask();
    IdleTask(const IdleTask&) = delete;
    IdleTask& operator=(const IdleTask&) = delete;

    // Waits for a routine still running, then starts `routine`. Inline, it
    // runs before start returns (tests on the manual clock).
    void start(std::function<void()> routine);
    // True once the last routine has returned (its thread is then joined);
    // also true when none was started.
    bool finished();
    bool running() const { return !done_; }
    void setInline(bool runInline) { inline_ = runInline; }

private:
    void join();

    std::atomic<int>& appIdle_;
    std::unique_ptr<QThread> thread_;
    std::atomic<bool> done_{true};
    bool inline_ = false;
};

} // namespace lumo
