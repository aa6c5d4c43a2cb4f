#pragma once
// One result of the pupil's practice as data: a line said and scored, a
// word, a character written, a test question answered. The activities hand
// these to whoever listens (the score log, the study record); the study
// record keeps them and schedules the reviews.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lumo {

enum class StudyKind { Line, Word, Character, Question };

// "line", "word", "character", "question": the names the record and the
// export use.
QString studyKindName(StudyKind kind);
std::optional<StudyKind> studyKindFromName(const QString& name);

// What was practised: its text and where it came from (a lesson, a test
// paper, a character card), so the same words of two sources stay apart.
struct StudyItem {
    StudyKind kind = StudyKind::Line;
    QString text;
    QString source;
    bool operator==(const StudyItem&) const = default;
};

// A word of a scored line: said well, weakly, or missed.
enum class StudyWordMark { Good, Weak, Missed };

struct StudyWord {
    QString word;
    StudyWordMark mark = StudyWordMark::Missed;
    bool operator==(const StudyWord&) const = default;
};

struct StudyResult {
    StudyItem item;
    std::optional<int> score;  // 0–100, for lines (and words)
    std::optional<bool> right; // for questions (and characters)
    int misses = 0;            // strokes drawn wrong, for characters
    QDateTime at;              // when, set by the recorder when invalid
    QList<StudyWord> words;    // each word's mark, for lines
};

// A round of lines gone through (a dialogue, a text read aloud, a course
// followed): where, when, how many lines were said, their average score and
// the words missed in them.
struct StudyRound {
    QString source;
    QDateTime started;
    QDateTime ended;
    int lines = 0;
    int averageScore = 0;
    QStringList missedWords;
    bool operator==(const StudyRound&) const = default;
};

// The time a round took: "45秒", "2分10秒", "3分" (whole seconds, rounded down).
QString RoundTimeText(qint64 milliseconds);

// Takes the results of the pupil's practice. recordResult() returns whether
// the result was kept (false when the record is damaged or cannot be written).
class StudyRecorder {
public:
    virtual ~StudyRecorder() = default;
    virtual bool recordResult(const StudyResult& result) = 0;
    // Keeps a round's summary beside the results of its lines.
    virtual bool recordRound(const StudyRound& round) = 0;
    // The items of `kind` due for review today, the longest overdue first.
    virtual QList<StudyItem> dueToday(StudyKind kind) = 0;
};

// The status bar's count of the items due today: "今天有12项需要复习"; empty
// for none.
inline QString reviewCountText(int count)
{
    return count > 0 ? QStringLiteral("今天有%1项需要复习").arg(count) : QString();
}

} // namespace lumo
