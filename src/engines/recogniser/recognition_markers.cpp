/*
 * Reads what the two recogniser runs print and turns it into answers: whether a sentence was
 * heard, its key, the phonemes and the cepstral mean. The functions keep no state and search the
 * text they are given for marks, so they can be asked again as the output grows. ScoredUtterance()
 * picks one utterance's part out of each output.
 */
#include "recognition_markers.h"

#include <cmath>

#include "engines/recogniser/sentence_model.h"

namespace lumo {

namespace {

const QString kMarker = QString::fromLatin1(kSentenceWordMarker);
const QString kSilence = QStringLiteral("sil");

// The output as the recogniser's lines, each trimmed.
QStringList outputLines(const QString& output)
{
    QStringList lines = output.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = line.trimmed();
    return lines;
}

} // namespace

bool SentenceRecognised(const QString& sentenceOutput)
{
    // One error mark anywhere refuses the whole output, while ExtractRecognisedKey() passes over
    // the marked lines only.
    return sentenceOutput.contains(kMarker) && !sentenceOutput.contains(kErrorMarker);
}

bool SentenceSearchFailed(const QString& sentenceOutput)
{
    if (sentenceOutput.contains(kSearchFailedMarker))
        return true;
    const qsizetype start = sentenceOutput.indexOf(kUtteranceStartMarker);
    return start >= 0 && sentenceOutput.indexOf(kUtteranceEndMarker, start) >= 0;
}

QString CmnAfterLastUtterance(const QString& output)
{
    const qsizetype at = output.lastIndexOf(QLatin1String("Update to"));
    if (at < 0)
        return {};
    const qsizetype open = output.indexOf(QLatin1Char('<'), at);
    const qsizetype close = output.indexOf(QLatin1Char('>'), at);
    const qsizetype lineEnd = output.indexOf(QLatin1Char('\n'), at);
    // The brackets must close on the same line, so a line still being printed gives nothing.
    if (open < 0 || close < open || (lineEnd >= 0 && close > lineEnd))
        return {};
    // simplified() leaves single blanks, so "< 41.0  -5.2 >" becomes "41.0,-5.2". The number of
    // values is not checked here but in IsCepstralMean().
    const QStringList values = output.mid(open + 1, close - open - 1).simplified().split(QLatin1Char(' '));
    for (const QString& v : values) {
        bool ok = false;
        v.toDouble(&ok);
        if (!ok)
            return {};
    }
    return values.join(QLatin1Char(','));
}

bool IsCepstralMean(const QString& text)
{
    const QStringList values = text.split(QLatin1Char(','));
    if (values.size() != 13)
        return false;
    for (const QString& v : values) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
    }
    return true;
}

bool UtteranceOpen(const QString& output, bool beganInside)
{
    const qsizetype start = output.lastIndexOf(kUtteranceStartMarker);
    const qsizetype end = output.lastIndexOf(kUtteranceEndMarker);
    if (start < 0 && end < 0)
        return beganInside;
    // A missing mark counts as -1: a start at 120 without an end is open, an end alone is closed.
    return start > end;
}

bool PhonemeRunFailed(const QString& phonemeOutput, const QString& failureMarker)
{
    return phonemeOutput.contains(failureMarker);
}

QString ExtractRecognisedKey(const QString& sentenceOutput)
{
    QString result;
    // A later result line replaces an earlier one.
    for (const QString& line : outputLines(sentenceOutput))
        if (line.contains(kMarker) && !line.contains(kErrorMarker))
            result = line;
    if (result.isEmpty())
        return {};
    QString key = result.mid(result.indexOf(kMarker));
    key.remove(kMarker);
    key = key.trimmed();
    const qsizetype space = key.indexOf(QLatin1Char(' '));
    if (space > 0)
        key = key.left(space).trimmed();
    return key;
}

QStringList ExtractRecognisedPhonemes(const QString& phonemeOutput)
{
    QString result;
    for (const QString& line : outputLines(phonemeOutput))
        if (line.startsWith(kSilence))
            result = line;
    // The line "sil hh aw sil" gives hh and aw; without a line that starts with "sil" the list is
    // empty.
    result.remove(kSilence);
    QStringList phonemes;
    for (const QString& piece : result.trimmed().split(QLatin1Char(' '))) {
        const QString phoneme = piece.trimmed();
        if (!phoneme.isEmpty())
            phonemes.append(phoneme);
    }
    return phonemes;
}


UtteranceOutputs ScoredUtterance(const QString& sentenceOutput, const QString& phonemeOutput)
{
    const QString start = kUtteranceStartMarker + QLatin1Char('\n');
    const QStringList sentences = sentenceOutput.split(start);
    const QStringList phonemes = phonemeOutput.split(start);
    // Part 0 is what came before the first start mark. The first recognised utterance is taken
    // with the phoneme part of the same number, or with an empty text if that run has not got so
    // far.
    for (qsizetype i = 1; i < sentences.size(); ++i)
        if (SentenceRecognised(sentences[i]))
            return {sentences[i], i < phonemes.size() ? phonemes[i] : QString()};
    // split() gives at least one part, so last() is valid for an empty output too.
    return {sentences.last(), phonemes.last()};
}

} // namespace lumo
