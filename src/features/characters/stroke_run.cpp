/*
 * Two timers drive the colouring: the stroke timer picks a stroke and restarts the part timer,
 * which then colours that stroke step by step. The stroke name and the step counter carry the
 * state between the two branches of onTimer. Focus is handed back once a stroke's parts are
 * through, and the window hides on the stroke tick after the last stroke.
 */
#include "features/characters/stroke_run.h"

namespace lumo {

bool ParseMoviePart(const QString& partName, int* stroke, int* step)
{
    if (partName.size() < 3 || partName.size() > 4)
        return false;
    bool okStroke = false, okStep = false;
    const int s = partName.left(2).toInt(&okStroke);
    const int p = partName.mid(2).toInt(&okStep);
    // Three characters hold a step of one digit and four hold only step 10, so "0307" is refused.
    // The outputs are written only on success.
    if (!okStroke || !okStep || p < 0 || p > 10 || (partName.size() == 4 && p < 10))
        return false;
    *stroke = s;
    *step = p;
    return true;
}

StrokeRun::StrokeRun(TimerClock& clock, StrokeCanvas& canvas) : timers_(clock, *this), canvas_(canvas) {}

void StrokeRun::start(int lastStroke)
{
    strokeIndex_ = 0;
    lastStroke_ = lastStroke;
    strokeStep_ = 0;
    running_ = true;
    timers_.kill(kPartTimer);
    timers_.arm(kStrokeTimer, kStrokeMs);
    onTimer(kStrokeTimer); // the first stroke at once
}

void StrokeRun::stop()
{
    timers_.kill(kStrokeTimer);
    timers_.kill(kPartTimer);
    running_ = false;
}

void StrokeRun::onTimer(int id)
{
    if (id == kStrokeTimer) {
        if (strokeIndex_ > kLastStrokeIndex || strokeIndex_ > lastStroke_) {
            timers_.kill(kStrokeTimer);
            running_ = false;
            canvas_.hideWindow();
            return;
        }
        strokeName_ = QStringLiteral("%1").arg(strokeIndex_, 2, 10, QLatin1Char('0'));
        strokeStep_ = 0;
        timers_.kill(kPartTimer);
        timers_.arm(kPartTimer, kPartMs);
        // From here strokeIndex_ is one ahead of the stroke being coloured.
        ++strokeIndex_;
        return;
    }
    if (id == kPartTimer) {
        if (strokeStep_ > 10) {
            timers_.kill(kPartTimer);
            canvas_.returnFocus();
            return;
        }
        const QString part = strokeName_ + QString::number(strokeStep_);
        canvas_.colourPart(part, kRed, kGreen, kBlue, kAlpha);
        canvas_.colourGap(part, kRed, kGreen, kBlue, kAlpha);
        ++strokeStep_;
    }
}

} // namespace lumo
