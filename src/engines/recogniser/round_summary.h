#pragma once
// The end of a round of lines (a dialogue gone through, a text read aloud
// once, a course followed to its end): how many lines the pupil said, their
// average score, the words marked ✗ and the time the round took, for the
// score log ("本轮：5句，平均78分，读错的词：borrow, ruler，用时2分10秒").

#include "engines/recogniser/decided_line.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace lumo {

class RoundTally {
public:
    // Counts a decided line; a line not recognised is said again and counts
    // when it is.
    void add(const DecidedLine& heard);
    // A new round begins at `at`: nothing counted yet.
    void begin(const QDateTime& at) { *this = RoundTally{}; started_ = at; }
    const QDateTime& started() const { return started_; }

    int lines() const { return lines_; }
    // The mean of the lines' scores, rounded; 0 without a line.
    int averageScore() const;
    // Each word marked ✗ once, in the order first missed (compared without
    // regard to case).
    const QStringList& missedWords() const { return missed_; }

private:
    int lines_ = 0;
    int scoreTotal_ = 0;
    QStringList missed_;
    QDateTime started_;
};

// The round as the study record keeps it, ended at `ended`.
StudyRound StudyRoundOf(const RoundTally& round, const QString& source, const QDateTime& ended);

// "本轮：5句，平均78分，读错的词：borrow, ruler，用时2分10秒"; without a
// missed word "…，没有读错的词，…"; without a line "本轮：0句，用时…".
QString RoundSummaryText(const RoundTally& round, qint64 milliseconds);

class ScoreLog;

// The summary on a line of its own at the end of the score log.
void ReportRound(ScoreLog& log, const RoundTally& round, qint64 milliseconds);

} // namespace lumo
