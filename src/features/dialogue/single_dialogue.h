#pragma once
// "开始对话": the script box holds a dialogue whose lines belong to A and B
// in turn. The learner takes one role and says its lines, the machine speaks
// the other's; every learner's line is recognised and scored. At the end the
// dialogue starts again with the roles exchanged. Timers: 466 (a new line),
// 467 (the machine's line), 468 (the learner's line).

#include "features/dialogue/practice_frame.h"

namespace lumo {

class SingleDialogue final : public PracticeMode, public TimerClient {
public:
    static constexpr int kNewLineTimer = 466;
    static constexpr int kMachineLineTimer = 467;
    static constexpr int kLearnerLineTimer = 468;
    static constexpr int kTickMs = 100;

    SingleDialogue(TimerClock& clock, PracticeFrame& frame);

    // Command 32910.
    void toggle();

    void killTimers() override;
    void recogniserHeard() override;
    void onTimer(int id) override;

private:
    void start();
    void newLine();
    void machineLine();
    void learnerLine();
    // The next line, or the top with the roles exchanged.
    void advance();
    void prepareNext();
    static QString rolePrefix(int index);

    TimerHost timers_;
};

} // namespace lumo
