// 学习记录 drawn from a real record: the calendar strip colours the days
// practised, and the window reads the record again when refreshed.

#include "features/study_record/progress_figures.h"
#include "features/study_record/study_stats.h"
#include "features/study_record/ui/progress_window.h"
#include "tests/features/study_record/study_clock.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ProgressWindow, DrawsThePractisedDaysOfTheRecord)
{
    QTemporaryDir dir;
    // The clock handed to the store points back into this calendar, so the calendar is declared
    // first and outlives the store.
    StudyCalendar calendar;
    StudyStore store(calendar.clock());
    ASSERT_EQ(store.open(dir.filePath(QStringLiteral("r.db"))), StudyStoreState::Ready);
    for (int day : {1, 3}) {
        calendar.goToDay(day);
        // Days 1 and 3 get one line result each and day 2 gets none. The colour comparisons below
        // rest on this.
        ASSERT_TRUE(store.record(lineResult(QStringLiteral("Good morning, Lily."), 40 + day,
                                            {{QStringLiteral("Lily"), StudyWordMark::Missed}})));
    }
    const QDateTime started = calendar.clock()();
    ASSERT_TRUE(store.recordRound({QStringLiteral("对话训练"), started, started.addSecs(95), 2, 42, {QStringLiteral("Lily")}}));
    calendar.goToDay(10);
    // The window gets its data and its date through these two callbacks, which hold the store by
    // reference; the store therefore has to outlive the window.
    ProgressWindow window([&] { return computeStudyStats(store, store.today()); }, [&] { return store.today(); });
    window.resize(760, 700);
    ASSERT_TRUE(window.refresh());
    const QImage before = window.view()->grab().toImage();
    const auto cells = calendarStrip(*computeStudyStats(store, store.today()), store.today(), ProgressView::kCalendarWeeks);
    // Finds the day's cell and samples the pixel at its centre. A day outside the strip gives an
    // invalid colour, which is why validity is asserted before colours are compared. The cells are
    // computed once, and only their day and place are used, so they also serve the images taken
    // after more practice.
    const auto colourOf = [&](const QImage& image, int day) {
        for (const CalendarCell& c : cells)
            if (c.day == calendar.dayNumber(day))
                return image.pixelColor(ProgressView::calendarCell(c.column, c.row).center());
        return QColor();
    };
    const QColor practised = colourOf(before, 1);
    const QColor idle = colourOf(before, 2);
    ASSERT_TRUE(practised.isValid());
    EXPECT_NE(practised, idle);
    EXPECT_EQ(colourOf(before, 3), practised);
    EXPECT_NE(idle, QColor(Qt::white)) << "a day without practice is still a cell";
    // Setting the variable to a path saves the picture for viewing; it has no effect on the
    // result.
    if (const QByteArray shot = qgetenv("LUMO_PROGRESS_SHOT"); !shot.isEmpty())
        before.save(QString::fromLocal8Bit(shot));

    // Practice today: the strip shows it once the window reads the record again.
    ASSERT_TRUE(store.record(lineResult(QStringLiteral("How are you?"), 90)));
    // Recording alone must not change the picture, which shows that painting uses the figures of
    // the last refresh.
    EXPECT_EQ(colourOf(window.view()->grab().toImage(), 10), colourOf(before, 10));
    ASSERT_TRUE(window.refresh());
    // Day 10 now holds one result like day 1, so it takes the same colour.
    EXPECT_EQ(colourOf(window.view()->grab().toImage(), 10), practised);
}

TEST(ProgressWindow, PractiseHandsOnTheWordOrCharacterClicked)
{
    QTemporaryDir dir;
    StudyCalendar calendar;
    StudyStore store(calendar.clock());
    ASSERT_EQ(store.open(dir.filePath(QStringLiteral("r.db"))), StudyStoreState::Ready);
    const StudyWord lily{QStringLiteral("Lily"), StudyWordMark::Missed};
    const StudyWord tom{QStringLiteral("Tom"), StudyWordMark::Missed};
    // Lily is missed in two lines and Tom in one, which puts Lily in row 0 and Tom in row 1. The
    // characters work the same way: 写 is missed twice and comes before 学, although 学 was recorded
    // first.
    ASSERT_TRUE(store.record(lineResult(QStringLiteral("Lily and Tom."), 40, {lily, tom})));
    ASSERT_TRUE(store.record(lineResult(QStringLiteral("Lily, come."), 40, {lily})));
    for (const char* character : {"学", "写", "写"})
        ASSERT_TRUE(store.record({{StudyKind::Character, QString::fromUtf8(character), QStringLiteral("写字板")}, {}, {}, 1}));
    ProgressWindow window([&] { return computeStudyStats(store, store.today()); }, [&] { return store.today(); });
    QStringList words, characters;
    window.setOnPractiseWord([&](const QString& w) { words.append(w); });
    window.setOnPractiseCharacter([&](const QString& c) { characters.append(c); });
    window.resize(760, 700);
    window.show();
    ASSERT_TRUE(window.refresh());
    using List = ProgressView::MissedList;
    ProgressView* view = window.view();
    ASSERT_FALSE(view->practiseButton(List::Words, 1).isEmpty());
    // A row without an entry gives an empty rectangle, so this also checks that repeated misses of
    // Lily did not make a third entry.
    EXPECT_TRUE(view->practiseButton(List::Words, 2).isEmpty()) << "two words missed, two entries";

    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Words, 0).center());
    EXPECT_EQ(words, QStringList{QStringLiteral("Lily")});
    // Each list has its own handler, and a click on a word must not reach the one for characters.
    EXPECT_TRUE(characters.isEmpty());
    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Characters, 0).center());
    EXPECT_EQ(characters, QStringList{QStringLiteral("写")});
    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Words, 1).center());
    EXPECT_EQ(words, (QStringList{QStringLiteral("Lily"), QStringLiteral("Tom")}));
    // The entry's own text is not the button.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->practiseButton(List::Characters, 0).translated(-200, 0).center());
    EXPECT_EQ(characters.size(), 1);
}

} // namespace
} // namespace lumo
