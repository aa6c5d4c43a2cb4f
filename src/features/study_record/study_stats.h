#pragma once
// What the study record says about the pupil's practice: the days practised,
// the lines passed each day, the average score of each week, and the words
// and characters missed most often; and the record as a CSV table.

#include "features/study_record/study_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lumo {

struct StudyDay {
    std::int64_t day = 0; // Julian day number
    int results = 0;
    int linesPassed = 0; // lines scored 60 or more
};

struct StudyWeek {
    std::int64_t monday = 0; // Julian day number of the week's Monday
    double averageScore = 0;
    int scored = 0;
};

struct MissedText {
    QString text;
    int count = 0;
    bool operator==(const MissedText&) const = default;
};

struct StudyStats {
    int results = 0;
    int items = 0;
    int queue = 0;    // items in the review queue
    int dueToday = 0; // of which due today or before
    std::vector<StudyDay> days;   // days with any result, oldest first
    std::vector<StudyWeek> weeks; // weeks with a scored result, oldest first
    std::vector<MissedText> missedWords;      // words of lines marked ✗, most often first
    std::vector<MissedText> missedCharacters; // characters written with a miss or wrong
    std::vector<StudyRound> recentRounds;     // the last rounds, the newest first
};

inline constexpr int kRecentRounds = 6;

inline constexpr int kLinePassScore = 60;

// Nullopt when the record cannot be read (a missing record has no results;
// a record from before rounds were kept has no rounds).
std::optional<StudyStats> computeStudyStats(StudyStore& store, std::int64_t today, int topCount = 20,
                                            int roundCount = kRecentRounds);

// A round as 学习记录 lists it: "1月3日 15:20 对话训练：10句，平均84分，
// 读错的词：borrow、ruler，用时3分10秒".
QString roundEntryText(const StudyRound& round);

// What "练习" of a word in 学习记录 reads aloud: the line in which the word
// (letter case aside) was last marked ✗. Nullopt when no line holds it
// missed or the record cannot be read.
std::optional<StudyItem> lineToPractiseWord(StudyStore& store, const QString& word);

// The lines of lumo-tool study stats.
QString studyStatsText(const StudyStats& stats);

// Every result, oldest first: time,kind,text,source,score,right,misses,words
// (UTF-8, a byte-order mark first so spreadsheets read the Chinese;
// "Good✓ morning✗" in words). Nullopt when the record cannot be read.
std::optional<QByteArray> studyRecordCsv(StudyStore& store);

// One CSV field, quoted when it holds a comma, quote or line break, and
// with a leading = + - @ made text, so a spreadsheet runs no formula.
QString csvField(const QString& text);

} // namespace lumo
