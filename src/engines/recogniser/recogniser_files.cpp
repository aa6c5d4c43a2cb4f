/*
 * Writes the grammar, model and dictionary files for the recogniser and keeps in memory the lists
 * that belong to them. The phoneme grammar path fills the reference lists, and the two model
 * builds meet in writeModel, which fills the candidates. One mutex guards the lists but is not
 * held while files are written, so readers don't wait for the disk.
 */
#include "recogniser_files.h"

#include "core/atomic_file.h"

#include "core/app_paths.h"
#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/sentence_words.h"
#include "engines/recogniser/word_check.h"

#include <QFile>
#include <QFileInfo>

namespace lumo {

RecogniserFiles::RecogniserFiles(const AppPaths& paths, const PronunciationDictionary& dictionary)
    : RecogniserFiles(paths.at(PathId::AsrJsgfFile), paths.at(PathId::AsrLanguageModel),
                      paths.at(PathId::AsrLanguageDict), dictionary)
{
}

// The dictionary is held by reference and must outlive this object.
RecogniserFiles::RecogniserFiles(QString grammarFile, QString languageModelFile, QString dictionaryFile,
                                 const PronunciationDictionary& dictionary)
    : grammarFile_(std::move(grammarFile)), languageModelFile_(std::move(languageModelFile)),
      dictionaryFile_(std::move(dictionaryFile)), dictionary_(dictionary)
{
}

void RecogniserFiles::prepareCurrentSentence(const QString& sentence)
{
    const std::lock_guard lock(mutex_);
    // The list is replaced, not extended, and holds one entry even for an empty sentence.
    currentSentence_ = QStringList{NormalisePractisedSentence(sentence)};
}

QStringList RecogniserFiles::currentSentenceList() const
{
    const std::lock_guard lock(mutex_);
    return currentSentence_;
}

bool RecogniserFiles::writePhonemeGrammar(const QString& sentence)
{
    // Built before the lock is taken, because the first look-up may read the whole dictionary
    // file.
    const SentencePronunciation pronunciation = BuildSentencePronunciation(dictionary_, sentence);
    {
        // The three references change under one lock, so they describe the same sentence whenever
        // the mutex is free.
        const std::lock_guard lock(mutex_);
        referencePhonemes_ = pronunciation.phonemes;
        referenceWords_ = pronunciation.words;
        referenceSentence_ = sentence;
    }
    // The word check's files lie beside the grammar.
    const QString folder = QFileInfo(grammarFile_).absolutePath() + QLatin1Char('/');
    const WordCheckFiles check = WordCheckGrammar(pronunciation);
    // The chain stops at the first failure, so the phoneme grammar comes last and is written only
    // after both word check files. The references above are already replaced by then, whatever the
    // result.
    return writeFileAtomically(folder + kWordCheckGrammarName, check.grammar)
        && writeFileAtomically(folder + kWordCheckDictName, check.dictionary)
        && writeFileAtomically(grammarFile_, PhonemeGrammarText(pronunciation.grammarBody));
}

QString RecogniserFiles::referenceSentence() const
{
    const std::lock_guard lock(mutex_);
    return referenceSentence_;
}

QStringList RecogniserFiles::referencePhonemes() const
{
    const std::lock_guard lock(mutex_);
    return referencePhonemes_;
}

QList<WordPhonemes> RecogniserFiles::referenceWords() const
{
    const std::lock_guard lock(mutex_);
    return referenceWords_;
}

bool RecogniserFiles::buildSentenceModel()
{
    // The getter has released the mutex before writeModel takes it; holding it across this call
    // would deadlock, as std::mutex is not recursive.
    return buildSentenceModel(currentSentenceList());
}

bool RecogniserFiles::buildSentenceModel(const QStringList& sentences)
{
    return writeModel(TakeSentenceCandidates(sentences), true);
}

bool RecogniserFiles::buildOptionsModel(const QStringList& options)
{
    const QList<ModelCandidate> taken = TakeOptionCandidates(options);
    // With no usable option the files on disk stay as they were and this counts as success. The
    // cleared list makes findCandidate return -1 for every key.
    if (taken.isEmpty()) {
        const std::lock_guard lock(mutex_);
        candidates_.clear();
        return true;
    }
    return writeModel(taken, false);
}

bool RecogniserFiles::writeModel(const QList<ModelCandidate>& candidates, bool withSilence)
{
    const SentenceModelText text = SentenceModelFiles(candidates, dictionary_, withSilence);
    {
        const std::lock_guard lock(mutex_);
        // Positions returned by findCandidate refer to this filtered list, not to the candidates
        // passed in. It is replaced before the files are written, so it is new even when a write
        // fails.
        candidates_ = PronounceableCandidates(candidates, dictionary_);
    }
    // Both writes are tried before the results are joined, so a failed model does not keep the
    // dictionary from being written.
    const bool model = writeFileAtomically(languageModelFile_, text.languageModel);
    const bool dict = writeFileAtomically(dictionaryFile_, text.dictionary);
    return model && dict;
}

QStringList RecogniserFiles::candidateSentences() const
{
    const std::lock_guard lock(mutex_);
    QStringList texts;
    for (const ModelCandidate& c : candidates_)
        texts.append(c.text);
    return texts;
}

QList<ModelCandidate> RecogniserFiles::candidates() const
{
    const std::lock_guard lock(mutex_);
    return candidates_;
}

qsizetype RecogniserFiles::findCandidate(const QString& key) const
{
    const std::lock_guard lock(mutex_);
    // The key must already be in the form MakeSentenceKey gives, since only the candidate's side
    // is converted here. Of candidates with equal keys the first is found.
    for (qsizetype i = 0; i < candidates_.size(); ++i)
        if (MakeSentenceKey(candidates_.at(i).text) == key)
            return i;
    return -1;
}

} // namespace lumo
