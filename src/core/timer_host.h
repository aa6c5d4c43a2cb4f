#pragma once
// Window-timer semantics for activities: a timer id is a state; an armed timer
// fires every `ms` until it is killed, and arming an armed id restarts it.
// The program runs timers on Qt; tests drive them with ManualClock.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace lumo {

class TimerClient {
public:
    virtual ~TimerClient() = default;
    virtual void onTimer(int id) = 0;
};

class TimerClock {
public:
    virtual ~TimerClock() = default;
    virtual void arm(TimerClient* client, int id, int ms) = 0;
    virtual void kill(TimerClient* client, int id) = 0;
    virtual bool isArmed(const TimerClient* client, int id) const = 0;
    // Removes every timer of a client that is going away.
    virtual void forget(TimerClient* client) = 0;
};

// What an activity holds: its own view of the clock.
class TimerHost {
public:
    TimerHost(TimerClock& clock, TimerClient& owner) : clock_(clock), owner_(owner) {}
    ~TimerHost() { clock_.forget(&owner_); }
    TimerHost(const TimerHost&) = delete;
    TimerHost& operator=(const TimerHost&) = delete;

    void arm(int id, int ms) { clock_.arm(&owner_, id, ms); }
    void kill(int id) { clock_.kill(&owner_, id); }
    bool isArmed(int id) const { return clock_.isArmed(&owner_, id); }

private:
    TimerClock& clock_;
    TimerClient& owner_;
};

class QtTimerClock final : public QObject, public TimerClock {
public:
    explicit QtTimerClock(QObject* parent = nullptr) : QObject(parent) {}
    void arm(TimerClient* client, int id, int ms) override;
    void kill(TimerClient* client, int id) override;
    bool isArmed(const TimerClient* client, int id) const override;
    void forget(TimerClient* client) override;

private:
    using Key = std::pair<const TimerClient*, int>;
    // Timers are stopped, never deleted, while their handler may be running.
    std::map<Key, std::unique_ptr<QTimer>> timers_;
};

// Deterministic clock for tests: time moves only in advance().
class ManualClock final : public TimerClock {
public:
    void arm(TimerClient* client, int id, int ms) override;
    void kill(TimerClient* client, int id) override;
    bool isArmed(const TimerClient* client, int id) const override;
    void forget(TimerClient* client) override;

    // Moves time forward by `ms`, firing every due timer in time order
    // (timers due at the same moment fire in the order they were armed).
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    // Milliseconds until the timer fires next, or -1 when it is not armed.
    std::int64_t remaining(const TimerClient* client, int id) const;

private:
    struct Entry {
        TimerClient* client;
        int id;
        std::int64_t interval;
        std::int64_t due;
        std::uint64_t seq;
    };
    std::vector<Entry>::iterator find(const TimerClient* client, int id);
    std::vector<Entry>::const_iterator find(const TimerClient* client, int id) const;

    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t seq_ = 0;
};

} // namespace lumo
