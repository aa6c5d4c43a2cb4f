/*
 * Tests the timing of notices with a manual clock and a view that logs what it is told. showNotice
 * only stores a pending text; the board's 100 ms tick hands it to the view and starts the time
 * until it is hidden. Times in the expected values are milliseconds since the board was started.
 */
#include "shell/notice_board.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace lumo {
namespace {

struct View : NoticeView {
    // Not set until the constructor of Board runs, which must happen before a notice is shown or
    // hidden, since both read the time from it.
    ManualClock* clock;
    QStringList shown;
    QList<std::int64_t> hidden;
    void showNoticeText(int kind, const QString& text) override
    {
        shown << QStringLiteral("%1:%2@%3").arg(kind).arg(text).arg(clock->now());
    }
    void hideNotice() override { hidden << clock->now(); }
};

struct Board {
    ManualClock clock;
    View view;
    NoticeBoard board{clock, view};
    Board()
    {
        view.clock = &clock;
        board.start();
    }
};

// A notice given at 50 waits for the tick at 100 and loses its outer blanks. Its five seconds
// count from being shown, so it is hidden at 100 + 5000 = 5100.
TEST(NoticeBoard, ShowsOnTheNextTickAndHidesAfterItsSeconds)
{
    Board b;
    b.clock.advance(50);
    b.board.showNotice(NoticeError, QStringLiteral("  有任务在进行中 "), 5);
    b.clock.advance(49);
    EXPECT_TRUE(b.view.shown.isEmpty());
    b.clock.advance(1);
    EXPECT_EQ(b.view.shown, QStringList{"1:有任务在进行中@100"});
    EXPECT_TRUE(b.board.pendingText().isEmpty());
    b.clock.advance(4999);
    EXPECT_TRUE(b.view.hidden.isEmpty());
    b.clock.advance(1);
    EXPECT_EQ(b.view.hidden, QList<std::int64_t>{5100});
    b.clock.advance(20000);
    EXPECT_EQ(b.view.shown.size(), 1); // shown once
    EXPECT_EQ(b.view.hidden.size(), 1);
}

TEST(NoticeBoard, TextsOfOneByteOrOnlyBlanksAreNeverShown)
{
    // The three blanks are trimmed to nothing, and "x" is a single byte, so neither is long enough
    // to show.
    for (const QString& text : {QStringLiteral("x"), QString(), QStringLiteral("   ")}) {
        Board b;
        b.board.showNotice(NoticeInformation, text, 3);
        b.clock.advance(1000);
        EXPECT_TRUE(b.view.shown.isEmpty()) << text.toStdString();
    }
    // one CJK character counts as two bytes and is shown
    Board b;
    b.board.showNotice(NoticeWarning, QStringLiteral("好"), 3);
    b.clock.advance(100);
    EXPECT_EQ(b.view.shown, QStringList{"2:好@100"});
}

// "first" is overwritten at 60, before the tick at 100, and never reaches the view.
TEST(NoticeBoard, SecondNoticeWithinOneTickWinsAndRestartsTheHideTimer)
{
    Board b;
    b.board.showNotice(NoticeError, QStringLiteral("first"), 5);
    b.clock.advance(60);
    b.board.showNotice(NoticeInformation, QStringLiteral("second"), 2);
    b.clock.advance(40);
    EXPECT_EQ(b.view.shown, QStringList{"3:second@100"});
    // a later notice replaces the shown one and restarts the hide timer
    b.clock.advance(1000);
    b.board.showNotice(NoticeWarning, QStringLiteral("third"), 3);
    b.clock.advance(100);
    EXPECT_EQ(b.view.shown.last(), QStringLiteral("2:third@1200"));
    // "second" would have been hidden at 2100. Nothing is hidden by 4100, so "third" cancelled
    // that time and set its own: 1200 + 3000 = 4200.
    b.clock.advance(2900);
    EXPECT_TRUE(b.view.hidden.isEmpty());
    b.clock.advance(100);
    EXPECT_EQ(b.view.hidden, QList<std::int64_t>{4200});
}

} // namespace
} // namespace lumo
