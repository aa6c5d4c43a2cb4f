#pragma once
// One learner's line of the single dialogue or of reading aloud, as the
// recogniser timer sees it on every tick: recognised (score it), failed
// (report it; the learner speaks again) or not yet.
//
// The two runs print independently, so a tick can fall between two lines
// that belong together. The recogniser logs "bestpath 0.00 CPU" just before
// it prints the sentence-word, and the phoneme run may print its result a
// moment after the sentence run. So a failure counts only when it is still a
// failure on the next tick, and a recognised sentence waits a few ticks for
// the phoneme result while the phoneme run is still running.
//
// Each decided line is a DecidedLine: the score log gets it first, then the
// listener, if one is set (the study record).

#include "engines/recogniser/decided_line.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace lumo {

class RecogniserRuns;
class RecogniserFiles;
class ScoreLog;

enum class TurnOutcome {
    Waiting,    // nothing decided yet; keep the timer armed
    Recognised, // the sentence was heard and scored; both outputs are empty
    Failed,     // reported in the score log; both outputs are empty, keep listening
};

class RecognitionTurn {
public:
    // Ticks a recognised sentence waits for the phoneme run's result.
    static constexpr int kPhonemeResultTicks = 5;

    RecognitionTurn(RecogniserRuns& runner, const RecogniserFiles& files, ScoreLog& log)
        : runner_(runner), files_(files), log_(log)
    {
    }

    // Called with every line decided, after the score log has it.
    void setListener(std::function<void(const DecidedLine&)> listener) { listener_ = std::move(listener); }

    // One tick. `phonemeFailureMarker` is kErrorMarker in dialogue training
    // and kGrammarMismatchMarker in reading aloud.
    TurnOutcome poll(const QString& phonemeFailureMarker);

    // The last line decided, recognised or not.
    const DecidedLine& decided() const { return decided_; }
    // Results of the last recognised line.
    const QString& recognisedKey() const { return recognisedKey_; }
    const QStringList& recognisedPhonemes() const { return recognisedPhonemes_; }
    const QString& score() const { return score_; }
    // The pupil's recording of the last recognised line (16 kHz mono,
    // 16-bit) and the line it was scored against.
    const QByteArray& recording() const { return recording_; }
    const QString& recordedLine() const { return recordedLine_; }
    // Both outputs as they were when the line was decided (for messages).
    const QString& decidedSentenceOutput() const { return sentenceOutput_; }
    const QString& decidedPhonemeOutput() const { return phonemeOutput_; }

private:
    TurnOutcome decide(TurnOutcome outcome, const QString& sentence, const QString& phoneme);
    void hand(const DecidedLine& heard);

    RecogniserRuns& runner_;
    const RecogniserFiles& files_;
    ScoreLog& log_;
    std::function<void(const DecidedLine&)> listener_;
    DecidedLine decided_;
    bool failureSeen_ = false;
    int waitedForPhonemes_ = 0;
    QString recognisedKey_;
    QStringList recognisedPhonemes_;
    QString score_;
    QByteArray recording_;
    QString recordedLine_;
    QString sentenceOutput_;
    QString phonemeOutput_;
};

} // namespace lumo
