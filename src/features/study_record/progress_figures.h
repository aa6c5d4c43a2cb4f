#pragma once
// What the progress window (学习记录) draws, from the record's stats: the
// calendar strip of the last weeks (a cell a day, darker the more was
// practised), the lines passed on each of the last days, and the average
// score of each of the last weeks.

#include "features/study_record/study_stats.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace lumo {

struct CalendarCell {
    std::int64_t day = 0;
    int column = 0; // 0 the oldest week
    int row = 0;    // 0 Monday … 6 Sunday
    int results = 0;
    int level = 0; // 0 nothing practised, 1–4 by the number of results
    bool operator==(const CalendarCell&) const = default;
};

// The `weeks` weeks up to the one of `today`, Monday first, up to today.
std::vector<CalendarCell> calendarStrip(const StudyStats& stats, std::int64_t today, int weeks);

// Lines passed on each of the `days` days up to today, the oldest first.
std::vector<int> linesPassedByDay(const StudyStats& stats, std::int64_t today, int days);

// The average score of each of the `weeks` weeks up to today's, the oldest
// first; nullopt for a week without a scored result.
std::vector<std::optional<double>> averageScoreByWeek(const StudyStats& stats, std::int64_t today, int weeks);

inline std::int64_t mondayOf(std::int64_t day) { return day - day % 7; }

} // namespace lumo
