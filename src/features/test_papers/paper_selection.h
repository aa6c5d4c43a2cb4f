#pragma once
// The questions a paper shows out of those generated: a lesson gives
// hundreds, a class takes 20 or 50. The choice draws on every question kind
// there is and asks about each character of the text at least once where
// the count allows, the rest spread over the kinds; the same seed gives the
// same paper.

#include <QString>
#include <QStringList>
#include <vector>

namespace lumo {

struct TestQuestion;

// The counts the paper's box offers; 0 is every question.
inline const std::vector<int> kPaperQuestionCounts{20, 50, 0};
inline constexpr int kDefaultPaperQuestions = 20;

// The box's texts, in the order of kPaperQuestionCounts.
QStringList PaperCountTexts();
// A count the box offers, else the default.
int NormalisedPaperCount(int count);

// The positions in `questions` of the questions the paper shows, ascending:
// all of them when `count` is 0 or not below their number. Otherwise first
// one question of every kind (of a character not yet asked where one is
// left), then one of every character not yet asked, each from the kind with
// the fewest so far, then the kinds in turn, the one with fewest first.
std::vector<int> SelectQuestions(const std::vector<TestQuestion>& questions, int count, unsigned seed);

} // namespace lumo
