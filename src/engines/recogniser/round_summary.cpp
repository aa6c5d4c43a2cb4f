/*
 * Adds up the recognised lines of a round and turns the totals into a study record entry or a line
 * for the score log.
 */
#include "round_summary.h"

#include "engines/recogniser/score_log.h"

#include <algorithm>

namespace lumo {

void RoundTally::add(const DecidedLine& heard)
{
    if (!heard.recognised)
        return;
    ++lines_;
    scoreTotal_ += heard.score;
    // A word missed again keeps its first spelling: after "borrow", "Borrow" is not added.
    for (const MarkedWord& word : heard.marks)
        if (word.mark == WordMark::Missed && !missed_.contains(word.word, Qt::CaseInsensitive))
            missed_.append(word.word);
}

int RoundTally::averageScore() const
{
    // Adding half the divisor rounds to the nearest: 70 and 75 give (145 + 1) / 2 = 73.
    return lines_ > 0 ? (scoreTotal_ + lines_ / 2) / lines_ : 0;
}

StudyRound StudyRoundOf(const RoundTally& round, const QString& source, const QDateTime& ended)
{
    // The tally is only read, so the next round needs begin() to start from zero.
    return {source, round.started(), ended, round.lines(), round.averageScore(), round.missedWords()};
}

QString RoundSummaryText(const RoundTally& round, qint64 milliseconds)
{
    QString text = QStringLiteral("本轮：%1句").arg(round.lines());
    if (round.lines() > 0) {
        text += QStringLiteral("，平均%1分").arg(round.averageScore());
        text += round.missedWords().isEmpty()
            ? QStringLiteral("，没有读错的词")
            : QStringLiteral("，读错的词：") + round.missedWords().join(QStringLiteral(", "));
    }
    return text + QStringLiteral("，用时") + RoundTimeText(milliseconds);
}

void ReportRound(ScoreLog& log, const RoundTally& round, qint64 milliseconds)
{
    log.appendText(RoundSummaryText(round, milliseconds) + QLatin1Char('\n'));
    log.scrollToEnd();
}

} // namespace lumo
