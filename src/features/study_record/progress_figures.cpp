/*
 * Turns sparse study totals into gap-free series for drawing, with zero or an empty value where
 * the record has nothing. Entries outside the asked range are dropped.
 */
#include "progress_figures.h"

#include <map>

namespace lumo {

namespace {

int levelOf(int results)
{
    if (results <= 0)
        return 0;
    if (results < 5)
        return 1;
    if (results < 15)
        return 2;
    if (results < 30)
        return 3;
    return 4;
}

} // namespace

std::vector<CalendarCell> calendarStrip(const StudyStats& stats, std::int64_t today, int weeks)
{
    std::map<std::int64_t, int> results;
    for (const StudyDay& d : stats.days)
        results[d.day] = d.results;
    std::vector<CalendarCell> cells;
    // Starting on a Monday lets one offset give both column (divided by 7) and row (remainder).
    // Two weeks up to a Wednesday make 7 + 3 = 10 cells; a week count of zero or less makes none.
    const std::int64_t first = mondayOf(today) - 7 * std::int64_t(weeks - 1);
    for (std::int64_t day = first; day <= today; ++day) {
        const int n = results.count(day) ? results[day] : 0;
        cells.push_back({day, int((day - first) / 7), int((day - first) % 7), n, levelOf(n)});
    }
    return cells;
}

std::vector<int> linesPassedByDay(const StudyStats& stats, std::int64_t today, int days)
{
    std::vector<int> passed(std::size_t(days > 0 ? days : 0), 0);
    for (const StudyDay& d : stats.days) {
        const std::int64_t back = today - d.day;
        // Keeps the index inside the vector: with days = 7, yesterday has back = 1 and lands at
        // index 5.
        if (back >= 0 && back < days)
            passed[std::size_t(days - 1 - back)] = d.linesPassed;
    }
    return passed;
}

std::vector<std::optional<double>> averageScoreByWeek(const StudyStats& stats, std::int64_t today, int weeks)
{
    std::vector<std::optional<double>> averages(std::size_t(weeks > 0 ? weeks : 0));
    const std::int64_t thisWeek = mondayOf(today);
    for (const StudyWeek& w : stats.weeks) {
        const std::int64_t back = (thisWeek - w.monday) / 7;
        // A Monday after this week would give a negative back and an index past the end.
        if (w.monday <= thisWeek && back < weeks)
            averages[std::size_t(weeks - 1 - back)] = w.averageScore;
    }
    return averages;
}

} // namespace lumo
