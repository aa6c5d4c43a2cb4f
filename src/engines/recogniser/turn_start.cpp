#include "turn_start.h"

#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/recognition_markers.h"

namespace lumo {

void TurnStart::begin(bool withPhonemes)
{
    withPhonemes_ = withPhonemes;
    restartedForNoise_ = false;
    startRuns();
}

void TurnStart::startRuns()
{
    sentenceStarted_ = false;
    phonemeStarted_ = false;
    ready_ = false;
    settlingMs_ = 0;
    runs_.startSentenceRun();
    if (withPhonemes_)
        runs_.startPhonemeRun();
}

bool TurnStart::listening(int tickMs)
{
    if (ready_)
        return true;
    const QString sentence = runs_.peekOutput(AsrRun::Sentence);
    const QString phoneme = withPhonemes_ ? runs_.peekOutput(AsrRun::Phoneme) : QString();
    // Each run's "Ready...." is noted as it comes: an output may be emptied
    // (what is heard of a model reading) before the other run is ready.
    sentenceStarted_ = sentenceStarted_ || sentence.contains(kUtteranceEndMarker);
    phonemeStarted_ = phonemeStarted_ || !withPhonemes_ || phoneme.contains(kUtteranceEndMarker);
    if (!sentenceStarted_ || !phonemeStarted_)
        return false;
    settlingMs_ += tickMs;
    const bool open = UtteranceOpen(sentence) || UtteranceOpen(phoneme);
    if ((settlingMs_ < kStartupQuietMs || open) && settlingMs_ < kStartupLimitMs)
        return false;
    // An utterance the recogniser heard in the room's noise while starting
    // has taught it the noise's cepstral mean, and its first sentence would
    // be missed: it starts once more (a second start hears none).
    const bool heardNoise = sentence.contains(kUtteranceStartMarker) || phoneme.contains(kUtteranceStartMarker);
    if (heardNoise && !restartedForNoise_) {
        restartedForNoise_ = true;
        startRuns();
        return false;
    }
    runs_.clearOutput(AsrRun::Sentence);
    runs_.clearOutput(AsrRun::Phoneme);
    ready_ = true;
    return true;
}

} // namespace lumo
