#pragma once
// Where a playing medium is between the player's own reports. libVLC
// updates a medium's time only every 250 to 300 ms; between two reports the
// time goes on with the clock at the playing rate, from the moment of the
// last report. Reports and readings may come from different threads.

#include <QtGlobal>
#include <mutex>

namespace lumo {

class PlayedTime {
public:
    // Never more ahead of the last report than this (a report that does not
    // come means the medium is not moving).
    static constexpr qint64 kMaxAheadMs = 400;

    // The player reported `mediaMs` at `atNs` (a steady clock's nanoseconds).
    void reported(qint64 mediaMs, qint64 atNs);
    // No report counts any more (a seek, a new medium, a pause, a stop).
    void forget();
    // The medium's time at `nowNs`: `playerMs` is what the player tells now
    // (-1 unknown); only a playing medium goes on from its last report.
    qint64 at(qint64 nowNs, qint64 playerMs, bool playing, float rate) const;

private:
    mutable std::mutex mutex_;
    bool known_ = false;
    qint64 mediaMs_ = 0;
    qint64 atNs_ = 0;
};

} // namespace lumo
