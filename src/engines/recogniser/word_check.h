#pragma once
// Whether each word of the line was said at all. The phoneme run can only
// choose among each phoneme and its near neighbours, so a word swapped for
// another or left out still "sounds" like the line there. A third decoder
// hears the utterance with a grammar of the line's words in which each word
// may instead be other speech (any phonemes) or be left out, both made very
// unlikely: only a word that is really not there loses to them.
//
// The grammar's words are named by their place in the line ("w0", "w1" …),
// other speech by its phoneme ("zz_aa" …), silence "pause", so the result
// says directly which places were said.

#include "engines/recogniser/phoneme_grammar.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

// The names of its files, beside the phoneme run's grammar.
inline const QString kWordCheckGrammarName = QStringLiteral("WordCheck.fsg");
inline const QString kWordCheckDictName = QStringLiteral("WordCheck.dict");
// Silence between the words; the decoder runs without its own silence words.
inline const QString kPauseWord = QStringLiteral("pause");

struct WordCheckFiles {
    QByteArray grammar;    // finite-state grammar, lines ending with CR LF
    QByteArray dictionary; // the places' and the other speech's pronunciations
};

// For the words of the line's pronunciation, in the same order: a word the
// dictionary lacks (a name, no phonemes) can only be other speech there.
WordCheckFiles WordCheckGrammar(const SentencePronunciation& line);

// A word of the word check's best path and how many 10 ms frames it took.
struct CheckedWord {
    QString word;
    int frames = 0;
};

// A word of kTimedWordPhonemes phonemes or more that took less than
// kLeastPhonemeMs a phoneme is not said: the model's phonemes last at least
// three frames, and a word left out is squeezed to about that between its
// neighbours, while even a fast reader gives a long word more time.
inline constexpr int kTimedWordPhonemes = 4;
inline constexpr int kLeastPhonemeMs = 45;
inline constexpr int kFrameMs = 10;

// The line "words: …" the recogniser writes after the phonemes: the places
// said with their frames ("w0:35 w1:20"), none when the word check found no
// way through the line. For each place of `words` whether it was said;
// empty when there is no such line (no word check ran). A place without
// its frames ("w0") is said.
QList<bool> ExtractWordsSaid(const QString& phonemeOutput, const QList<WordPhonemes>& words);

// The line written for the word check's best path (other speech and
// pauses are left out of it).
QString WordCheckLine(const QList<CheckedWord>& path);

// A word not said counts wrong in every phoneme. One short word alone (fewer
// than kCheckedWordPhonemes phonemes, as "a" or "hi", whose sounds room noise
// easily covers) only loses its phonemes; a longer one, or two words of two
// phonemes or more, also cap the line's score at kUnsaidWordScoreCap.
inline constexpr int kCheckedWordPhonemes = 3;
inline constexpr int kUnsaidWordScoreCap = 30;

struct HeardLine {
    QStringList phonemes; // heard, "-" in the places of words not said
    bool wordUnsaid = false; // the score is capped
};

// The heard phonemes with the words not said taken out (`wordsSaid`, one
// entry per word of `words`; empty when no word check ran: nothing changes).
HeardLine AssessHeardLine(const QList<WordPhonemes>& words, const QStringList& heard, const QList<bool>& wordsSaid);

// The score of a line, capped when a word was not said ("0" stays "0").
QString CappedScore(const QString& score, bool wordUnsaid);

} // namespace lumo
