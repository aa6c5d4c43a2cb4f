#pragma once
// The pronunciation score: how many of the sentence's phonemes the phoneme
// run heard in their place, and the result lines of the score log.

#include <QString>
#include <QStringList>

namespace lumo {

class ScoreLog;

inline const QString kRecognitionFailedText = QStringLiteral("识别失败");

// Percentage of equal positions over the shorter of the two lists (integer
// division), as decimal text; "0" when either list is empty.
QString ComputeScore(const QStringList& reference, const QStringList& recognised);

// "Scores : 75分", or "Scores : 低分" for a score of 0.
QString FormatScoreLine(const QString& score);

// Appends the score line and marks it; the log is not scrolled.
void ReportScore(ScoreLog& log, const QString& scoreLine);
// Appends "识别失败", marks it and scrolls to the end.
void ReportRecognitionFailure(ScoreLog& log);

} // namespace lumo
