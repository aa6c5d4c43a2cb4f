#pragma once
// What tells the recogniser what to listen for before a turn: the phoneme
// grammar (written on the user-interface thread) and the sentence model
// (written by a background build), with the lists the scoring and the
// practice modes read afterwards.

#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/sentence_model.h"

#include <QString>
#include <QStringList>
#include <mutex>

namespace lumo {

class AppPaths;
class PronunciationDictionary;

class RecogniserFiles {
public:
    // The files go where AppPaths puts them (AsrJsgfFile, AsrLanguageModel,
    // AsrLanguageDict).
    RecogniserFiles(const AppPaths& paths, const PronunciationDictionary& dictionary);
    RecogniserFiles(QString grammarFile, QString languageModelFile, QString dictionaryFile,
                    const PronunciationDictionary& dictionary);

    const PronunciationDictionary& dictionary() const { return dictionary_; }

    // Makes the normalised sentence the only entry of the current list.
    void prepareCurrentSentence(const QString& sentence);
    QStringList currentSentenceList() const;

    // Keeps the sentence's phonemes as the reference and writes the grammar.
    // Returns whether the file was written (callers carry on either way).
    bool writePhonemeGrammar(const QString& sentence);
    QStringList referencePhonemes() const;
    // The sentence's words with their share of the reference phonemes.
    QList<WordPhonemes> referenceWords() const;
    // The sentence of the last phoneme grammar, as written.
    QString referenceSentence() const;

    // Model and dictionary of the current sentence, with the word "sil".
    bool buildSentenceModel();
    bool buildSentenceModel(const QStringList& sentences);
    // Model and dictionary of the options; an empty list writes nothing.
    bool buildOptionsModel(const QStringList& options);

    // The texts written into the last model, numbers spelled out.
    QStringList candidateSentences() const;
    QList<ModelCandidate> candidates() const;
    // Index of the first candidate whose key is `key`, -1 when none is.
    qsizetype findCandidate(const QString& key) const;

    const QString& grammarFile() const { return grammarFile_; }
    const QString& languageModelFile() const { return languageModelFile_; }
    const QString& dictionaryFile() const { return dictionaryFile_; }

private:
    bool writeModel(const QList<ModelCandidate>& candidates, bool withSilence);

    QString grammarFile_;
    QString languageModelFile_;
    QString dictionaryFile_;
    const PronunciationDictionary& dictionary_;

    mutable std::mutex mutex_; // the lists are written by the builder, read by the timers
    QStringList currentSentence_;
    QStringList referencePhonemes_;
    QList<WordPhonemes> referenceWords_;
    QString referenceSentence_;
    QList<ModelCandidate> candidates_;
};

} // namespace lumo
