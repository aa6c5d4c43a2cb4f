/*
 * Turns sentences or answer options into the two texts a speech recogniser loads: a unigram
 * language model and a pronunciation dictionary. The two Take functions drop repeated texts and
 * pair each one left with a form whose numbers are spelled out. SentenceModelFiles then treats a
 * candidate's whole sentence as a single word, built from its key, and lists that word in both
 * texts.
 */
#include "sentence_model.h"

#include "speech/number_words.h"
#include "speech/pronunciation_dictionary.h"
#include "speech/sentence_words.h"

#include <QSet>

namespace lumo {

namespace {

ModelCandidate candidateFor(const QString& source)
{
    return {source, HasDigit(source) ? SpellOutNumbers(source) : source};
}

} // namespace

QList<ModelCandidate> TakeSentenceCandidates(const QStringList& sentences)
{
    QList<ModelCandidate> taken;
    QSet<QString> seen;
    for (const QString& s : sentences) {
        if (seen.contains(s))
            continue;
        seen.insert(s);
        taken.append(candidateFor(s));
    }
    return taken;
}

QList<ModelCandidate> TakeOptionCandidates(const QStringList& options)
{
    QList<ModelCandidate> taken;
    const qsizetype n = options.size();
    if (n == 0)
        return taken;
    // At most 1001 options are taken: the first one plus 1000 rounds. With 5000 options the step
    // is 4, so indexes 0, 4, 8 up to 4000 are tried; with 3 the step is 1, and the index keeps
    // wrapping to 0 while the seen set drops the repeats.
    const qsizetype step = std::max<qsizetype>(1, n / 1001);
    QSet<QString> seen;
    auto take = [&](qsizetype index) {
        const QString& text = options.at(index);
        if (seen.contains(text))
            return;
        seen.insert(text);
        taken.append(candidateFor(text));
    };
    qsizetype index = 0;
    take(index);
    for (int round = 0; round < 1000; ++round) {
        index += step;
        if (index >= n)
            index -= n;
        if (index >= n)
            continue;
        take(index);
    }
    return taken;
}

QString SentenceModelPronunciation(const PronunciationDictionary& dictionary, const QString& text)
{
    QString pronunciation;
    for (const QString& word : SplitWords(text))
        pronunciation += dictionary.lookup(word) + QLatin1Char(' ');
    return pronunciation.trimmed();
}

SentenceModelText SentenceModelFiles(const QList<ModelCandidate>& candidates,
                                     const PronunciationDictionary& dictionary, bool withSilence)
{
    SentenceModelText files;
    // The count covers the two sentence marks as well as the candidates, so 3 candidates give
    // "ngram 1=5".
    QString lm = QStringLiteral("\\data\\ \r\nngram 1=%1\r\n\\1-grams: \r\n"
                                "-0.7782 </s> -0.3010 \r\n-0.7782 <s> -0.2218 \r\n")
                     .arg(candidates.size() + 2);
    QString dict;
    if (withSilence)
        dict += QStringLiteral("sil    SIL\r\n");
    for (const ModelCandidate& c : candidates) {
        // Both texts must carry the identical word, since it is what ties a unigram to its
        // pronunciation.
        const QString word = QLatin1String(kSentenceWordMarker) + MakeSentenceKey(c.text);
        dict += word + QLatin1String("  ") + SentenceModelPronunciation(dictionary, c.text) + QLatin1String("\r\n");
        QString line = QStringLiteral("-1.2553 tempsentence -0.2218");
        line.replace(QLatin1String("tempsentence"), word);
        lm += line + QLatin1String("\r\n");
    }
    lm += QStringLiteral("\\end\\ \r\n");
    files.languageModel = lm.toUtf8();
    files.dictionary = dict.toUtf8();
    return files;
}

} // namespace lumo
