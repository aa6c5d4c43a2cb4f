#pragma once
// The grammar with which a stretch of a medium is aligned with the next
// sentences of its text: the sentences in their order, each of which may be
// missing from the audio, with silence and other sound (any phonemes: an
// intro, music, a line the text lacks) before, between and after them. In
// a sentence a pause may come between the words, and a word may sound like
// something else (a learner's accent), which makes the sentence less
// certain but keeps its place.
//
// The grammar's words are named by their sentence and place ("s12w3"),
// other sound by its phoneme ("zz_aa"), silence "pause", so the decoder's
// best path says directly which sentence each stretch of sound belongs to.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

class PronunciationDictionary;

struct AlignmentWord {
    QStringList pronunciations; // upper case phonemes, the first the usual; none: unknown word
    int phonemes = 0;           // of the first pronunciation
};

struct AlignmentSentence {
    QList<AlignmentWord> words;
    int phonemes() const;
};

// The sentences' words as the pronouncing dictionary says them (numbers
// spelled out as the recogniser's other grammars do).
QList<AlignmentSentence> AlignmentSentences(const PronunciationDictionary& dictionary, const QStringList& english);

// The decoder's name of word `word` of sentence `sentence`.
QString AlignmentWordName(int sentence, int word);
// The sentence and word a decoder's word names, false for other sound and
// silence ("s3w1(2)" is sentence 3, word 1).
bool ParseAlignmentWord(const QString& name, int* sentence, int* word);

// Other sound and silence, each word with its phonemes ("zz_aa AA").
QList<QPair<QString, QString>> AlignmentFillerWords();

// The grammar (FSG text) of sentences first … first + count - 1 of
// `sentences`. Its path may end after any sentence: the stretch may end
// before the last of them is said.
QByteArray AlignmentGrammar(const QList<AlignmentSentence>& sentences, int first, int count);

// The grammar of any phonemes and silence: the likeliest sound of a stretch,
// against which a sentence heard there is measured.
QByteArray PhonemeLoopGrammar();

} // namespace lumo
