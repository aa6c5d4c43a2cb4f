// The questions a paper shows out of those generated: the count kept, every
// kind present, every character asked where the count allows, the same
// paper for the same seed.
#include "features/test_papers/paper_selection.h"
#include "features/test_papers/question_generators.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace lumo {
namespace {

// A lesson's worth of questions: `characters` characters, the kinds asking
// each as often as a real paper does — kind 7 many times, kind 2 rarely.
std::vector<TestQuestion> Generated(int characters)
{
    const std::map<int, int> perCharacter = {{1, 2}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 5}};
    std::vector<TestQuestion> out;
    for (const auto& [kind, times] : perCharacter)
        for (int c = 0; c < characters; ++c)
            for (int t = 0; t < times; ++t) {
                TestQuestion q;
                q.kind = kind;
                q.character = QString(QChar(0x4E00 + c));
                q.key = QStringLiteral("1");
                q.number = int(out.size()) + 1;
                out.push_back(q);
            }
    // Kinds asked of a few characters only.
    for (int c : {3, 7}) {
        TestQuestion q{2, {}, QStringLiteral("2"), {}, QString(QChar(0x4E00 + c)), int(out.size()) + 1};
        out.push_back(q);
    }
    out.push_back(TestQuestion{8, {}, QStringLiteral("3"), {}, QString(QChar(0x4E00 + 1)), int(out.size()) + 1});
    return out;
}

QSet<int> KindsOf(const std::vector<TestQuestion>& all, const std::vector<int>& chosen)
{
    QSet<int> kinds;
    for (int i : chosen)
        kinds.insert(all[std::size_t(i)].kind);
    return kinds;
}

QSet<QString> CharactersOf(const std::vector<TestQuestion>& all, const std::vector<int>& chosen)
{
    QSet<QString> characters;
    for (int i : chosen)
        characters.insert(all[std::size_t(i)].character);
    return characters;
}

TEST(PaperSelection, CountKindsAndCharacters)
{
    struct Case {
        int characters, count;
        bool everyCharacter; // the count leaves room for every character
    };
    const Case cases[] = {
        {30, 20, false}, // more characters than questions: as many different ones as there are questions
        {10, 20, true},
        {40, 50, true},
        {12, 8, false}, // fewer questions than kinds: all eight of them cannot be there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.characters << " characters, " << c.count << " questions");
        const std::vector<TestQuestion> all = Generated(c.characters);
        for (unsigned seed : {1u, 2u, 99u}) {
            const std::vector<int> chosen = SelectQuestions(all, c.count, seed);
            ASSERT_EQ(int(chosen.size()), c.count);
            EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
            EXPECT_EQ(QSet<int>(chosen.begin(), chosen.end()).size(), c.count) << "a question twice";
            EXPECT_EQ(KindsOf(all, chosen).size(), std::min(8, c.count)) << "a kind is missing";
            const qsizetype characters = CharactersOf(all, chosen).size();
            if (c.everyCharacter)
                EXPECT_EQ(characters, c.characters);
            else
                EXPECT_EQ(characters, std::min(c.characters, c.count));
            // The kinds spread: none takes more than its share and one.
            std::map<int, int> perKind;
            for (int i : chosen)
                ++perKind[all[std::size_t(i)].kind];
            if (!c.everyCharacter && c.count >= 8) {
                for (const auto& [kind, n] : perKind)
                    EXPECT_LE(n, c.count / 6 + 2) << "kind " << kind;
            }
        }
    }
}

TEST(PaperSelection, SameSeedSamePaperAndAllWhenAskedOrFew)
{
    const std::vector<TestQuestion> all = Generated(25);
    EXPECT_EQ(SelectQuestions(all, 20, 7), SelectQuestions(all, 20, 7));
    EXPECT_NE(SelectQuestions(all, 20, 7), SelectQuestions(all, 20, 8));
    for (int count : {0, int(all.size()), int(all.size()) + 5})
        EXPECT_EQ(SelectQuestions(all, count, 3).size(), all.size()) << count;
    EXPECT_TRUE(SelectQuestions({}, 20, 3).empty());
}

TEST(PaperSelection, TheBoxOffersTwentyFiftyAndAll)
{
    EXPECT_EQ(PaperCountTexts(), QStringList({QStringLiteral("20题"), QStringLiteral("50题"), QStringLiteral("全部")}));
    for (auto [stored, used] : {std::pair{20, 20}, {50, 50}, {0, 0}, {33, 20}, {-1, 20}})
        EXPECT_EQ(NormalisedPaperCount(stored), used) << stored;
}

} // namespace
} // namespace lumo
