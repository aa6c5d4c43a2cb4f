#pragma once
// A study record on a calendar the test turns: day 1 is Monday 4 January 2027.

#include "features/study_record/study_store.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace lumo {

struct StudyCalendar {
    QDateTime now{QDate(2027, 1, 4), QTime(10, 0)};
    void goToDay(int day) { now = QDateTime(QDate(2027, 1, 4).addDays(day - 1), QTime(10, 0)); }
    StudyStore::Clock clock()
    {
        return [this] { return now; };
    }
    std::int64_t dayNumber(int day) const { return QDate(2027, 1, 4).addDays(day - 1).toJulianDay(); }
};

inline StudyResult lineResult(const QString& text, int score, QList<StudyWord> words = {})
{
    StudyResult r;
    r.item = {StudyKind::Line, text, QStringLiteral("Lesson 1")};
    r.score = score;
    r.words = std::move(words);
    return r;
}

} // namespace lumo
