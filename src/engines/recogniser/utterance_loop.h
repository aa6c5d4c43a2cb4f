#pragma once
// Listening in utterances, as the recogniser program did on its console:
// "Ready...." while waiting, "Listening..." when speech begins, and at the
// end of each utterance the best hypothesis of each decoder on a line of
// its own. All decoders hear the same samples and end their utterances
// together, each on a thread of its own (parallel_decoders.h).
//
// An utterance ends when the voice detector has heard `endSilenceFrames`
// of silence (long enough that a pause at a comma does not end the line),
// or as soon as the sentence decoder's best path has ended with the same
// whole line of the model for kLineEndSilenceFrames and the sound has been
// quiet for as long (quiet_frames.h): a pupil who has finished the line gets
// the score at once.

#include "engines/recogniser/asr_command.h"
#include "engines/recogniser/parallel_decoders.h"
#include "engines/recogniser/quiet_frames.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace lumo {

class SphinxDecoder;

// Silence after a recognised whole line that ends the utterance (10 ms
// frames).
inline constexpr int kLineEndSilenceFrames = 12;
// Sound kept from before an utterance began: the voice detector hears
// speech a little after its first sound.
inline constexpr int kLeadInSamples = 8000;

class UtteranceLoop {
public:
    // `write` receives each run's new output; `ended` is called after the
    // outputs of an ended utterance have all been written.
    using Write = std::function<void(AsrRun, const QString&)>;
    // `ended` gets the samples of the utterance (16 kHz mono, with a little
    // of the sound before the voice detector heard speech).
    using Ended = std::function<void(QByteArray samples)>;
    // `wordCheck`, when given with `phoneme`, hears the same samples with the
    // line's word check (word_check.h); its result follows the phonemes as a
    // line "words: …".
    UtteranceLoop(SphinxDecoder& sentence, SphinxDecoder* phoneme, SphinxDecoder* wordCheck, Write write,
                  Ended ended);

    // Starts the first utterance.
    bool begin();
    // Feeds samples; ends the utterance when it is over and starts the next.
    void feed(const qint16* samples, int count);
    // The end of a recording: an utterance that has begun ends here.
    void finish();

private:
    // Which of the loop's decoders this is, -1 when it does not hear the
    // utterances (the word check is left out when it cannot start).
    enum Run { kSentence = 0, kPhoneme = 1, kWordCheck = 2 };
    int runOf(const SphinxDecoder& decoder) const;
    bool lineCovered();
    void endUtterance(bool startNext);
    void flushLogs();

    SphinxDecoder& sentence_;
    SphinxDecoder* phoneme_;
    SphinxDecoder* wordCheck_;
    Write write_;
    Ended ended_;
    bool started_ = false;
    QByteArray heard_;  // the samples of the utterance so far
    QByteArray before_; // the last kLeadInSamples before it
    // The whole line the best path ends with, and how much has been heard
    // since it became the path's last word.
    struct LineEnd {
        QString word;
        qint64 samplesSince = 0;
    };
    LineEnd lineEnd_;
    QuietFrames quiet_;
    ParallelDecoders decoders_;
};

} // namespace lumo
