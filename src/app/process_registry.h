#pragma once
// Every external program this program starts is registered here, so that
// exit ends exactly those and nothing else on the machine.

#include <QObject>
#include <QPointer>
#include <QProcess>
#include <vector>

namespace lumo {

class ProcessRegistry {
public:
    // Keeps track of `process` until it is destroyed.
    void add(QProcess* process);
    // Running processes that were registered.
    int runningCount() const;
    // Terminates every registered process that still runs; one that ignores
    // the request within `graceMs` is killed. Returns how many were ended.
    int endAll(int graceMs = 500);

private:
    std::vector<QPointer<QProcess>> processes_;
};

} // namespace lumo
