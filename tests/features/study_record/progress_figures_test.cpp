/*
 * Turns one set of study statistics into the figures drawn from it: calendar cells, lines passed
 * per day and average score per week. Today is a fixed day passed to each function, so the results
 * do not depend on when the tests run.
 */
#include "features/study_record/progress_figures.h"

#include <QDate>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Wednesday 20 January 2027; its week's Monday is the 18th.
const std::int64_t kToday = QDate(2027, 1, 20).toJulianDay();

StudyStats practised()
{
    StudyStats stats;
    stats.days = {{kToday - 40, 3, 1}, {kToday - 9, 12, 4}, {kToday - 2, 40, 9}, {kToday, 1, 0}};
    // The weeks are out of order on purpose of matching by Monday, not by position; the one 700
    // days back lies outside the four weeks asked for.
    stats.weeks = {{mondayOf(kToday) - 21, 55.5, 4}, {mondayOf(kToday), 80, 2}, {mondayOf(kToday) - 700, 10, 1}};
    return stats;
}

TEST(ProgressFigures, TheCalendarStripRunsMondayFirstUpToToday)
{
    const auto cells = calendarStrip(practised(), kToday, 3);
    ASSERT_EQ(cells.size(), 14u + 3u); // two whole weeks and Monday to Wednesday
    EXPECT_EQ(cells.front().day, QDate(2027, 1, 4).toJulianDay());
    EXPECT_EQ(QDate::fromJulianDay(cells.front().day).dayOfWeek(), 1);
    // Column 2 is the third week and row 2 is Wednesday; one result gives level 1.
    EXPECT_EQ(cells.back(), (CalendarCell{kToday, 2, 2, 1, 1}));
    // Indexing by day difference works because the strip has one cell per day without gaps.
    const auto at = [&](std::int64_t day) { return cells[std::size_t(day - cells.front().day)]; };
    EXPECT_EQ(at(kToday - 9), (CalendarCell{kToday - 9, 1, 0, 12, 2})); // Monday the 11th
    EXPECT_EQ(at(kToday - 10).column, 0); // Sunday the 10th
    EXPECT_EQ(at(kToday - 2).level, 4);
    EXPECT_EQ(at(kToday - 1).level, 0);
}

TEST(ProgressFigures, PassesByDayAndAveragesByWeekEndToday)
{
    EXPECT_EQ(linesPassedByDay(practised(), kToday, 10), (std::vector<int>{4, 0, 0, 0, 0, 0, 0, 9, 0, 0}));
    const auto weeks = averageScoreByWeek(practised(), kToday, 4);
    ASSERT_EQ(weeks.size(), 4u);
    EXPECT_EQ(weeks[0], 55.5);
    EXPECT_EQ(weeks[1], std::nullopt);
    EXPECT_EQ(weeks[2], std::nullopt);
    EXPECT_EQ(weeks[3], 80.0);
}

} // namespace
} // namespace lumo
