#pragma once
// "朗读": the learner reads the lines of the script aloud one after the
// other, each recognised and scored; with "示范" the machine reads each line
// first. Goes round the text until switched off. Timers: 485 (prepare a
// line), 486 (start listening), 487 (judge the learner).

#include "features/dialogue/practice_frame.h"

namespace lumo {

class ReadingAloud final : public PracticeMode, public TimerClient {
public:
    static constexpr int kPrepareTimer = 485;
    static constexpr int kListenTimer = 486;
    static constexpr int kJudgeTimer = 487;
    static constexpr int kTickMs = 100;
    static constexpr int kJudgeTickMs = 200;
    // How long the recogniser may take to close an utterance it began while
    // the machine was reading, once the machine is silent.
    static constexpr int kEchoSettleMs = 4000;

    ReadingAloud(TimerClock& clock, PracticeFrame& frame);

    // Command 32924.
    void toggle();
    // "复习" of "对话训练": reading aloud of the lines due for review, once
    // through, each result kept under its item's source; a second press ends
    // it. With nothing due the learner is told and nothing starts.
    void review(const QList<StudyItem>& lines);
    bool reviewing() const;
    // Command 32955.
    void toggleDemonstration() { demonstration_ = !demonstration_; }
    bool demonstration() const { return demonstration_; }

    void killTimers() override;
    void recogniserHeard() override;
    void onTimer(int id) override;

private:
    void start();
    void prepare();
    void listen();
    void judge();
    // Throws away what the recogniser heard of the machine's reading: while
    // the machine reads, and afterwards until the recogniser has closed the
    // utterance it had begun then. True while it does.
    bool discardEcho();

    TimerHost timers_;
    bool demonstration_ = false;
    bool echoOpen_ = false;  // the recogniser is inside an utterance of the machine's voice
    int echoSettleMs_ = 0;   // waited for that utterance to close
};

} // namespace lumo
