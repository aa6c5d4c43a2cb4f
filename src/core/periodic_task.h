#pragma once
// A routine run every `ms` on the clock, from start() until stop() or the
// end of the object: the window's command states kept up to date, say.

#include "core/timer_host.h"

#include <functional>

namespace lumo {

class PeriodicTask final : public TimerClient {
public:
    PeriodicTask(TimerClock& clock, int timerId, int ms, std::function<void()> task)
        : timers_(clock, *this), id_(timerId), ms_(ms), task_(std::move(task))
    {
    }
    void start() { timers_.arm(id_, ms_); }
    void stop() { timers_.kill(id_); }
    void onTimer(int id) override
    {
        if (id == id_ && task_)
            task_();
    }

private:
    TimerHost timers_;
    int id_;
    int ms_;
    std::function<void()> task_;
};

} // namespace lumo
