/*
 * Stores a notice in showNotice and leaves its display to the timer ticks, so nothing appears
 * until start() has armed the display timer.
 */
#include "notice_board.h"

#include "core/text_codec.h"

#include <algorithm>

namespace lumo {

NoticeBoard::NoticeBoard(TimerClock& clock, NoticeView& view) : timers_(clock, *this), view_(view) {}

void NoticeBoard::showNotice(int kind, const QString& text, int seconds)
{
    kind_ = kind;
    text_ = text;
    seconds_ = seconds;
}

void NoticeBoard::onTimer(int id)
{
    if (id == kHideTimer) {
        timers_.kill(kHideTimer);
        view_.hideNotice();
        return;
    }
    if (id != kDisplayTimer || ansiLength(text_) <= 1)
        return;
    const QString text = text_.trimmed();
    if (text.isEmpty())
        return;
    // Clearing the pending text keeps the next tick, 100 ms later, from showing the same notice
    // and restarting its hide timer.
    text_.clear();
    view_.showNoticeText(kind_, text);
    // A long duration must not overflow the millisecond count.
    timers_.arm(kHideTimer, std::clamp(seconds_, 0, 24 * 3600) * 1000);
}

} // namespace lumo
