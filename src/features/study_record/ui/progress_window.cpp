/*
 * Paints a pupil's study figures as charts and lists, and turns left clicks on the drawn practise
 * buttons into callbacks. ProgressWindow::refresh() loads the figures and hands them with the day
 * number to the view, which keeps its own copies and schedules a repaint. Painting and clicking
 * both work from these copies and take the button rectangles from the same geometry helpers, so a
 * click lands where the button was drawn. One painter passes through all the draw functions in
 * turn, so pen, font and brush changes carry over from one to the next. Days are Julian day
 * numbers.
 */
#include "progress_window.h"

#include "features/study_record/progress_figures.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lumo {

namespace {

const QColor kInk(60, 60, 60);
const QColor kFaint(225, 225, 225);
const QColor kAccent(70, 150, 90);
const QColor kScoreLine(255, 153, 18);
const QColor kMissed(235, 80, 80);

// A level outside 0 to 4 takes the nearest end of the scale, so 7 gives the darkest green.
QColor levelColour(int level)
{
    static const QColor colours[] = {kFaint, QColor(190, 230, 195), QColor(130, 200, 140), QColor(80, 165, 95),
                                     QColor(40, 120, 60)};
    return colours[std::clamp(level, 0, 4)];
}

// The text's baseline lies 16 pixels below the area's top. Leaves the painter with bold off and
// the ink pen, so callers set another colour after this call.
void title(QPainter& p, const QRect& area, const QString& text)
{
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(kInk);
    p.drawText(area.left(), area.top() + 16, text);
    f.setBold(false);
    p.setFont(f);
}

constexpr int kCell = 14;
constexpr int kCellStep = kCell + 3;
// Shared by paintEvent() and calendarCell(). Its fixed place is what lets calendarCell() be
// static.
const QRect kCalendarArea(12, 10, 340, 160);

void drawCalendar(QPainter& p, const QRect& area, const StudyStats& stats, std::int64_t today)
{
    title(p, area, QStringLiteral("练习的日子（最近%1周）").arg(ProgressView::kCalendarWeeks));
    const int cell = kCell;
    const int top = area.top() + 26;
    const QStringList rows{QStringLiteral("一"), QStringLiteral("三"), QStringLiteral("五"), QStringLiteral("日")};
    // Only every other row is labelled: Monday is row 0 and Sunday row 6.
    const int rowOf[] = {0, 2, 4, 6};
    p.setPen(kInk);
    for (int i = 0; i < 4; ++i)
        p.drawText(area.left(), top + rowOf[i] * kCellStep + cell - 2, rows[i]);
    for (const CalendarCell& c : calendarStrip(stats, today, ProgressView::kCalendarWeeks)) {
        // The cell comes from kCalendarArea, not from `area`, so labels and cells line up because
        // paintEvent() passes that same rectangle.
        const QRect r = ProgressView::calendarCell(c.column, c.row);
        p.fillRect(r, levelColour(c.level));
        // The pen is still the ink one here, as fillRect() leaves it alone. The outline is drawn
        // one pixel smaller because drawRect() with a thin pen reaches one pixel past the width
        // and height.
        if (c.day == today)
            p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void drawPasses(QPainter& p, const QRect& area, const StudyStats& stats, std::int64_t today)
{
    const std::vector<int> passed = linesPassedByDay(stats, today, ProgressView::kPassDays);
    // Needs at least one entry: the end iterator of an empty vector must not be dereferenced.
    const int best = *std::max_element(passed.begin(), passed.end());
    // Keeps the division below valid when no line was passed, while the title still shows the true
    // 0.
    const int most = std::max(1, best);
    title(p, area, QStringLiteral("每天读好的句子（最近%1天，最多一天%2句）").arg(ProgressView::kPassDays).arg(best));
    const QRect chart(area.left() + 4, area.top() + 26, area.width() - 8, area.height() - 46);
    p.setPen(kFaint);
    p.drawLine(chart.bottomLeft(), chart.bottomRight());
    // Kept fractional so that the bars fill the whole width: 688 pixels over 30 days give about
    // 22.9 each.
    const double slot = double(chart.width()) / passed.size();
    for (std::size_t i = 0; i < passed.size(); ++i) {
        // The best day reaches the full chart height; with a best of 8 and a height of 74, a day
        // with 4 gets 37.
        const int h = int(double(chart.height()) * passed[i] / most);
        p.fillRect(QRectF(chart.left() + i * slot + 1, chart.bottom() - h, std::max(1.0, slot - 2), h), kAccent);
    }
    p.setPen(kInk);
    // The first bar is 29 days before today, since the 30 days include today.
    p.drawText(chart.left(), area.bottom() - 4, QDate::fromJulianDay(today - ProgressView::kPassDays + 1).toString(QStringLiteral("M月d日")));
    p.drawText(QRect(chart.left(), area.bottom() - 18, chart.width(), 18), Qt::AlignRight,
               QDate::fromJulianDay(today).toString(QStringLiteral("M月d日")));
}

void drawScores(QPainter& p, const QRect& area, const StudyStats& stats, std::int64_t today)
{
    title(p, area, QStringLiteral("每周平均分（最近%1周）").arg(ProgressView::kScoreWeeks));
    const auto averages = averageScoreByWeek(stats, today, ProgressView::kScoreWeeks);
    // The 30 pixels at the left hold the score labels.
    const QRect chart(area.left() + 30, area.top() + 26, area.width() - 38, area.height() - 46);
    p.setPen(kFaint);
    for (int score : {0, 60, 100}) {
        // With a chart 104 pixels high, the line for 60 lies 62 pixels above the bottom.
        const int y = chart.bottom() - chart.height() * score / 100;
        p.drawLine(chart.left(), y, chart.right(), y);
        p.setPen(kInk);
        p.drawText(area.left(), y + 5, QString::number(score));
        p.setPen(kFaint);
    }
    // Twelve weeks have eleven gaps, which puts the first and last points on the chart's edges. A
    // single week would divide by zero, so its step is 0.
    const double step = averages.size() > 1 ? double(chart.width()) / (averages.size() - 1) : 0;
    QPointF last;
    bool haveLast = false;
    p.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < averages.size(); ++i) {
        // A week without an average breaks the line, so the weeks on either side of it are not
        // joined; a lone week still gets its dot.
        if (!averages[i]) {
            haveLast = false;
            continue;
        }
        const QPointF at(chart.left() + i * step, chart.bottom() - chart.height() * *averages[i] / 100.0);
        p.setPen(QPen(kScoreLine, 2));
        if (haveLast)
            p.drawLine(last, at);
        p.setBrush(kScoreLine);
        p.drawEllipse(at, 3, 3);
        last = at;
        haveLast = true;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    // Left set, this brush would fill the button outlines that drawMissed() paints later with the
    // same painter.
    p.setBrush(Qt::NoBrush);
}

constexpr int kMissedLineHeight = 18;
constexpr int kPractiseWidth = 40;

// The row of the entry at `index` in a list's area: as many rows a column as
// fit, two columns.
QRect missedRow(const QRect& area, int index)
{
    // At least one row, as the index is divided by this. An area 210 high gives 10 rows, so index
    // 13 falls in column 1, row 3.
    const int perColumn = std::max(1, (area.height() - 30) / kMissedLineHeight);
    const int columnWidth = area.width() / 2;
    const int column = index / perColumn;
    const int row = index % perColumn;
    return QRect(area.left() + column * columnWidth, area.top() + 24 + row * kMissedLineHeight, columnWidth - 8,
                 kMissedLineHeight);
}

QRect practiseRect(const QRect& row)
{
    // QRect::right() is left + width - 1, so the 1 added makes the button end on the row's last
    // pixel.
    return QRect(row.right() - kPractiseWidth + 1, row.top() + 1, kPractiseWidth, row.height() - 2);
}

void drawMissed(QPainter& p, const QRect& area, const QString& heading, const std::vector<MissedText>& missed)
{
    title(p, area, heading);
    p.setPen(kInk);
    if (missed.empty()) {
        p.drawText(area.left(), area.top() + 40, QStringLiteral("（还没有）"));
        return;
    }
    for (std::size_t i = 0; i < missed.size(); ++i) {
        const QRect r = missedRow(area, int(i));
        const QRect button = practiseRect(r);
        // The text and its count share this rectangle, one at each side, and stop 6 pixels short
        // of the button.
        const QRect text(r.left(), r.top(), r.width() - kPractiseWidth - 6, r.height());
        p.setPen(kInk);
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, missed[i].text);
        p.setPen(kMissed);
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("✗%1").arg(missed[i].count));
        p.setPen(kAccent);
        p.drawRoundedRect(button.adjusted(0, 0, -1, -1), 3, 3);
        p.drawText(button, Qt::AlignCenter, QStringLiteral("练习"));
    }
}

// Both the rounds in paintEvent() and the lists in listArea() are placed from this value, so
// changing it moves them together.
constexpr int kRoundsTop = 320;
constexpr int kRoundLineHeight = 18;

void drawRounds(QPainter& p, const QRect& area, const StudyStats& stats)
{
    title(p, area, QStringLiteral("最近的练习"));
    p.setPen(kInk);
    if (stats.recentRounds.empty()) {
        p.drawText(area.left(), area.top() + 40, QStringLiteral("（还没有）"));
        return;
    }
    int y = area.top() + 24;
    for (const StudyRound& round : stats.recentRounds) {
        const QRect line(area.left(), y, area.width(), kRoundLineHeight);
        // An entry too wide for the line ends in an ellipsis instead of running out of the area.
        p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(roundEntryText(round), Qt::ElideRight, line.width()));
        y += kRoundLineHeight;
    }
}

} // namespace

ProgressView::ProgressView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ProgressView"));
    // At 720 wide the scores start at 372, clear of the fixed calendar, which ends at 352.
    setMinimumSize(720, 690);
    // The automatic fill uses the palette's Window colour, hence the white set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// Leaves 20 pixels for the day labels and 26 for the title: column 2, row 3 starts at x 66, y 87.
QRect ProgressView::calendarCell(int column, int row)
{
    return QRect(kCalendarArea.left() + 20 + column * kCellStep, kCalendarArea.top() + 26 + row * kCellStep, kCell, kCell);
}

void ProgressView::setStats(const StudyStats& stats, std::int64_t today)
{
    stats_ = stats;
    today_ = today;
    // Only schedules the paint; several calls before the event loop runs end in one redraw.
    update();
}

void ProgressView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width();
    const int half = w / 2;
    p.setPen(kInk);
    p.drawText(QRect(12, 6, w - 24, 20), Qt::AlignRight,
               QStringLiteral("共%1次练习 · 复习队列%2项 · 今天到期%3项")
                   .arg(stats_.results)
                   .arg(stats_.queue)
                   .arg(stats_.dueToday));
    drawCalendar(p, kCalendarArea, stats_, today_);
    drawScores(p, QRect(half + 12, 30, half - 24, 150), stats_, today_);
    drawPasses(p, QRect(12, 190, w - 24, 120), stats_, today_);
    drawRounds(p, QRect(12, kRoundsTop, w - 24, 30 + kRecentRounds * kRoundLineHeight), stats_);
    drawMissed(p, listArea(MissedList::Words), QStringLiteral("最常读错的20个词"), stats_.missedWords);
    drawMissed(p, listArea(MissedList::Characters), QStringLiteral("最常写错的20个汉字"), stats_.missedCharacters);
}

QRect ProgressView::listArea(MissedList list) const
{
    const int half = width() / 2;
    // Follows the height paintEvent() gives the rounds, plus a gap of 10, so the two must change
    // together.
    const int listTop = kRoundsTop + 30 + kRecentRounds * kRoundLineHeight + 10;
    const int listHeight = std::max(120, height() - listTop - 10);
    return QRect(list == MissedList::Words ? 12 : half + 12, listTop, half - 24, listHeight);
}

// The reference points into stats_, so the next setStats() replaces what it shows.
const std::vector<MissedText>& ProgressView::entries(MissedList list) const
{
    return list == MissedList::Words ? stats_.missedWords : stats_.missedCharacters;
}

QRect ProgressView::practiseButton(MissedList list, int index) const
{
    // Outside the list the result is an empty rectangle, which contains no point and so never
    // takes a click.
    if (index < 0 || index >= int(entries(list).size()))
        return {};
    return practiseRect(missedRow(listArea(list), index));
}

// Replaces the earlier handler of that list; an empty one makes its buttons do nothing.
void ProgressView::setOnPractise(MissedList list, Practise practise)
{
    (list == MissedList::Words ? practiseWord_ : practiseCharacter_) = std::move(practise);
}

void ProgressView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    for (MissedList list : {MissedList::Words, MissedList::Characters}) {
        // A copy, so the running handler stays alive even if it sets a new one through
        // setOnPractise().
        const Practise practise = list == MissedList::Words ? practiseWord_ : practiseCharacter_;
        for (int i = 0; i < int(entries(list).size()); ++i)
            if (practiseButton(list, i).contains(event->position().toPoint())) {
                // Copied: the handler may read the record again and redraw.
                const QString text = entries(list)[std::size_t(i)].text;
                // Without a handler the click on the button is still used up.
                if (practise)
                    practise(text);
                // The handler may have changed the lists, so the loops must not go on.
                return;
            }
    }
    QWidget::mousePressEvent(event);
}

// Qt::Window makes this a separate window even with a parent. The view is its child and is deleted
// with it.
ProgressWindow::ProgressWindow(Load load, std::function<std::int64_t()> today, QWidget* parent)
    : QWidget(parent, Qt::Window), load_(std::move(load)), today_(std::move(today)), view_(new ProgressView(this))
{
    setWindowTitle(QStringLiteral("学习记录"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

void ProgressWindow::setOnPractiseWord(ProgressView::Practise practise)
{
    view_->setOnPractise(ProgressView::MissedList::Words, std::move(practise));
}

void ProgressWindow::setOnPractiseCharacter(ProgressView::Practise practise)
{
    view_->setOnPractise(ProgressView::MissedList::Characters, std::move(practise));
}

bool ProgressWindow::refresh()
{
    // A missing loader counts as a failed read.
    const auto stats = load_ ? load_() : std::nullopt;
    // A failed read also clears the view, so figures from an earlier read do not stay on screen.
    view_->setStats(stats.value_or(StudyStats{}), today_ ? today_() : 0);
    return stats.has_value();
}

} // namespace lumo
