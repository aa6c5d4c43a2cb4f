/*
 * Keeps repeating timers keyed by client and id, once on Qt timers and once on a simulated clock.
 * In both, arming an armed pair restarts it, and handlers may arm, kill or forget timers while
 * they run. Much of the order of steps below exists to keep that possible.
 */
#include "timer_host.h"

#include <algorithm>

namespace lumo {

void QtTimerClock::arm(TimerClient* client, int id, int ms)
{
    // The first use of a pair creates an empty slot, which gets its timer and connection once;
    // later calls reuse both, so the handler is not connected twice.
    auto& timer = timers_[{client, id}];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, this, [client, id] { client->onTimer(id); });
    }
    timer->start(std::max(ms, 0));
}

void QtTimerClock::kill(TimerClient* client, int id)
{
    // The stopped timer stays in the map, since this may be called from its own timeout.
    auto it = timers_.find({client, id});
    if (it != timers_.end())
        it->second->stop();
}

bool QtTimerClock::isArmed(const TimerClient* client, int id) const
{
    auto it = timers_.find({client, id});
    return it != timers_.end() && it->second->isActive();
}

void QtTimerClock::forget(TimerClient* client)
{
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->first.first == client) {
            it->second->stop();
            // Ownership is released before the erase, otherwise the map would delete a timer that
            // may still be emitting; deleteLater() waits for the event loop.
            it->second.release()->deleteLater();
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
}

std::vector<ManualClock::Entry>::iterator ManualClock::find(const TimerClient* client, int id)
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.client == client && e.id == id; });
}

std::vector<ManualClock::Entry>::const_iterator ManualClock::find(const TimerClient* client, int id) const
{
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const Entry& e) { return e.client == client && e.id == id; });
}

void ManualClock::arm(TimerClient* client, int id, int ms)
{
    const std::int64_t interval = std::max(ms, 0);
    auto it = find(client, id);
    if (it != entries_.end()) {
        it->interval = interval;
        it->due = now_ + interval;
        // A fresh number puts a restarted timer behind others already due at the same moment.
        it->seq = seq_++;
    } else {
        entries_.push_back({client, id, interval, now_ + interval, seq_++});
    }
}

void ManualClock::kill(TimerClient* client, int id)
{
    auto it = find(client, id);
    if (it != entries_.end())
        entries_.erase(it);
}

bool ManualClock::isArmed(const TimerClient* client, int id) const
{
    return find(client, id) != entries_.end();
}

void ManualClock::forget(TimerClient* client)
{
    std::erase_if(entries_, [client](const Entry& e) { return e.client == client; });
}

std::int64_t ManualClock::remaining(const TimerClient* client, int id) const
{
    auto it = find(client, id);
    return it == entries_.end() ? -1 : it->due - now_;
}

void ManualClock::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
    // The earliest entry is searched anew each round because handlers change the list. With an
    // interval of 10 armed at 0, advance(25) fires at 10 and 20 and leaves 5 remaining.
    for (;;) {
        auto next = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == entries_.end() || next->due > target)
            break;
        now_ = next->due;
        // A zero interval would fire forever within one instant; it fires once per millisecond.
        next->due += std::max<std::int64_t>(next->interval, 1);
        next->seq = seq_++;
        // Client and id are copied and the entry is rescheduled before the call, as the handler
        // may invalidate `next`.
        TimerClient* client = next->client;
        const int id = next->id;
        client->onTimer(id); // may arm, kill or forget entries
    }
    now_ = target;
}

} // namespace lumo
