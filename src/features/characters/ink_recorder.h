#pragma once
// The pad's recording of the pointer: from a press, timer 110 stores the
// pointer's place every 10 ms, moving or not, up to 1,000 places. At the
// release the track is handed on and the places are cleared, so each stroke
// is a track of its own.

#include "core/timer_host.h"

#include <QPointF>
#include <functional>
#include <vector>

namespace lumo {

class InkRecorder final : public TimerClient {
public:
    static constexpr int kInkTimer = 110;
    static constexpr int kInkMs = 10;
    static constexpr int kMaxPoints = 1000;

    // `pointer` gives the pointer's place in the pad; `strokeEnded` receives each track.
    InkRecorder(TimerClock& clock, std::function<QPointF()> pointer,
                std::function<void(const std::vector<QPointF>&)> strokeEnded);

    void press();
    void release();

    bool drawing() const { return drawing_; }
    int count() const { return int(points_.size()); }
    const std::vector<QPointF>& points() const { return points_; }

    void onTimer(int id) override;

private:
    TimerHost timers_;
    std::function<QPointF()> pointer_;
    std::function<void(const std::vector<QPointF>&)> strokeEnded_;
    bool drawing_ = false;
    std::vector<QPointF> points_;
};

} // namespace lumo
