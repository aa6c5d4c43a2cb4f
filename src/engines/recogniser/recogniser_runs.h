#pragma once
// The two recogniser runs of a turn as the practice modes drive them: start,
// stop, and the output each run has printed so far. AsrRunner runs the real
// recogniser; the mode tests script the outputs instead.

#include "engines/recogniser/asr_command.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace lumo {

class RecogniserRuns {
public:
    virtual ~RecogniserRuns() = default;
    // Ends every recogniser of these runs, then starts the sentence run with
    // an empty output.
    virtual void startSentenceRun() = 0;
    // Starts the phoneme run with an empty output, beside the sentence run.
    virtual void startPhonemeRun() = 0;
    // Ends both runs; the outputs stay.
    virtual void stopRecogniser() = 0;
    virtual QString peekOutput(AsrRun run) const = 0;
    virtual void clearOutput(AsrRun run) = 0;
    // Replaces a run's output (the skip command writes a sentence-word).
    virtual void setOutput(AsrRun run, const QString& text) = 0;
    virtual bool isRunning(AsrRun run) const = 0;
    // The cepstral mean (comma-separated) that runs started from now on
    // begin with, learnt from the pupil's last recognised line. A new
    // recogniser otherwise starts from the model's general value, and its
    // first utterance of an unfamiliar voice often misses the sentence.
    virtual void setStartingCmn(const QString& values) = 0;
    // Called when an utterance has ended and its results are in both
    // outputs, so a turn can be decided without waiting for its next tick.
    virtual void setOutputListener(std::function<void()> listener) { (void)listener; }
    // The samples (16 kHz mono, 16-bit) of the last utterance heard; empty
    // where the runs keep none.
    virtual QByteArray lastUtterance() const { return {}; }
    // The recogniser of the last start could not be run at all (the learner
    // has been told so).
    virtual bool recogniserMissing() const = 0;
};

} // namespace lumo
