#pragma once
// A learner's line as the recognition turn decided it, handed to whoever
// listens: the score log writes it out, the study record keeps it.

#include "core/study_result.h"
#include "engines/recogniser/word_marks.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace lumo {

class ScoreLog;

struct DecidedLine {
    QString line;            // the line the learner was to say
    bool recognised = false; // false: the recogniser did not hear the line
    int score = 0;           // 0–100, when recognised
    QList<MarkedWord> marks; // each word's mark, when recognised
    bool operator==(const DecidedLine&) const = default;
};

// The score log's part: "Scores : 75分" and the word marks, or "识别失败".
void ReportDecidedLine(ScoreLog& log, const DecidedLine& heard);

// The study record's part: a line result of `source` (the practice that
// heard it). Nullopt for a line not recognised: the learner says it again,
// and the line that is recognised is the result.
std::optional<StudyResult> StudyResultOf(const DecidedLine& heard, const QString& source, const QDateTime& at = {});

} // namespace lumo
