#pragma once
// The one-gram language model and dictionary of the sentence run: every
// sentence the learner may say is one "word", its key after the marker
// "xxxxx", pronounced as its words one after another. The recogniser prints
// that word when it hears the sentence.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

class PronunciationDictionary;

inline constexpr char kSentenceWordMarker[] = "xxxxx";

struct ModelCandidate {
    QString source; // the text as it was given
    QString text;   // with its numbers spelled out, as the model holds it
};

// The sentence being practised (one entry; later entries only if their key
// differs from the keys of all before them).
QList<ModelCandidate> TakeSentenceCandidates(const QStringList& sentences);

// The options of the selective conversation: a walk of 1,000 steps through
// the list with step n / 1001 (at least 1), each text once. With fewer than
// 1,001 options every option is taken once, in list order. Options with the
// same key (differing only in case or punctuation) are taken once.
QList<ModelCandidate> TakeOptionCandidates(const QStringList& options);

struct SentenceModelText {
    QByteArray languageModel;
    QByteArray dictionary;
};

// The candidates with at least one word the dictionary knows: a word without
// phonemes is refused by the recogniser and could never be heard.
QList<ModelCandidate> PronounceableCandidates(const QList<ModelCandidate>& candidates,
                                             const PronunciationDictionary& dictionary);

// Both files, lines ending with CR LF, for the pronounceable candidates only. `withSilence` puts the word "sil"
// before the sentences (the one-sentence model of dialogue training).
SentenceModelText SentenceModelFiles(const QList<ModelCandidate>& candidates,
                                     const PronunciationDictionary& dictionary, bool withSilence);

// The sentence's pronunciation in the model: the words' phonemes, each
// followed by a blank, trimmed. Unknown words leave only their blank.
QString SentenceModelPronunciation(const PronunciationDictionary& dictionary, const QString& text);

// The same, first as it stands, then with a silence ("SIL") where a reader
// may pause: after a word followed by a comma, a semicolon, a colon, a full
// stop, a question or exclamation mark or a dash, with more words after it.
// Every choice of pauses for up to three such places; with more, none, all
// and each one alone. The one-word sentence of the model has no other way
// to take a pause inside it.
QStringList SentenceModelPronunciations(const PronunciationDictionary& dictionary, const QString& text);

} // namespace lumo
