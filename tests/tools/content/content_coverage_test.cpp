/*
 * Checks how much of a word frequency list the content's English lines use, and the goals built on
 * that figure. The ranked list, the exclusions and the used words are prepared separately, then
 * measureCoverage combines them into a band, and contentGoals judges bands together with plain
 * counts.
 */
#include "content/content_coverage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// Returns the path so that a call can be passed straight to a reader. EXPECT is used because
// ASSERT cannot stand in a function that returns a value.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

TEST(ContentCoverage, CountsTheCommonestWordsTheEnglishLinesUseLeavingOutTheExcluded)
{
    QTemporaryDir dir;
    // Eight entries give seven words: "You" folds into the earlier "you", which keeps its rank.
    const auto ranked = readFrequencyList(write(dir, QStringLiteral("f.json"),
        R"([{"word":"you","count":9},{"word":"I","count":8},{"word":"s","count":7},{"word":"uh","count":6},)"
        R"({"word":"the","count":5},{"word":"You","count":4},{"word":"go","count":3},{"word":"cat","count":2}])"));
    ASSERT_TRUE(ranked);
    EXPECT_EQ(*ranked, (QStringList{"you", "i", "s", "uh", "the", "go", "cat"}));
    // Valid JSON that is not an array gives no list, just like a missing file.
    EXPECT_FALSE(readFrequencyList(write(dir, QStringLiteral("bad.json"), "{\"word\":1}")));
    EXPECT_FALSE(readFrequencyList(dir.filePath(QStringLiteral("missing.json"))));

    // "#" starts a comment anywhere in a line, a line may hold several words, and "S" is lowered
    // to match the ranked list.
    const QSet<QString> excluded =
        readCoverageExclusions(write(dir, QStringLiteral("x.txt"), "# notes\nuh um  # sounds\n\nS\n"));
    EXPECT_EQ(excluded, (QSet<QString>{"uh", "um", "s"}));

    Content content;
    // English lines only (the translations are every other line); a
    // speaker's name is not counted; "I'll" gives "i" and "ll".
    content.dialogues.push_back({"A+B", "f", {"Tom: I'll go.", "我会去。", "The cat? Cats!", "猫"}});
    const QSet<QString> used = coverageWords(content);
    EXPECT_TRUE(used.contains("i") && used.contains("ll") && used.contains("cats"));
    EXPECT_FALSE(used.contains("tom"));

    // The band is filled after the exclusions, so it reaches down to "go", sixth in the list.
    // Three of its four words are used, which gives 75 %.
    const CoverageBand band = measureCoverage(*ranked, excluded, used, 4);
    EXPECT_EQ(band.top, 4); // you, i, the, go: "s" and "uh" left out
    EXPECT_EQ(band.covered, 3);
    EXPECT_EQ(band.missing, QStringList{"you"});
    EXPECT_DOUBLE_EQ(band.percent(), 75.0);
}

TEST(ContentCoverage, GoalsOfCountsAndBands)
{
    Content content;
    // Lessons without lines are enough here, as this goal counts lessons and not their text.
    for (int i = 0; i < 150; ++i)
        content.lessons.push_back({QString::number(i), "f", {}});
    // The goals for counts come first and the bands follow from index 3: 900 of 1000 is 90 %, 1400
    // of 2000 is 70 %.
    const auto goals = contentGoals(content, {CoverageBand{1000, 900, {}}, CoverageBand{2000, 1400, {}}});
    ASSERT_EQ(goals.size(), 5u);
    EXPECT_TRUE(goals[0].met());   // 150 lessons
    EXPECT_FALSE(goals[1].met());  // no dialogue
    EXPECT_TRUE(goals[3].met());   // 90 %
    EXPECT_FALSE(goals[4].met());  // 70 % of 2,000
    // Without the frequency list only the counts are goals.
    EXPECT_EQ(contentGoals(content, {}).size(), 3u);
}

} // namespace
} // namespace lumo
