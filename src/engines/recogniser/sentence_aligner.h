#pragma once
// Times the sentences of a text against the sound of its medium: where each
// sentence starts and ends, and how sure that is. The sound is heard a
// stretch at a time (kWindowSeconds) with the grammar of the next sentences
// (alignment_grammar.h); a sentence whose end lies well inside the stretch
// is decided, and the next stretch begins where it ended. So memory stays
// the same for a medium of any length, a sentence missing from the sound is
// left untimed without moving the ones after it, and sound the text lacks is
// passed over.

#include "engines/recogniser/alignment_grammar.h"

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

namespace lumo {

struct SentenceTiming {
    qint32 startMs = -1; // -1: not found in the sound
    qint32 endMs = -1;
    // 1 where the sentence's words fit the sound as well as the likeliest
    // phonemes do, down to 0 where they fit it far worse (0 … 1).
    double confidence = 0;
    bool timed() const { return startMs >= 0; }
};

// A sentence heard with less confidence than this is taken as not found.
inline constexpr double kLeastAlignmentConfidence = 0.5;

struct AlignmentRun {
    QString modelFolder; // the acoustic model ("-hmm")
    // Fills up to `max` 16 kHz mono samples, waiting for them; 0 at the end,
    // -1 when the sound failed.
    std::function<int(qint16* samples, int max)> read;
    // The sound's length in samples for the progress (-1 unknown; it may
    // become known as the sound is read). May be empty.
    std::function<qint64()> totalSamples;
    const std::atomic<bool>* cancelled = nullptr;
    std::function<void(int percent)> progress; // 0 … 100, may be empty
};

struct AlignmentResult {
    std::vector<SentenceTiming> sentences; // one for each sentence of the text
    bool ok = false;  // the sound was heard to its end (or past the text's last sentence)
    bool cancelled = false;
    QString error;    // why not ok (in English)
    qint64 samplesHeard = 0;
    int timedCount() const;
};

inline constexpr int kWindowSeconds = 30;
// A sentence ending in the last seconds of a stretch may go on past it: it
// is heard again at the start of the next.
inline constexpr int kGuardSeconds = 4;
// A sentence refused where it was heard is heard again in a shorter stretch:
// it is the first of it or not there. (With 8 s a sentence after a long
// one the text lacks was missed.)
inline constexpr int kRetrySeconds = 12;

AlignmentResult AlignSentences(const QList<AlignmentSentence>& sentences, const AlignmentRun& run);

} // namespace lumo
