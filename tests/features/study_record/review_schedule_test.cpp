/*
 * Checks review scheduling at two levels. First the plain functions: a result becomes a grade, and
 * a grade with the earlier card gives the next stability, difficulty and due day. Then the same
 * steps through a real store, where each recorded result updates the item's card and the queue is
 * read back by day. The store takes the date from the test's calendar, so the calendar has to be
 * turned before a result is recorded.
 */
#include "features/study_record/review_schedule.h"
#include "study_clock.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ReviewGrades, ComeFromTheScoreOrTheAnswer)
{
    // The scores sit on both sides of each bound: 59 and 60, 74 and 75, 89 and 90.
    const struct {
        int score;
        ReviewGrade grade;
    } scores[] = {{0, ReviewGrade::Again},  {59, ReviewGrade::Again}, {60, ReviewGrade::Hard}, {74, ReviewGrade::Hard},
                  {75, ReviewGrade::Good},  {89, ReviewGrade::Good},  {90, ReviewGrade::Easy}, {100, ReviewGrade::Easy}};
    for (const auto& c : scores)
        EXPECT_EQ(gradeOfScore(c.score), c.grade) << c.score;
    StudyResult question;
    question.item.kind = StudyKind::Question;
    // A question with neither a right nor a wrong answer gets no grade at all.
    EXPECT_EQ(gradeOf(question), std::nullopt);
    question.right = true;
    EXPECT_EQ(gradeOf(question), ReviewGrade::Good);
    question.right = false;
    EXPECT_EQ(gradeOf(question), ReviewGrade::Again);
    StudyResult character;
    character.item.kind = StudyKind::Character;
    character.misses = 2;
    EXPECT_EQ(gradeOf(character), ReviewGrade::Again);
    character.misses = 0;
    EXPECT_EQ(gradeOf(character), ReviewGrade::Good);
}

TEST(ReviewSchedule, FollowsTheModelsFormulas)
{
    // The first miss: S0 = w0, D0 = w4 + 2·w5, one day.
    const ReviewCard missed = firstReview(ReviewGrade::Again, 100);
    EXPECT_DOUBLE_EQ(missed.stability, kFsrsWeights[0]);
    EXPECT_DOUBLE_EQ(missed.difficulty, kFsrsWeights[4] + 2 * kFsrsWeights[5]);
    EXPECT_EQ(missed.dueDay, 101);
    // R after one day of S = 0.4872: (1 + 19/81 / 0.4872)^-0.5.
    EXPECT_NEAR(retrievability(1, missed.stability), 0.8216, 1e-4);
    // With time equal to stability the curve gives (1 + 19/81)^-0.5 = (100/81)^-0.5 = 0.9.
    EXPECT_NEAR(retrievability(10, 10), 0.9, 1e-9); // S is the 90 % point
    // A pass the next day: S' ≈ 2.42, D mean-reverted towards D0(3).
    const ReviewCard passed = nextReview(missed, ReviewGrade::Good, 101);
    EXPECT_NEAR(passed.stability, 2.42, 0.01);
    // The weights add up to 1 and Good brings no change of its own, so only the pull towards
    // 5.1618 remains.
    EXPECT_NEAR(passed.difficulty, 0.031 * (5.1618) + 0.969 * missed.difficulty, 1e-9);
    // At a target of 0.9 the interval is the stability in whole days, so 2.42 becomes 2.
    EXPECT_EQ(passed.intervalDays, 2);
    EXPECT_EQ(reviewInterval(20, 0.9), 20);
    // A higher target means an earlier review: the same curve falls to 0.95 after about 9.2 days.
    EXPECT_LT(reviewInterval(20, 0.95), 20);
}

struct ReviewQueue : ::testing::Test {
    QTemporaryDir dir;
    StudyCalendar calendar;
    // Members are built in the order declared, so the calendar has to stand above the store that
    // takes its clock.
    StudyStore store{calendar.clock()};
    const StudyItem item{StudyKind::Line, QStringLiteral("Good morning, Lily."), QStringLiteral("Lesson 1")};
    void SetUp() override { ASSERT_EQ(store.open(dir.filePath(QStringLiteral("r.db"))), StudyStoreState::Ready); }
    void sayOn(int day, int score)
    {
        calendar.goToDay(day);
        ASSERT_TRUE(store.record(lineResult(item.text, score))) << store.problem().toStdString();
    }
    // Asks about a day without turning the calendar, so a later day can be looked at before it
    // comes.
    int dueOn(int day) { return store.dueCount(calendar.dayNumber(day)); }
};

TEST_F(ReviewQueue, AMissEntersItIsDueNextDayPassesGrowTheIntervalAMissShrinksIt)
{
    sayOn(1, 85); // passed the first time: nothing to review
    EXPECT_EQ(store.queueSize(), 0);

    // The source has to be the "Lesson 1" that lineResult fills in, because cards are looked up by
    // the whole item.
    const StudyItem other{StudyKind::Line, QStringLiteral("How are you?"), QStringLiteral("Lesson 1")};
    calendar.goToDay(1);
    ASSERT_TRUE(store.record(lineResult(other.text, 30)));
    EXPECT_EQ(dueOn(1), 0);
    EXPECT_EQ(dueOn(2), 1);
    const auto due = store.dueItems(calendar.dayNumber(2));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].item, other);

    std::vector<int> intervals;
    // A score of 80 is Good. The pass on day 2 gives an interval of 2 days, which makes day 4 the
    // next due day.
    for (int day : {2, 4, 9}) {
        calendar.goToDay(day);
        ASSERT_TRUE(store.record(lineResult(other.text, 80)));
        intervals.push_back(store.card(other)->intervalDays);
    }
    EXPECT_LT(intervals[0], intervals[1]);
    EXPECT_LT(intervals[1], intervals[2]);
    const double stabilityBefore = store.card(other)->stability;

    calendar.goToDay(9 + intervals[2]);
    ASSERT_TRUE(store.record(lineResult(other.text, 20)));
    // A copy, so that it can be compared with the card after the second result of the same day.
    const ReviewCard lapsed = *store.card(other);
    EXPECT_LT(lapsed.intervalDays, intervals[2]);
    EXPECT_LT(lapsed.stability, stabilityBefore);
    EXPECT_EQ(lapsed.passes, 0);
    // The miss that first brought the line in does not count as a lapse; only this later one does.
    EXPECT_EQ(lapsed.lapses, 1);
    // more than one result that day leaves the card as the first one set it
    ASSERT_TRUE(store.record(lineResult(other.text, 100)));
    EXPECT_EQ(*store.card(other), lapsed);
}

TEST_F(ReviewQueue, APupilWhoPassesEverythingEmptiesItWithinAMonth)
{
    calendar.goToDay(1);
    // Scores 35 to 44 are all graded Again, so all ten lines enter the queue.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(store.record(lineResult(QStringLiteral("Line %1.").arg(i), 35 + i)));
    ASSERT_EQ(store.queueSize(), 10);
    int largestQueue = 0;
    for (int day = 2; day <= 30; ++day) {
        calendar.goToDay(day);
        for (const DueItem& due : store.dueItems(store.today()))
            ASSERT_TRUE(store.record(lineResult(due.item.text, 80)));
        // Measured after the day's passes: a passed line stays in the queue until it has earned
        // its leave, and passing must never add one.
        largestQueue = std::max(largestQueue, store.queueSize());
    }
    EXPECT_EQ(largestQueue, 10);
    EXPECT_EQ(store.queueSize(), 0);
    // left the queue after at least three passes on an interval of 30 days or more
    const ReviewCard card = *store.card({StudyKind::Line, QStringLiteral("Line 0."), QStringLiteral("Lesson 1")});
    // The card can still be read after its line has left the queue, which lets a later miss be
    // compared with it.
    EXPECT_TRUE(card.left);
    EXPECT_GE(card.passes, 3);
    EXPECT_GE(card.intervalDays, 30);

    // missed again later, it comes back on a short interval
    calendar.goToDay(80);
    ASSERT_TRUE(store.record(lineResult(QStringLiteral("Line 0."), 10)));
    EXPECT_EQ(store.queueSize(), 1);
    const ReviewCard back = *store.card({StudyKind::Line, QStringLiteral("Line 0."), QStringLiteral("Lesson 1")});
    EXPECT_FALSE(back.left);
    EXPECT_LT(back.intervalDays, card.intervalDays);
    // The other nine lines have left, so this one is the only line due.
    EXPECT_EQ(store.dueCount(calendar.dayNumber(80 + back.intervalDays)), 1);
}

TEST_F(ReviewQueue, QuestionsAndCharactersEnterOnAWrongAnswerOrAMiss)
{
    calendar.goToDay(1);
    // The fields after the item are score, right and misses; an empty brace leaves a field unset,
    // as a question has no score and a character no right answer.
    StudyResult question{{StudyKind::Question, QStringLiteral("“学”的拼音"), QStringLiteral("试卷 1")}, {}, false};
    StudyResult character{{StudyKind::Character, QStringLiteral("学"), QStringLiteral("写字板")}, {}, {}, 0};
    StudyResult missedCharacter{{StudyKind::Character, QStringLiteral("飞"), QStringLiteral("写字板")}, {}, {}, 3};
    for (const StudyResult& r : {question, character, missedCharacter})
        ASSERT_TRUE(store.record(r));
    const auto due = store.dueItems(calendar.dayNumber(2));
    // The character written without a miss stays out, and the other two come back in the order
    // they were recorded.
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].item, question.item);
    EXPECT_EQ(due[1].item, missedCharacter.item);
}

} // namespace
} // namespace lumo
