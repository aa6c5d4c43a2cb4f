/*
 * Compares two phoneme lists place by place, turns the percentage into a display line and writes
 * that line, or the failure text, to the log. The score travels as decimal text, and the low-score
 * wording depends on it being exactly "0".
 */
#include "recognition_score.h"

#include "engines/recogniser/score_log.h"

#include <algorithm>

namespace lumo {

QString ComputeScore(const QStringList& reference, const QStringList& recognised)
{
    const qsizetype n = std::min(reference.size(), recognised.size());
    if (n <= 0)
        return QStringLiteral("0");
    qsizetype same = 0;
    // Nothing is realigned, so one extra phoneme near the start shifts the rest and can spoil the
    // later matches.
    for (qsizetype i = 0; i < n; ++i)
        if (reference.at(i) == recognised.at(i))
            ++same;
    // Multiplying first keeps the fraction: 2 of 3 gives 200 / 3 = 66.
    return QString::number(same * 100 / n);
}

QString FormatScoreLine(const QString& score)
{
    if (score == QLatin1String("0"))
        return QStringLiteral("Scores : 低分");
    return QStringLiteral("Scores : ") + score + QStringLiteral("分");
}

void ReportScore(ScoreLog& log, const QString& scoreLine)
{
    log.appendText(scoreLine + QLatin1Char('\n'));
    log.highlightEvery(scoreLine, kResultHighlight);
}

void ReportRecognitionFailure(ScoreLog& log)
{
    log.appendText(kRecognitionFailedText + QLatin1Char('\n'));
    log.highlightEvery(kRecognitionFailedText, kResultHighlight);
    log.scrollToEnd();
}

} // namespace lumo
