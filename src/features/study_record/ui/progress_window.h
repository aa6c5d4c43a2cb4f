#pragma once
// 学习记录: the pupil's progress drawn with QPainter — the calendar strip of
// the days practised (the last 12 weeks), the lines passed each of the last
// 30 days, the average score of each of the last 12 weeks, the last rounds
// (activity, lines, average score, words missed, time), and the 20 words
// most often marked ✗ and the 20 characters most often missed, each with
// "练习" to practise it now.

#include "features/study_record/study_stats.h"

#include <QWidget>
#include <cstdint>
#include <functional>

namespace lumo {

class ProgressView final : public QWidget {
public:
    enum class MissedList { Words, Characters };
    using Practise = std::function<void(const QString&)>;

    explicit ProgressView(QWidget* parent = nullptr);
    void setStats(const StudyStats& stats, std::int64_t today);
    // A click on "练习" of a listed word or character hands its text on.
    void setOnPractise(MissedList list, Practise practise);
    // Where "练习" of the entry at `index` of a list is drawn (empty past its end).
    QRect practiseButton(MissedList list, int index) const;

    static constexpr int kCalendarWeeks = 12;
    static constexpr int kPassDays = 30;
    static constexpr int kScoreWeeks = 12;
    // Where the calendar strip draws the cell of a column (week) and row (day).
    static QRect calendarCell(int column, int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const std::vector<MissedText>& entries(MissedList list) const;
    QRect listArea(MissedList list) const;

    StudyStats stats_;
    Practise practiseWord_;
    Practise practiseCharacter_;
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
    // What "练习" of a word and of a character does.
    void setOnPractiseWord(ProgressView::Practise practise);
    void setOnPractiseCharacter(ProgressView::Practise practise);

private:
    Load load_;
    std::function<std::int64_t()> today_;
    ProgressView* view_;
};

} // namespace lumo
