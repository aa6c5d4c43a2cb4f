/*
 * Remembers started processes through pointers that turn null when the process object is
 * destroyed, and at exit ends those still running, one after another.
 */
#include "process_registry.h"

#include <algorithm>

namespace lumo {

void ProcessRegistry::add(QProcess* process)
{
    // Drops the entries of destroyed processes, so the list does not grow with every start.
    std::erase_if(processes_, [](const QPointer<QProcess>& p) { return p.isNull(); });
    processes_.emplace_back(process);
}

int ProcessRegistry::runningCount() const
{
    return static_cast<int>(std::count_if(processes_.begin(), processes_.end(), [](const QPointer<QProcess>& p) {
        return p && p->state() != QProcess::NotRunning;
    }));
}

int ProcessRegistry::endAll(int graceMs)
{
    int ended = 0;
    for (const auto& p : processes_) {
        if (!p || p->state() == QProcess::NotRunning)
            continue;
        p->terminate();
        // With 500 ms, a process that ignores both requests holds up the exit for about a second.
        if (!p->waitForFinished(graceMs)) {
            p->kill();
            p->waitForFinished(graceMs);
        }
        ++ended;
    }
    return ended;
}

} // namespace lumo
