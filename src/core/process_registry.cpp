/*
 * Keeps two lists of guarded pointers to child processes. Registered ones stay their owners' and
 * are ended together by blocking waits; handed-over ones belong to the registry and end through
 * the event loop. A destroyed process turns null in either list and is swept out when that list
 * next changes.
 */
#include "process_registry.h"

#include <QTimer>

#include <algorithm>

namespace lumo {

ProcessRegistry::~ProcessRegistry()
{
    // Entries whose deleteLater() has already run are null here, and deleting null does nothing.
    for (const auto& p : handedOver_)
        delete p.data();
}

void ProcessRegistry::add(QProcess* process)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(processes_, [](const QPointer<QProcess>& p) { return p.isNull(); });
    processes_.emplace_back(process);
}

void ProcessRegistry::remove(QProcess* process)
{
    const std::lock_guard lock(mutex_);
    std::erase_if(processes_, [process](const QPointer<QProcess>& p) { return p.isNull() || p.data() == process; });
}

int ProcessRegistry::runningCount() const
{
    const std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(processes_.begin(), processes_.end(), [](const QPointer<QProcess>& p) {
        return p && p->state() != QProcess::NotRunning;
    }));
}

int ProcessRegistry::endAll(int graceMs)
{
    const std::lock_guard lock(mutex_);
    int ended = 0;
    for (const auto& p : processes_) {
        if (!p || p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        // Up to two waits per process, with the lock held: three stubborn ones at 500 ms can take
        // about 3 seconds.
        if (!p->waitForFinished(graceMs)) {
            p->kill();
            p->waitForFinished(graceMs);
        }
        ++ended;
    }
    return ended;
}

void ProcessRegistry::endInBackground(QProcess* process, int graceMs)
{
    std::erase_if(handedOver_, [](const QPointer<QProcess>& p) { return p.isNull(); });
    handedOver_.emplace_back(process);
    // An idle process will emit no finished signal, so its deletion is scheduled here.
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // A process that never started reports no finish, only the error.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->terminate();
    // With the process as context, the call is dropped once it is deleted.
    QTimer::singleShot(graceMs, process, [process] {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    });
}

} // namespace lumo
