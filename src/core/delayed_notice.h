#pragma once
// A notice shown once, a while after it is posted: what the start-up found
// is told after the start-up's own notices have passed.

#include "core/notice_sink.h"
#include "core/timer_host.h"

namespace lumo {

class DelayedNotice final : public TimerClient {
public:
    static constexpr int kTimer = 1008;

    DelayedNotice(TimerClock& clock, NoticeSink& notices) : timers_(clock, *this), notices_(notices) {}

    // Shows `text` as a notice of `kind` for `seconds` after `delayMs`;
    // posting again replaces a notice not yet shown.
    void post(int kind, const QString& text, int seconds, int delayMs)
    {
        kind_ = kind;
        text_ = text;
        seconds_ = seconds;
        timers_.arm(kTimer, delayMs);
    }

    void onTimer(int id) override
    {
        if (id != kTimer)
            return;
        timers_.kill(kTimer);
        notices_.showNotice(kind_, text_, seconds_);
    }

private:
    TimerHost timers_;
    NoticeSink& notices_;
    int kind_ = NoticeInformation;
    QString text_;
    int seconds_ = 0;
};

} // namespace lumo
