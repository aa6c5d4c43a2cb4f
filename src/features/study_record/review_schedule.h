#pragma once
// The review schedule of one practised item, after the FSRS v4.5 model of
// memory: each review sets the item's stability S (the days after which it
// is recalled with a probability of 90 %) and difficulty D (1–10) from the
// grade and the retrievability R the item had on the day of the review.
//
//   R(t, S)  = (1 + 19/81 · t/S)^-0.5
//   S0(G)    = w[G-1]                      D0(G) = w4 − (G−3)·w5
//   D'       = w7·D0(3) + (1−w7)·(D − w6·(G−3))          (clamped to 1–10)
//   pass     S' = S·(e^w8·(11−D)·S^−w9·(e^(w10·(1−R)) − 1)·h·b + 1)
//              h = w15 for "hard", b = w16 for "easy", else 1
//   miss     S' = min(S, w11·D^−w12·((S+1)^w13 − 1)·e^(w14·(1−R)))
//   interval = S/ (19/81) · (r^(1/−0.5) − 1) days for the retention r, ≥ 1
//
// Days are whole days (the pupil's calendar days as Julian day numbers): an
// item is due on its day, whatever the hour.

#include "core/study_result.h"

#include <array>
#include <cstdint>
#include <optional>

namespace lumo {

enum class ReviewGrade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// A score below 60 is "again", 60–74 "hard", 75–89 "good", 90 and more "easy".
ReviewGrade gradeOfScore(int score);
// A right answer is "good", a wrong one "again".
ReviewGrade gradeOfAnswer(bool right);
// The grade of a result: its score, else right or wrong, else (a character
// written) no stroke missed is "good"; nullopt for a result without any.
std::optional<ReviewGrade> gradeOf(const StudyResult& result);

// FSRS v4.5's published default weights.
inline constexpr std::array<double, 17> kFsrsWeights{0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298,
                                                      0.8975, 0.031,  1.6474, 0.1367,  1.0461, 2.1072,
                                                      0.0793, 0.3246, 1.587,  0.2272,  2.8755};

struct ReviewRules {
    double retention = 0.9; // the recall probability an interval aims at
    // An item leaves the queue once it has been passed this many times in a
    // row and its next interval is at least this many days.
    int leavingPasses = 3;
    int leavingInterval = 30;
};

struct ReviewCard {
    double stability = 0;
    double difficulty = 0;
    std::int64_t lastDay = 0; // the day of the last review that moved the schedule
    std::int64_t dueDay = 0;
    int intervalDays = 0;
    int passes = 0; // passes since the last miss
    int lapses = 0; // misses after the first
    int reviews = 0;
    bool left = false; // passed often enough on growing intervals: out of the queue
    bool operator==(const ReviewCard&) const = default;
};

double retrievability(double elapsedDays, double stability);
int reviewInterval(double stability, double retention);

// The card of an item met for the first time, graded on `day`.
ReviewCard firstReview(ReviewGrade grade, std::int64_t day, const ReviewRules& rules = {});
// The card after a review on `day` (on or after the card's last day).
ReviewCard nextReview(const ReviewCard& card, ReviewGrade grade, std::int64_t day, const ReviewRules& rules = {});

} // namespace lumo
