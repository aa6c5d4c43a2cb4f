#pragma once
// The grammar of the phoneme run: exactly the phoneme sequence of one
// sentence, where every phoneme may also be heard as one or two near
// neighbours. The phonemes heard, compared with the sentence's own, give the
// pronunciation score.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumo {

class PronunciationDictionary;

struct SentencePronunciation {
    QStringList phonemes; // lower case, in order
    QString grammarBody;  // " <hh>  <aw> " ...
};

// Numbers are not spelled out here: digits find no pronunciation and are
// left out, like any word the dictionary does not know.
SentencePronunciation BuildSentencePronunciation(const PronunciationDictionary& dictionary,
                                                 const QString& sentence);

// The whole grammar file, lines ending with CR LF. An empty body still gives
// a valid rule ("sil  [ sil ]").
QByteArray PhonemeGrammarText(const QString& grammarBody);

// The 39 phonemes of the pronouncing dictionary, each with its rule.
QStringList NeighbourRules();

} // namespace lumo
