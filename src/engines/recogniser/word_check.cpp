#include "word_check.h"

#include "engines/recogniser/accent_variants.h"
#include "engines/recogniser/phoneme_grammar.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

const QString kWordsLine = QStringLiteral("words: ");

// A word is swapped for other speech or left out with these chances; other
// speech goes on for another phoneme with kOtherGoesOn. (On our corpus of
// voices a higher chance of other speech takes correct words for other
// speech more often than it finds swapped ones; with words left out at 1e-6
// "school" in "to school", said quickly, was taken as left out.)
constexpr double kOtherSpeech = 1e-8;
// Other speech pays for every phoneme it takes, so in the place of a long
// word it is dearer than in a short one's: "everything" said for "tonight"
// was heard as "tonight". The chance of other speech grows by this factor with
// every phoneme of the word beyond three (and shrinks below), up to
// kMostOtherSpeech.
constexpr double kOtherSpeechGrowth = 3.0;
constexpr int kOtherSpeechPhonemes = 3;
constexpr double kMostOtherSpeech = 0.01;
constexpr double kLeftOut = 1e-8;
constexpr double kOtherGoesOn = 0.3;
// Room noise before the first word (a breath, a click) is other speech that
// replaces nothing: without this way round it the first word, whose first
// sound the noise covers, would be taken as not said.
constexpr double kNoiseBefore = 1e-4;
// Silence at any place between words (a pause, the end). The grammar names
// it itself: with the library's own silence words added to every state a
// correct line sometimes had no way to the final state at all. At 0.1 a
// pause took the sounds of "to" in "to school", said quickly, and "to" those
// of "school", which was then left out; at 0.005 that still happened to a
// reading heard with the pupil's voice as learnt from the line before.
constexpr double kPause = 0.001;

// Only a word of this many phonemes or more may be said in the other ways
// the dictionary knows. A short word's other ways are mostly its weak forms
// ("for" as "f er", "that" as "dh ah t"), which the joins between other
// words sound like: a "that" left out was found as "dh ah t" between "is"
// and "Lily".
constexpr int kOtherWaysPhonemes = 4;
// A word of this many phonemes or more may also be said in the ways of an
// accent (accent_variants.h): a one-phoneme word is a vowel, and its
// variants would be other words.
constexpr int kAccentPhonemes = 2;

QString probability(double p)
{
    return QString::number(p, 'g', 6);
}

} // namespace

WordCheckFiles WordCheckGrammar(const SentencePronunciation& line)
{
    const qsizetype n = line.words.size();
    QStringList dict;
    QStringList other;
    for (const QString& phoneme : PhonemeNames()) {
        other.append(QStringLiteral("zz_") + phoneme);
        dict.append(QStringLiteral("zz_%1 %2").arg(phoneme, phoneme.toUpper()));
    }
    // States: 0 … n along the line; for place i, 2i+n+1 before and 2i+n+2
    // after a phoneme of other speech; 3n+1 and 3n+2 the same for the noise
    // before the line.
    QStringList fsg{QStringLiteral("FSG_BEGIN words"), QStringLiteral("NUM_STATES %1").arg(3 * n + 3),
                    QStringLiteral("START_STATE 0"), QStringLiteral("FINAL_STATE %1").arg(n)};
    const QString each = probability(1.0 / double(other.size()));
    const auto otherSpeech = [&](qsizetype before, qsizetype after, qsizetype to) {
        for (const QString& o : other)
            fsg.append(QStringLiteral("TRANSITION %1 %2 %3 %4").arg(before).arg(after).arg(each, o));
        fsg.append(QStringLiteral("TRANSITION %1 %2 %3").arg(after).arg(before).arg(probability(kOtherGoesOn)));
        fsg.append(QStringLiteral("TRANSITION %1 %2 %3").arg(after).arg(to).arg(probability(1.0 - kOtherGoesOn)));
    };
    dict.append(kPauseWord + QStringLiteral(" SIL"));
    for (qsizetype i = 0; i <= n; ++i)
        fsg.append(QStringLiteral("TRANSITION %1 %1 %2 %3").arg(i).arg(probability(kPause), kPauseWord));
    fsg.append(QStringLiteral("TRANSITION 0 %1 %2").arg(3 * n + 1).arg(probability(kNoiseBefore)));
    otherSpeech(3 * n + 1, 3 * n + 2, 0);
    qsizetype at = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int count = std::max(0, line.words[i].phonemes);
        const QString phonemes = line.phonemes.mid(at, count).join(QLatin1Char(' ')).toUpper();
        at += count;
        const qsizetype before = n + 1 + 2 * i;
        const qsizetype after = before + 1;
        if (!phonemes.isEmpty()) {
            dict.append(QStringLiteral("w%1 %2").arg(i).arg(phonemes));
            // A word said in another of its ways ("Alice" as "ae l ih s") is
            // said; the decoder takes "w1(2)" as another "w1".
            int variant = 2;
            if (count >= kOtherWaysPhonemes)
                for (const QString& way : line.words[i].otherPronunciations)
                    dict.append(QStringLiteral("w%1(%2) %3").arg(i).arg(variant++).arg(way.toUpper()));
            if (count >= kAccentPhonemes)
                for (const QString& accented : AccentVariants(phonemes))
                    dict.append(QStringLiteral("w%1(%2) %3").arg(i).arg(variant++).arg(accented));
            const double otherSpeechShare = std::min(
                kMostOtherSpeech, kOtherSpeech * std::pow(kOtherSpeechGrowth, count - kOtherSpeechPhonemes));
            fsg.append(QStringLiteral("TRANSITION %1 %2 %3 w%1").arg(i).arg(i + 1).arg(
                probability(1.0 - otherSpeechShare - kLeftOut)));
            fsg.append(QStringLiteral("TRANSITION %1 %2 %3").arg(i).arg(before).arg(probability(otherSpeechShare)));
            fsg.append(QStringLiteral("TRANSITION %1 %2 %3").arg(i).arg(i + 1).arg(probability(kLeftOut)));
        } else {
            // Unknown to the dictionary: whatever was said there.
            fsg.append(QStringLiteral("TRANSITION %1 %2 1").arg(i).arg(before));
        }
        otherSpeech(before, after, i + 1);
    }
    fsg.append(QStringLiteral("FSG_END"));
    const QString crlf = QStringLiteral("\r\n");
    return {(fsg.join(crlf) + crlf).toUtf8(), (dict.join(crlf) + crlf).toUtf8()};
}

QString WordCheckLine(const QList<CheckedWord>& path)
{
    QStringList parts;
    for (const CheckedWord& w : path) {
        // "w1(2)", the word said in another way, is the place "w1".
        const QString name = w.word.section(QLatin1Char('('), 0, 0);
        if (name.startsWith(QLatin1Char('w')))
            parts.append(QStringLiteral("%1:%2").arg(name).arg(w.frames));
    }
    return kWordsLine + parts.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

QList<bool> ExtractWordsSaid(const QString& phonemeOutput, const QList<WordPhonemes>& words)
{
    const qsizetype wordCount = words.size();
    const qsizetype at = phonemeOutput.lastIndexOf(kWordsLine);
    if (at < 0 || wordCount <= 0 || (at > 0 && phonemeOutput[at - 1] != QLatin1Char('\n')))
        return {};
    const qsizetype end = phonemeOutput.indexOf(QLatin1Char('\n'), at);
    const QString line = phonemeOutput.mid(at + kWordsLine.size(), end < 0 ? -1 : end - at - kWordsLine.size());
    QList<bool> said(wordCount, false);
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!word.startsWith(QLatin1Char('w')))
            continue;
        bool ok = false;
        const int place = word.mid(1).section(QLatin1Char(':'), 0, 0).toInt(&ok);
        if (!ok || place < 0 || place >= wordCount)
            continue;
        // Squeezed into the least time the model allows its phonemes, a long
        // word is not there: the path only had to pass through it.
        bool timed = false;
        const int frames = word.section(QLatin1Char(':'), 1, 1).toInt(&timed);
        const int phonemes = std::max(0, words[place].phonemes);
        said[place] = !timed || phonemes < kTimedWordPhonemes
                   || frames * kFrameMs >= phonemes * kLeastPhonemeMs;
    }
    return said;
}

HeardLine AssessHeardLine(const QList<WordPhonemes>& words, const QStringList& heard, const QList<bool>& wordsSaid)
{
    HeardLine line{heard, false};
    if (wordsSaid.size() != words.size())
        return line;
    qsizetype at = 0;
    int unsaid = 0;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const int count = std::max(0, words[w].phonemes);
        if (count > 0 && !wordsSaid[w]) {
            // One-phoneme words ("I", "a") are the first the voice detector's
            // noise or a pause covers: they never cap the line.
            if (count >= 2)
                ++unsaid;
            if (count >= kCheckedWordPhonemes)
                line.wordUnsaid = true;
            for (qsizetype i = at; i < at + count && i < line.phonemes.size(); ++i)
                line.phonemes[i] = QStringLiteral("-");
        }
        at += count;
    }
    if (unsaid >= 2)
        line.wordUnsaid = true;
    return line;
}

QString CappedScore(const QString& score, bool wordUnsaid)
{
    bool number = false;
    const int value = score.toInt(&number);
    if (!wordUnsaid || !number || value <= kUnsaidWordScoreCap)
        return score;
    return QString::number(kUnsaidWordScoreCap);
}

} // namespace lumo
