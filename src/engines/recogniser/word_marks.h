#pragma once
// Which words of a scored line were said well: the phoneme run's phonemes
// lie in the places of the sentence's own, so each word's share of phonemes
// heard in place marks it good, weak or missed. The marks go to the score
// log in colour and as signs, so that they read without colour too.

#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/score_log.h"

#include <QList>
#include <QStringList>

namespace lumo {

enum class WordMark { Good, Weak, Missed };

struct MarkedWord {
    QString word;
    WordMark mark = WordMark::Missed;
    bool operator==(const MarkedWord&) const = default;
};

// A word is good with at least three quarters of its phonemes heard in
// place, weak with at least two fifths, missed below. Words without
// phonemes (not in the dictionary) are not marked.
QList<MarkedWord> MarkWords(const QList<WordPhonemes>& words, const QStringList& reference,
                            const QStringList& recognised);

// "Good✓ morning△ Lily✗"
QString WordMarksText(const QList<MarkedWord>& words);

inline constexpr HighlightColour kGoodWordColour{70, 190, 90};
inline constexpr HighlightColour kWeakWordColour = kResultHighlight;
inline constexpr HighlightColour kMissedWordColour{235, 80, 80};

// Appends "Words : " and each word with its sign in its colour; nothing for
// a line without marked words.
void ReportWordMarks(ScoreLog& log, const QList<MarkedWord>& words);

} // namespace lumo
