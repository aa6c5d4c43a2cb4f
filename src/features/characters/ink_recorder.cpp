/*
 * Collects the pointer's places between press and release through a repeating timer, then hands
 * the finished track to the callback.
 */
#include "features/characters/ink_recorder.h"

namespace lumo {

InkRecorder::InkRecorder(TimerClock& clock, std::function<QPointF()> pointer,
                         std::function<void(const std::vector<QPointF>&)> strokeEnded)
    : timers_(clock, *this), pointer_(std::move(pointer)), strokeEnded_(std::move(strokeEnded))
{
}

void InkRecorder::press()
{
    drawing_ = true;
    points_.clear();
    points_.reserve(kMaxPoints);
    timers_.kill(kInkTimer);
    timers_.arm(kInkTimer, kInkMs);
}

void InkRecorder::release()
{
    // A release without a press hands on nothing.
    if (!drawing_)
        return;
    drawing_ = false;
    timers_.kill(kInkTimer);
    // The place of the release ends the track.
    if (int(points_.size()) < kMaxPoints)
        points_.push_back(pointer_());
    // Moved out and cleared first, so the recorder is already empty when the callback runs.
    const std::vector<QPointF> track = std::move(points_);
    points_.clear();
    if (strokeEnded_)
        strokeEnded_(track);
}

void InkRecorder::onTimer(int id)
{
    if (id != kInkTimer)
        return;
    if (!drawing_)
        timers_.kill(kInkTimer); // the tick itself still records
    if (int(points_.size()) < kMaxPoints)
        points_.push_back(pointer_());
}

} // namespace lumo
