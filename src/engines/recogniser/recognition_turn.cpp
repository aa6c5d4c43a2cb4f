/*
 * Decides one spoken line by reading both runs' printed output on each tick. poll() looks for a
 * recognised sentence first and for a failure second. Either way the line passes through hand()
 * and then decide(), which empties the outputs so that the next line starts on fresh text.
 */
#include "recognition_turn.h"

#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/line_assessment.h"
#include "engines/recogniser/recognition_markers.h"

namespace lumo {

namespace {

// A failure line counts as a result too, so a phoneme run that has given up does not use up the
// waiting ticks.
bool hasPhonemeResult(const QString& phonemeOutput, const QString& failureMarker)
{
    return !ExtractRecognisedPhonemes(phonemeOutput).isEmpty() || PhonemeRunFailed(phonemeOutput, failureMarker)
        || PhonemeRunFailed(phonemeOutput, kErrorMarker);
}

} // namespace

TurnOutcome RecognitionTurn::poll(const QString& phonemeFailureMarker)
{
    const QString sentence = runner_.peekOutput(AsrRun::Sentence);
    const QString phoneme = runner_.peekOutput(AsrRun::Phoneme);
    if (SentenceRecognised(sentence)) {
        failureSeen_ = false;
        // With kPhonemeResultTicks at 5, five ticks return Waiting and the sixth scores whatever
        // phoneme output is there.
        if (!hasPhonemeResult(phoneme, phonemeFailureMarker) && runner_.isRunning(AsrRun::Phoneme)
            && waitedForPhonemes_ < kPhonemeResultTicks) {
            ++waitedForPhonemes_;
            return TurnOutcome::Waiting;
        }
        recognisedKey_ = ExtractRecognisedKey(sentence);
        const LineAssessment line = AssessLine(files_.referenceWords(), files_.referencePhonemes(), phoneme);
        recognisedPhonemes_ = line.phonemes;
        score_ = line.score;
        recording_ = runner_.lastUtterance();
        recordedLine_ = files_.referenceSentence();
        // The listener runs inside hand(), so the key, score and recording are set before it.
        hand({recordedLine_, true, score_.toInt(), line.marks});
        return decide(TurnOutcome::Recognised, sentence, phoneme);
    }
    if (SentenceSearchFailed(sentence) || PhonemeRunFailed(phoneme, phonemeFailureMarker)) {
        // The outputs stay uncleared here, so the next tick judges the same text plus whatever was
        // printed since.
        if (!failureSeen_) {
            failureSeen_ = true;
            return TurnOutcome::Waiting;
        }
        // The key, score and recording of the last recognised line stay as they were.
        hand({files_.referenceSentence(), false, 0, {}});
        return decide(TurnOutcome::Failed, sentence, phoneme);
    }
    failureSeen_ = false;
    return TurnOutcome::Waiting;
}

void RecognitionTurn::hand(const DecidedLine& heard)
{
    decided_ = heard;
    ReportDecidedLine(log_, decided_);
    if (listener_)
        listener_(decided_);
}

TurnOutcome RecognitionTurn::decide(TurnOutcome outcome, const QString& sentence, const QString& phoneme)
{
    sentenceOutput_ = sentence;
    phonemeOutput_ = phoneme;
    runner_.clearOutput(AsrRun::Sentence);
    runner_.clearOutput(AsrRun::Phoneme);
    failureSeen_ = false;
    waitedForPhonemes_ = 0;
    return outcome;
}

} // namespace lumo
