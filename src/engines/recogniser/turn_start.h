#pragma once
// The start of a learner's turn: the sentence run (and the phoneme run beside
// it) started, then asked on every tick whether they listen to the
// microphone and have settled, so that the pupil is asked to speak only when
// what they say is heard whole. Every activity that hears a line through the
// two runs starts them this way.

#include <QString>

namespace lumo {

class RecogniserRuns;

class TurnStart {
public:
    static constexpr int kStartupQuietMs = 500;
    static constexpr int kStartupLimitMs = 4000;

    explicit TurnStart(RecogniserRuns& runs) : runs_(runs) {}

    // Starts the runs (the phoneme run beside the sentence run when asked).
    void begin(bool withPhonemes);
    // Both runs printed "Ready...." and the utterance a recogniser opens on
    // the room's noise right after it starts (its level not yet learnt) has
    // closed; its output is thrown away then, once. Asked on every tick (of
    // `tickMs`) before anything else reads or empties an output.
    bool listening(int tickMs);
    // Taken as listening from now on (a skipped line is decided at once).
    void markListening() { ready_ = true; }

private:
    void startRuns();

    RecogniserRuns& runs_;
    bool withPhonemes_ = false;
    bool sentenceStarted_ = false; // the run printed "Ready...."
    bool phonemeStarted_ = false;
    bool restartedForNoise_ = false;
    bool ready_ = false;
    int settlingMs_ = 0;
};

} // namespace lumo
