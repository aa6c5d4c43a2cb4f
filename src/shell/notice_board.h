#pragma once
// Holds the latest notice until the display timer shows it on the notice bar,
// and hides the bar again when its time is up. A newer notice replaces an
// older one that has not been shown yet, and restarts the hide timer.

#include "core/notice_sink.h"
#include "core/timer_host.h"

namespace lumo {

class NoticeView {
public:
    virtual ~NoticeView() = default;
    virtual void showNoticeText(int kind, const QString& text) = 0;
    virtual void hideNotice() = 0;
};

class NoticeBoard final : public NoticeSink, public TimerClient {
public:
    static constexpr int kDisplayTimer = 1006;   // every 100 ms
    static constexpr int kHideTimer = 1008;      // once, after the notice's seconds
    static constexpr int kDisplayPeriodMs = 100;

    NoticeBoard(TimerClock& clock, NoticeView& view);

    void start() { timers_.arm(kDisplayTimer, kDisplayPeriodMs); }
    void showNotice(int kind, const QString& text, int seconds) override;
    void onTimer(int id) override;

    const QString& pendingText() const { return text_; }

private:
    TimerHost timers_;
    NoticeView& view_;
    int kind_ = NoticeInformation;
    QString text_;
    int seconds_ = 0;
};

} // namespace lumo
