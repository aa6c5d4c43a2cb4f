// The stroke window's colouring run, the pad's recording and the writing
// practice on the manual clock, with strokes drawn by hand here.
#include "features/characters/ink_recorder.h"
#include "features/characters/stroke_matching.h"
#include "features/characters/stroke_run.h"
#include "features/characters/character_review.h"
#include "features/characters/writing_practice.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Drives the character half's stroke logic without a window. Canvas stands in for the stroke
// window and keeps, in order, what StrokeRun asks of it. Time moves only when a test advances its
// ManualClock, so a start or a press has to come before the advance that shows its effect. For the
// practice, shi() gives a character of two strokes and drawn() turns a median into a wobbly mouse
// track in the pixels of the square, which addTrack then judges against the stroke that is due.
// The review needs no clock: each call answers with the next character to write.
struct Canvas final : StrokeCanvas {
    QStringList parts, gaps;
    int hidden = 0, focused = 0;
    void colourPart(const QString& p, int r, int g, int b, int a) override
    {
        // The extra parentheses are needed: the macro would otherwise split its arguments at the
        // commas inside the braces.
        EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{0, 139, 139, 255}));
        parts.append(p);
    }
    void colourGap(const QString& p, int, int, int, int) override { gaps.append(p); }
    void hideWindow() override { ++hidden; }
    void returnFocus() override { ++focused; }
};

TEST(StrokeRun, ColoursElevenPartsAStrokeThenHides)
{
    ManualClock clock;
    Canvas canvas;
    StrokeRun run(clock, canvas);
    run.start(2);
    // Ten stroke times for three strokes leave time over, so a fourth stroke or a second hide
    // would show up in the checks below.
    clock.advance(10 * StrokeRun::kStrokeMs);
    QStringList expected;
    for (const char* stroke : {"00", "01", "02"})
        for (int step = 0; step <= 10; ++step)
            expected.append(QString::fromUtf8(stroke) + QString::number(step));
    EXPECT_EQ(canvas.parts, expected);
    EXPECT_EQ(canvas.gaps, expected);
    EXPECT_EQ(canvas.hidden, 1);
    // The focus goes back once for each stroke, not once for each part: 3 strokes, 33 parts.
    EXPECT_EQ(canvas.focused, 3);
    EXPECT_FALSE(run.running());
}

TEST(StrokeRun, StopsAfterStroke25)
{
    ManualClock clock;
    Canvas canvas;
    StrokeRun run(clock, canvas);
    // The argument is the index of the last stroke, counted from 0. 40 is past the end of the run,
    // which stops at index 25, so 26 strokes of 11 parts are coloured.
    run.start(40);
    clock.advance(40 * StrokeRun::kStrokeMs);
    ASSERT_EQ(canvas.parts.size(), 26 * 11);
    EXPECT_EQ(canvas.parts.back(), QStringLiteral("2510"));
    EXPECT_EQ(canvas.hidden, 1);
}

TEST(StrokeRun, PartNamesRead)
{
    int stroke = -1, step = -1;
    EXPECT_TRUE(ParseMoviePart(QStringLiteral("037"), &stroke, &step));
    EXPECT_EQ(std::make_pair(stroke, step), std::make_pair(3, 7));
    EXPECT_TRUE(ParseMoviePart(QStringLiteral("1210"), &stroke, &step));
    EXPECT_EQ(std::make_pair(stroke, step), std::make_pair(12, 10));
    // In turn: no step, a step above 10, a step below 10 written with two digits, letters for the
    // stroke, and nothing at all.
    for (const char* bad : {"03", "0311", "0307", "ab1", ""})
        EXPECT_FALSE(ParseMoviePart(QString::fromUtf8(bad), &stroke, &step)) << bad;
}

TEST(InkRecorder, RecordsEveryTenMillisecondsUpToAThousandPlacesAndHandsOnEachStroke)
{
    ManualClock clock;
    QPointF pointer(5, 5);
    std::vector<std::vector<QPointF>> strokes;
    // The recorder asks for the pointer at each tick, so changing `pointer` between two advances
    // is all it takes to move the mouse.
    InkRecorder ink(clock, [&] { return pointer; }, [&](const std::vector<QPointF>& t) { strokes.push_back(t); });
    ink.press();
    clock.advance(100);
    EXPECT_EQ(ink.count(), 10); // moving or not
    clock.advance(10000);
    // 10 places from before and 1000 more ticks would make 1010; the last 10 are dropped.
    EXPECT_EQ(ink.count(), 1000);
    pointer = QPointF(9, 9);
    ink.release();
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].size(), 1000u); // a full buffer keeps its first places
    EXPECT_EQ(ink.count(), 0);
    // The next stroke is a track of its own, ending where the button came up.
    ink.press();
    clock.advance(30);
    pointer = QPointF(20, 1);
    ink.release();
    ASSERT_EQ(strokes.size(), 2u);
    // Three ticks in 30 ms and the place of the release: 3 + 1 = 4. The full buffer above had no
    // room for that last place.
    EXPECT_EQ(strokes[1].size(), 4u);
    EXPECT_EQ(strokes[1].back(), QPointF(20, 1));
    clock.advance(1000);
    EXPECT_EQ(ink.count(), 0);
}

// 十 in the stroke box: 横 from left to right, 竖 from top to bottom.
CharacterStrokes shi()
{
    // In the box y grows upwards, so 竖 runs from 780 down to 40. The outlines are mere fillers;
    // the tests here work with the medians, one for each outline.
    return {QStringLiteral("十"),
            {QStringLiteral("M 0 0 Z"), QStringLiteral("M 0 0 Z")},
            {{{150, 400}, {500, 410}, {870, 400}}, {{510, 780}, {512, 400}, {515, 40}}}};
}

std::vector<QPointF> drawn(const std::vector<QPointF>& boxPoints, double size, double wobble)
{
    std::vector<QPointF> track;
    const std::vector<QPointF> even = Resampled(boxPoints, 30);
    for (std::size_t i = 0; i < even.size(); ++i) {
        const QPointF p = StrokeBoxToSquare(even[i], size);
        // The wobble is in pixels of the square and shifts each axis by at most its own size. The
        // first point is already off: with 6 it lies 6 pixels from the true start in y.
        track.emplace_back(p.x() + wobble * std::sin(double(i)), p.y() + wobble * std::cos(double(i) * 1.3));
    }
    return track;
}

TEST(WritingPractice, RightStrokesWrongStrokesAHintAndTheCount)
{
    WritingPractice practice;
    EXPECT_EQ(practice.writtenResult(), std::nullopt);
    practice.start(shi());
    const double size = 400;
    const auto heng = shi().medians[0], shu = shi().medians[1];
    EXPECT_EQ(practice.message(WritingPractice::Outcome::Ignored), QStringLiteral("请写“十”的第1笔。"));
    // A tap is no stroke; 竖 before 横 is refused; so is 横 backwards.
    EXPECT_EQ(practice.addTrack({QPointF(100, 100), QPointF(101, 100)}, size), WritingPractice::Outcome::Ignored);
    // The tap before this left no mark and does not count, or misses() would be 4 at the end.
    EXPECT_FALSE(practice.startPoint(size)) << "no start point before a miss";
    EXPECT_EQ(practice.addTrack(drawn(shu, size, 6), size), WritingPractice::Outcome::Wrong);
    // After the miss the pad marks where 横 starts.
    ASSERT_TRUE(practice.startPoint(size));
    EXPECT_EQ(*practice.startPoint(size), StrokeBoxToSquare(heng.front(), size));
    EXPECT_EQ(practice.message(WritingPractice::Outcome::Wrong), QStringLiteral("第1笔不对，从绿点开始再写一次。"));
    std::vector<QPointF> backwards(heng.rbegin(), heng.rend());
    EXPECT_EQ(practice.addTrack(drawn(backwards, size, 6), size), WritingPractice::Outcome::Wrong);
    // 横 drawn too low, in the wrong place: the third miss shows the hint.
    std::vector<QPointF> low = heng;
    for (QPointF& p : low)
        p.ry() -= 300;
    // 300 less in y is further down, as the box counts upwards. The shape and direction are right
    // here, so only the place can make it a miss.
    EXPECT_EQ(practice.addTrack(drawn(low, size, 6), size), WritingPractice::Outcome::Hint);
    EXPECT_EQ(practice.message(WritingPractice::Outcome::Hint), QStringLiteral("看橙色的笔画，照着写第1笔。"));
    EXPECT_EQ(practice.addTrack(drawn(heng, size, 12), size), WritingPractice::Outcome::Right);
    EXPECT_FALSE(practice.startPoint(size)) << "the next stroke starts without a miss";
    EXPECT_EQ(practice.addTrack(drawn(shu, size, 12), size), WritingPractice::Outcome::Finished);
    // 竖 alone counts. 横 came right after three misses, and the 竖 drawn too early was charged to 横,
    // the stroke that was due.
    EXPECT_EQ(practice.rightAtFirstTry(), 1);
    EXPECT_EQ(practice.misses(), 3);
    const auto written = practice.writtenResult();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->item, (StudyItem{StudyKind::Character, QStringLiteral("十"), kWritingPadStudySource}));
    EXPECT_EQ(written->misses, 3);
    EXPECT_EQ(practice.message(WritingPractice::Outcome::Finished), QStringLiteral("写完了！2笔中有1笔一次就写对了。"));
    // Even a perfect track changes nothing once the character is finished.
    EXPECT_EQ(practice.addTrack(drawn(shu, size, 0), size), WritingPractice::Outcome::Ignored);
}

TEST(WritingPractice, FromMemoryNoStrokeIsShownBeforeItIsWritten)
{
    const double size = 400;
    const auto heng = shi().medians[0];
    for (bool fromMemory : {false, true}) {
        SCOPED_TRACE(fromMemory);
        WritingPractice practice;
        practice.setFromMemory(fromMemory);
        practice.start(shi());
        EXPECT_EQ(practice.message(WritingPractice::Outcome::Ignored),
                  fromMemory ? QStringLiteral("默写“十”：请写第1笔。") : QStringLiteral("请写“十”的第1笔。"));
        EXPECT_EQ(practice.showsOutline(0), !fromMemory);
        EXPECT_EQ(practice.showsOutline(1), !fromMemory);
        ASSERT_EQ(practice.addTrack(drawn(heng, size, 6), size), WritingPractice::Outcome::Right);
        EXPECT_FALSE(practice.showsOutline(0)) << "a written stroke is drawn in black, not faint";
        EXPECT_EQ(practice.showsOutline(1), !fromMemory);
    }
}

TEST(CharacterReview, WritesTheDueCharactersOneAfterTheOther)
{
    CharacterReview review;
    EXPECT_EQ(review.start({}), QString());
    EXPECT_FALSE(review.active());
    const QString pad = kWritingPadStudySource;
    EXPECT_EQ(review.start({{StudyKind::Character, QStringLiteral("学"), pad},
                            {StudyKind::Line, QStringLiteral("Hello."), QStringLiteral("x")},
                            {StudyKind::Character, QStringLiteral("飞"), pad},
                            {StudyKind::Character, QStringLiteral("学"), QStringLiteral("other")},
                            {StudyKind::Character, QStringLiteral("水"), pad}}),
              QStringLiteral("学"));
    // Five items go in; the line is left out and the second 学 is dropped although its source
    // differs.
    EXPECT_EQ(review.left(), 3) << "characters only, each once";
    // An empty answer means either a character that was not asked for or the end of the review;
    // left() and active() tell the two apart.
    EXPECT_EQ(review.written(QStringLiteral("飞")), QString()) << "not the one asked for";
    EXPECT_EQ(review.left(), 3);
    EXPECT_EQ(review.written(QStringLiteral("学")), QStringLiteral("飞"));
    EXPECT_EQ(review.skip(), QStringLiteral("水"));
    EXPECT_EQ(review.written(QStringLiteral("水")), QString());
    EXPECT_FALSE(review.active());
}

} // namespace
} // namespace lumo
