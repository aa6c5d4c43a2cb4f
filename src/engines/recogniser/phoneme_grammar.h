#pragma once
// The grammar of the phoneme run: exactly the phoneme sequence of one
// sentence, where every phoneme may also be heard as one or two near
// neighbours. The phonemes heard, compared with the sentence's own, give the
// pronunciation score.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

class PronunciationDictionary;

// A word of the sentence and how many of the sentence's phonemes are its.
struct WordPhonemes {
    QString word;
    int phonemes = 0;
    // The dictionary's other ways of saying it ("AE L IH S"), for the word
    // check; the phonemes above are always its first.
    QStringList otherPronunciations = {};
};

struct SentencePronunciation {
    QStringList phonemes; // lower case, in order
    QString grammarBody;  // " <hh>  <aw> " ...
    QList<WordPhonemes> words; // as written in the sentence, in order
};

// Numbers are spelled out as the sentence model spells them ("911" is "nine
// one one"): left out, the pupil's "nine one one" would push every later
// phoneme out of its place. Words the dictionary does not know are left out.
SentencePronunciation BuildSentencePronunciation(const PronunciationDictionary& dictionary,
                                                 const QString& sentence);

// The whole grammar file, lines ending with CR LF. An empty body still gives
// a valid rule ("sil  [ sil ]"). In each rule the phoneme itself weighs far
// more than its neighbours.
QByteArray PhonemeGrammarText(const QString& grammarBody);

// The 39 phonemes of the pronouncing dictionary, each with its rule (as
// written without weights).
QStringList NeighbourRules();
// The 39 phonemes themselves, lower case ("aa" … "zh").
QStringList PhonemeNames();

} // namespace lumo
