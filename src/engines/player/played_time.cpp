/*
 * Estimates a medium's position by carrying the last report forward with the clock; the mutex
 * keeps a report's fields together across threads.
 */
#include "played_time.h"

#include <algorithm>

namespace lumo {

void PlayedTime::reported(qint64 mediaMs, qint64 atNs)
{
    const std::lock_guard lock(mutex_);
    known_ = mediaMs >= 0;
    mediaMs_ = mediaMs;
    atNs_ = atNs;
}

void PlayedTime::forget()
{
    const std::lock_guard lock(mutex_);
    known_ = false;
}

qint64 PlayedTime::at(qint64 nowNs, qint64 playerMs, bool playing, float rate) const
{
    if (!playing || playerMs < 0)
        return playerMs;
    const std::lock_guard lock(mutex_);
    if (!known_)
        return playerMs;
    const qint64 sinceMs = std::max<qint64>(0, nowNs - atNs_) / 1000000;
    // At rate 2.0, 100 ms after a report counts as 200 ms ahead; 300 ms would make 600 and is held
    // to 400.
    const qint64 ahead = std::min(static_cast<qint64>(static_cast<double>(sinceMs) * std::max(0.0f, rate)), kMaxAheadMs);
    // The player may already hold a newer time than it reported.
    return std::max(mediaMs_ + ahead, playerMs);
}

} // namespace lumo
