/*
 * Turns the sentences a learner may say into the two texts the recogniser loads. The Take
 * functions pick candidates and drop repeated keys; SentenceModelFiles then leaves out those
 * without a known word and writes one language-model line and one or more dictionary lines for
 * each of the rest. Both kinds of line carry the same marker and key, which ties a sentence to its
 * sounds. No state is kept between calls.
 */
#include "sentence_model.h"

#include "core/number_words.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/sentence_words.h"

#include <QSet>

#include <algorithm>

namespace lumo {

namespace {

ModelCandidate candidateFor(const QString& source)
{
    return {source, HasDigit(source) ? SpellOutNumbers(source) : source};
}

// Texts that differ only in case or punctuation ("Yes!", "Yes?", "yes") are
// one word of the model: the recogniser refuses a second dictionary line for
// the same word.
void takeOnce(ModelCandidate candidate, QSet<QString>& seenKeys, QList<ModelCandidate>& taken)
{
    // The key comes from the spelled-out text, as it does in SentenceModelFiles, so no two taken
    // candidates end up as the same model word. The first one wins.
    const QString key = MakeSentenceKey(candidate.text);
    if (seenKeys.contains(key))
        return;
    seenKeys.insert(key);
    taken.append(std::move(candidate));
}

} // namespace

QList<ModelCandidate> TakeSentenceCandidates(const QStringList& sentences)
{
    QList<ModelCandidate> taken;
    QSet<QString> seenKeys;
    for (const QString& s : sentences)
        takeOnce(candidateFor(s), seenKeys, taken);
    return taken;
}

QList<ModelCandidate> TakeOptionCandidates(const QStringList& options)
{
    QList<ModelCandidate> taken;
    const qsizetype n = options.size();
    if (n == 0)
        return taken;
    // For example, 2,500 options give step 2, and the walk visits indexes 0, 2, 4 and so on up to
    // 2,000, which is 1,001 options.
    const qsizetype step = std::max<qsizetype>(1, n / 1001);
    QSet<QString> seenKeys;
    auto take = [&](qsizetype index) { takeOnce(candidateFor(options.at(index)), seenKeys, taken); };
    qsizetype index = 0;
    take(index);
    for (int round = 0; round < 1000; ++round) {
        index += step;
        // Only lists of up to 1,000 options wrap round here; takeOnce drops the ones met again.
        if (index >= n)
            index -= n;
        if (index >= n)
            continue;
        take(index);
    }
    return taken;
}

// An empty result means that no word of the text is known, which is the test
// PronounceableCandidates relies on.
QString SentenceModelPronunciation(const PronunciationDictionary& dictionary, const QString& text)
{
    QString pronunciation;
    for (const QString& word : SplitWords(text))
        pronunciation += dictionary.lookup(word) + QLatin1Char(' ');
    return pronunciation.trimmed();
}

// Works in three steps: find the words with a pause mark after them, keep the places that lie
// between known words, then write one pronunciation for each choice of places.
QStringList SentenceModelPronunciations(const PronunciationDictionary& dictionary, const QString& text)
{
    const QStringList words = SplitWords(text);
    QString lower = text.toLower();
    // SplitWords makes the same change. Without it, a word with a curly apostrophe would not be
    // found below and would get no pause.
    lower.replace(QChar(0x2019), QLatin1Char('\''));
    QStringList sounds;
    QList<bool> pauseAfter;
    qsizetype cursor = 0;
    static const QString kPauseMarks = QStringLiteral(",;:.!?\u2014\u2013-");
    for (const QString& word : words) {
        sounds.append(dictionary.lookup(word));
        bool pause = false;
        // Searching from the end of the previous word lets each "no" in "no, no, no" find its own
        // comma. A word that is not found gets no pause and leaves the cursor where it was.
        const qsizetype at = lower.indexOf(word.toLower(), cursor);
        if (at >= 0) {
            cursor = at + word.size();
            qsizetype next = cursor;
            while (next < lower.size() && lower[next] == QLatin1Char(' '))
                ++next;
            // "well-known" is one word said at once: a hyphen counts only with a blank before it.
            pause = next < lower.size() && kPauseMarks.contains(lower[next])
                 && (lower[next] != QLatin1Char('-') || next > cursor);
        }
        pauseAfter.append(pause);
    }
    // Places with a known word on both sides.
    qsizetype firstKnown = words.size();
    // When no word is known this stays -1 and the loop over places does not run. The strict bound
    // there also drops the mark that ends the sentence.
    qsizetype lastKnown = -1;
    for (qsizetype i = 0; i < words.size(); ++i)
        if (!sounds[i].isEmpty()) {
            firstKnown = std::min(firstKnown, i);
            lastKnown = i;
        }
    QList<qsizetype> places;
    for (qsizetype i = firstKnown; i < lastKnown; ++i)
        if (pauseAfter[i])
            places.append(i);
    // The list starts with one empty choice, the sentence without pauses, so that form always
    // comes first.
    QList<QList<qsizetype>> choices{{}};
    if (places.size() <= 3) {
        // Each bit of the mask stands for one place: with pauses after words 1 and 3, masks 1, 2
        // and 3 choose {1}, {3} and {1, 3}. Three places make 8 forms with the plain one. Four
        // would make 16, but the other branch writes 1 + 1 + 4 = 6.
        for (int mask = 1; mask < (1 << places.size()); ++mask) {
            QList<qsizetype> chosen;
            for (qsizetype b = 0; b < places.size(); ++b)
                if (mask & (1 << b))
                    chosen.append(places[b]);
            choices.append(chosen);
        }
    } else {
        choices.append(places);
        for (qsizetype place : places)
            choices.append(QList<qsizetype>{place});
    }
    QStringList pronunciations;
    for (const QList<qsizetype>& chosen : choices) {
        QString pronunciation;
        for (qsizetype i = 0; i < words.size(); ++i) {
            pronunciation += sounds[i] + QLatin1Char(' ');
            if (chosen.contains(i))
                pronunciation += QStringLiteral("SIL ");
        }
        pronunciations.append(pronunciation.trimmed());
    }
    return pronunciations;
}

QList<ModelCandidate> PronounceableCandidates(const QList<ModelCandidate>& candidates,
                                             const PronunciationDictionary& dictionary)
{
    QList<ModelCandidate> kept;
    for (const ModelCandidate& c : candidates)
        if (!SentenceModelPronunciation(dictionary, c.text).isEmpty())
            kept.append(c);
    return kept;
}

SentenceModelText SentenceModelFiles(const QList<ModelCandidate>& candidates,
                                     const PronunciationDictionary& dictionary, bool withSilence)
{
    const QList<ModelCandidate> kept = PronounceableCandidates(candidates, dictionary);
    SentenceModelText files;
    // The count must match the lines that follow, so it uses the filtered list plus the two
    // sentence marks: three kept sentences give "ngram 1=5".
    QString lm = QStringLiteral("\\data\\ \r\nngram 1=%1\r\n\\1-grams: \r\n"
                                "-0.7782 </s> -0.3010 \r\n-0.7782 <s> -0.2218 \r\n")
                     .arg(kept.size() + 2);
    QString dict;
    if (withSilence)
        dict += QStringLiteral("sil    SIL\r\n");
    for (const ModelCandidate& c : kept) {
        const QString word = QLatin1String(kSentenceWordMarker) + MakeSentenceKey(c.text);
        const QStringList pronunciations = SentenceModelPronunciations(dictionary, c.text);
        // Further pronunciations of one word are numbered from 2: "Yes, please" gives
        // "xxxxxyesplease" and "xxxxxyesplease(2)". The language model names the word once,
        // without a number.
        for (qsizetype i = 0; i < pronunciations.size(); ++i)
            dict += word + (i ? QStringLiteral("(%1)").arg(i + 1) : QString()) + QLatin1String("  ") + pronunciations[i]
                  + QLatin1String("\r\n");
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
