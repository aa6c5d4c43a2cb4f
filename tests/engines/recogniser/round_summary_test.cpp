/*
 * Decided lines are added to a RoundTally, and its count, mean and missed words are checked
 * directly, as the summary text and as a study round. A line that was not recognised leaves all
 * three unchanged, and begin starts an empty round.
 */
#include "engines/recogniser/round_summary.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

DecidedLine scored(const char* line, int score, QList<MarkedWord> marks = {})
{
    return {QString::fromUtf8(line), true, score, std::move(marks)};
}

TEST(RoundSummary, CountsTheLinesSaidTheirMeanAndEachMissedWordOnce)
{
    RoundTally round;
    round.add(scored("Can I borrow your ruler?", 70,
                     {{"Can", WordMark::Good}, {"borrow", WordMark::Missed}, {"ruler", WordMark::Missed}}));
    round.add({QStringLiteral("Here you are."), false, 0, {}}); // not recognised: said again
    round.add(scored("Borrow it, please.", 81, {{"Borrow", WordMark::Missed}, {"please", WordMark::Weak}}));
    EXPECT_EQ(round.lines(), 2);
    // (70 + 81) / 2 = 75.5, rounded up.
    EXPECT_EQ(round.averageScore(), 76) << "75.5 rounded";
    // Borrow and borrow are one word, kept as first met; please is only weak and is not listed.
    EXPECT_EQ(round.missedWords(), (QStringList{"borrow", "ruler"}));
    EXPECT_EQ(RoundSummaryText(round, 130'000), QStringLiteral("本轮：2句，平均76分，读错的词：borrow, ruler，用时2分10秒"));

    round.begin({});
    // Without lines the text leaves out the mean and the missed words.
    EXPECT_EQ(RoundSummaryText(round, 9'999), QStringLiteral("本轮：0句，用时9秒"));
    round.add(scored("Thank you.", 90, {{"Thank", WordMark::Good}, {"you", WordMark::Weak}}));
    EXPECT_EQ(RoundSummaryText(round, 45'000), QStringLiteral("本轮：1句，平均90分，没有读错的词，用时45秒"));
}

TEST(RoundSummary, TellsTheTimeInMinutesAndSeconds)
{
    // Parts of a second are cut off, a part that is zero is left out unless both are, and a
    // negative time counts as 0.
    const struct {
        qint64 ms;
        const char* text;
    } cases[] = {{0, "0秒"}, {59'999, "59秒"}, {60'000, "1分"}, {61'500, "1分1秒"}, {3'600'000, "60分"}, {-5, "0秒"}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundTimeText(c.ms), QString::fromUtf8(c.text)) << c.ms;
}

TEST(RoundSummary, IsKeptAsAStudyRound)
{
    RoundTally round;
    const QDateTime started(QDate(2027, 1, 4), QTime(10, 0));
    round.begin(started);
    round.add(scored("Can I borrow it?", 64, {{"borrow", WordMark::Missed}}));
    const StudyRound kept = StudyRoundOf(round, QStringLiteral("跟读检查"), started.addSecs(30));
    EXPECT_EQ(kept.source, QStringLiteral("跟读检查"));
    EXPECT_EQ(kept.started.secsTo(kept.ended), 30);
    EXPECT_EQ(kept.lines, 1);
    EXPECT_EQ(kept.averageScore, 64);
    EXPECT_EQ(kept.missedWords, QStringList{"borrow"});
}

} // namespace
} // namespace lumo
