/*
 * Grades a study result and moves a review card along a forgetting curve. firstReview seeds
 * stability and difficulty from the grade alone; nextReview derives both from the old card and the
 * recall probability on the review day. Both then finish in schedule, which turns the new
 * stability into an interval, a due day and the decision to leave the queue.
 */
#include "review_schedule.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

constexpr double kDecay = -0.5;
// Chosen together with kDecay so that after as many days as the stability, recall is (1 +
// 19/81)^-0.5 = 0.9.
constexpr double kFactor = 19.0 / 81.0;
const auto& w = kFsrsWeights;

int gradeValue(ReviewGrade grade) { return static_cast<int>(grade); }

double clampDifficulty(double d) { return std::clamp(d, 1.0, 10.0); }

double initialDifficulty(ReviewGrade grade)
{
    return clampDifficulty(w[4] - (gradeValue(grade) - 3) * w[5]);
}

double nextDifficulty(double d, ReviewGrade grade)
{
    const double moved = d - w[6] * (gradeValue(grade) - 3);
    // The small share of the Good starting value pulls difficulty back from the extremes. From
    // 5.1618, Again first moves it to 6.9568, and the pull brings that to about 6.90.
    return clampDifficulty(w[7] * initialDifficulty(ReviewGrade::Good) + (1 - w[7]) * moved);
}

double passStability(double d, double s, double r, ReviewGrade grade)
{
    const double hard = grade == ReviewGrade::Hard ? w[15] : 1.0;
    const double easy = grade == ReviewGrade::Easy ? w[16] : 1.0;
    // With r = 1, a pass on the day of the last review, the inner difference is 0 and stability
    // stays as it was. The lower r has fallen, the larger the gain.
    return s * (std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) * (std::exp(w[10] * (1 - r)) - 1) * hard * easy + 1);
}

double missStability(double d, double s, double r)
{
    const double after = w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp(w[14] * (1 - r));
    return std::min(s, after);
}

// Call it after the new stability is set, since the interval comes from it. The pass count and
// interval are updated before the leaving test, so the current review counts towards it; a miss
// puts an item that had left back in the queue.
void schedule(ReviewCard& card, ReviewGrade grade, std::int64_t day, const ReviewRules& rules)
{
    card.lastDay = day;
    ++card.reviews;
    card.intervalDays = reviewInterval(card.stability, rules.retention);
    if (grade == ReviewGrade::Again) {
        card.passes = 0;
        card.left = false;
    } else {
        ++card.passes;
        card.left = card.passes >= rules.leavingPasses && card.intervalDays >= rules.leavingInterval;
    }
    card.dueDay = day + card.intervalDays;
}

} // namespace

ReviewGrade gradeOfScore(int score)
{
    if (score < 60)
        return ReviewGrade::Again;
    if (score < 75)
        return ReviewGrade::Hard;
    if (score < 90)
        return ReviewGrade::Good;
    return ReviewGrade::Easy;
}

ReviewGrade gradeOfAnswer(bool right) { return right ? ReviewGrade::Good : ReviewGrade::Again; }

std::optional<ReviewGrade> gradeOf(const StudyResult& result)
{
    // The order decides when several are present: a character with a score is graded by the score,
    // whatever its misses.
    if (result.score)
        return gradeOfScore(*result.score);
    if (result.right)
        return gradeOfAnswer(*result.right);
    if (result.item.kind == StudyKind::Character)
        return gradeOfAnswer(result.misses == 0);
    return std::nullopt;
}

double retrievability(double elapsedDays, double stability)
{
    if (stability <= 0)
        return 0;
    return std::pow(1 + kFactor * std::max(0.0, elapsedDays) / stability, kDecay);
}

int reviewInterval(double stability, double retention)
{
    // The forgetting curve solved for time. At a retention of 0.9 the factor is 1, so a first Good
    // (3.7145) gives 4 days; a first Again (0.4872) rounds to 0 and is raised to 1.
    const double days = stability / kFactor * (std::pow(retention, 1 / kDecay) - 1);
    return std::max(1, static_cast<int>(std::lround(days)));
}

ReviewCard firstReview(ReviewGrade grade, std::int64_t day, const ReviewRules& rules)
{
    ReviewCard card;
    card.stability = w[gradeValue(grade) - 1];
    card.difficulty = initialDifficulty(grade);
    schedule(card, grade, day, rules);
    return card;
}

ReviewCard nextReview(const ReviewCard& card, ReviewGrade grade, std::int64_t day, const ReviewRules& rules)
{
    ReviewCard next = card;
    // Taken from the old card, because schedule overwrites lastDay.
    const double r = retrievability(static_cast<double>(day - card.lastDay), card.stability);
    if (grade == ReviewGrade::Again) {
        next.stability = missStability(card.difficulty, card.stability, r);
        ++next.lapses;
    } else {
        next.stability = passStability(card.difficulty, card.stability, r, grade);
    }
    next.difficulty = nextDifficulty(card.difficulty, grade);
    schedule(next, grade, day, rules);
    return next;
}

} // namespace lumo
