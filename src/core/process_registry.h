#pragma once
// Every external program this program starts is registered here, so that
// exit ends exactly those and nothing else on the machine.

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <mutex>
#include <vector>

namespace lumo {

class ProcessRegistry {
public:
    ProcessRegistry() = default;
    // Deletes the processes handed over by endInBackground() that are still
    // there (a QProcess that runs is killed when it is deleted).
    ~ProcessRegistry();
    ProcessRegistry(const ProcessRegistry&) = delete;
    ProcessRegistry& operator=(const ProcessRegistry&) = delete;

    // Keeps track of `process` until it is destroyed. A process of a worker
    // thread is added and removed by that worker (before it destroys the
    // process), so the list is never read while one of its entries is
    // being destroyed; the owner of such a worker stops it before endAll().
    void add(QProcess* process);
    void remove(QProcess* process);
    // Running processes that were registered.
    int runningCount() const;
    // Terminates every registered process that still runs; one that ignores
    // the request within `graceMs` is killed. Returns how many were ended.
    int endAll(int graceMs = 500);
    // Asks `process` to end and returns at once; if it still runs after
    // `graceMs` it is killed. The registry takes `process` over and deletes
    // it once it has ended. Needs the event loop of the process's thread.
    void endInBackground(QProcess* process, int graceMs = 500);

private:
    mutable std::mutex mutex_; // around processes_
    std::vector<QPointer<QProcess>> processes_;
    std::vector<QPointer<QProcess>> handedOver_; // by endInBackground()
};

} // namespace lumo
