#pragma once
// Whether the pupil said each word at all. The phoneme run can only choose
// among each phoneme and its near neighbours, so a word swapped for another
// or left out still "sounds" like the line. Measured against a free run of
// phonemes over the same frames, such a word stands out: the free phonemes
// explain its frames much better than the line's own. The worst stretch of
// kFitWindow phonemes decides; its words count as not said and the line
// cannot pass.

#include "engines/recogniser/phoneme_grammar.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// One heard phoneme: its frames and how much better (the recogniser's log
// scale) the free phonemes explain them.
struct PhonemeFit {
    int frames = 0;
    int gap = 0;
    bool operator==(const PhonemeFit&) const = default;
};

// Phonemes in a measured stretch, the gap per frame above which its words
// were not said, and the highest score a line with such a word gets.
inline constexpr int kFitWindow = 3;
// (On our corpus the worst stretch of a correct reading is over 80 in about
// 5 % of lines, of a swapped word, a word left out or another line in about
// 35 %, 63 % and 63 %: the limit trades a wrongly failed pupil against a
// wrong line let through.)
inline constexpr int kUnsaidGapPerFrame = 80;
inline constexpr int kUnsaidWordScoreCap = 40;

// The phoneme run's "fit: 12:-30 8:4 …" line; empty when there is none.
QList<PhonemeFit> ExtractPhonemeFit(const QString& phonemeOutput);

struct HeardLine {
    QStringList phonemes; // heard, "-" in the places of words not said
    bool wordUnsaid = false;
};

// The heard phonemes with the words of the worst stretch taken out when it
// is over the limit. Without a fit for every heard phoneme nothing changes.
HeardLine AssessHeardLine(const QList<WordPhonemes>& words, const QStringList& heard,
                          const QList<PhonemeFit>& fits);

// The score of a line, capped when a word was not said ("0" stays "0").
QString CappedScore(const QString& score, bool wordUnsaid);

} // namespace lumo
