#pragma once
// 学习记录: the pupil's progress drawn with QPainter — the calendar strip of
// the days practised (the last 12 weeks), the lines passed each of the last
// 30 days, the average score of each of the last 12 weeks, and the 20 words
// most often marked ✗ and the 20 characters most often missed.

#include "features/study_record/study_stats.h"

#include <QWidget>
#include <cstdint>
#include <functional>

namespace lumo {

class ProgressView final : public QWidget {
public:
    explicit ProgressView(QWidget* parent = nullptr);
    void setStats(const StudyStats& stats, std::int64_t today);

    static constexpr int kCalendarWeeks = 12;
    static constexpr int kPassDays = 30;
    static constexpr int kScoreWeeks = 12;
    // Where the calendar strip draws the cell of a column (week) and row (day).
    static QRect calendarCell(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StudyStats stats_;
    std::int64_t today_ = 0;
};

// The window around the view, drawn from what `load` reads (refresh()).
class ProgressWindow final : public QWidget {
public:
    using Load = std::function<std::optional<StudyStats>()>;
    ProgressWindow(Load load, std::function<std::int64_t()> today, QWidget* parent = nullptr);
    // Reads the record again and draws it; false when it cannot be read.
    bool refresh();
    ProgressView* view() const { return view_; }

private:
    Load load_;
    std::function<std::int64_t()> today_;
    ProgressView* view_;
};

} // namespace lumo
