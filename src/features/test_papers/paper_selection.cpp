/*
 * Picks a repeatable random subset of questions that varies their kinds and characters.
 * SelectQuestions() returns every position when no choice is needed; otherwise it runs three
 * passes over one Selection. The passes share the record of what is chosen, which characters are
 * asked and how many questions each kind has, and each stops once the count is reached. Their
 * order sets the priority: kinds first, then characters, then an even spread.
 */
#include "features/test_papers/paper_selection.h"

#include "features/test_papers/question_generators.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <algorithm>
#include <map>

namespace lumo {

QStringList PaperCountTexts()
{
    QStringList out;
    for (int count : kPaperQuestionCounts)
        out.append(count > 0 ? QStringLiteral("%1题").arg(count) : QStringLiteral("全部"));
    return out;
}

// 50 stays 50, while a count not offered, such as 35, becomes 20.
int NormalisedPaperCount(int count)
{
    return std::find(kPaperQuestionCounts.begin(), kPaperQuestionCounts.end(), count) != kPaperQuestionCounts.end()
        ? count
        : kDefaultPaperQuestions;
}

namespace {

// Works with positions in `questions`, which it holds by reference, so the vector must outlive it
// unchanged.
class Selection {
public:
    Selection(const std::vector<TestQuestion>& questions, unsigned seed) : questions_(questions), random_(seed)
    {
        for (int i = 0; i < int(questions.size()); ++i)
            byKind_[questions[std::size_t(i)].kind].push_back(i);
        // The map goes through the kinds in ascending order, so the shuffles draw their random
        // numbers in a fixed order and a seed repeats its paper.
        for (auto& [kind, list] : byKind_) {
            shuffle(list);
            taken_[kind] = 0;
        }
    }

    int size() const { return int(chosen_.size()); }

    // One question of every kind, the kinds asking the fewest characters
    // first: they have the least choice of a character not yet asked.
    void everyKind(int count)
    {
        // Pairs sort by the number of characters, then by kind: (4, 6) comes before (30, 1).
        std::vector<std::pair<qsizetype, int>> kinds; // (characters asked, kind)
        for (const auto& [kind, list] : byKind_) {
            QSet<QString> characters;
            for (int i : list)
                characters.insert(questions_[std::size_t(i)].character);
            kinds.emplace_back(characters.size(), kind);
        }
        std::sort(kinds.begin(), kinds.end());
        for (const auto& [characters, kind] : kinds) {
            const std::vector<int>& list = byKind_[kind];
            // With a count below the number of kinds, those asking about the most characters are
            // left out.
            if (size() >= count)
                return;
            int pick = -1;
            for (int i : list)
                if (!chosen_.contains(i) && !asked_.contains(questions_[std::size_t(i)].character)) {
                    pick = i;
                    break;
                }
            // Every character of this kind is already asked about, so a repeated character is
            // accepted to keep the kind on the paper.
            if (pick < 0)
                pick = firstFree(list);
            take(pick);
        }
    }

    // One question of every character not yet asked, in a random order of
    // the characters, from the kind with the fewest questions so far.
    void everyCharacter(int count)
    {
        // Keeps the order of first appearance, because a QHash has no dependable order and the
        // shuffle needs the same start for the same seed.
        QStringList characters;
        QHash<QString, std::vector<int>> byCharacter;
        for (int i = 0; i < int(questions_.size()); ++i) {
            const QString& c = questions_[std::size_t(i)].character;
            if (c.isEmpty())
                continue;
            if (!byCharacter.contains(c))
                characters.append(c);
            byCharacter[c].push_back(i);
        }
        shuffle(characters);
        for (const QString& c : characters) {
            if (size() >= count)
                return;
            if (asked_.contains(c))
                continue;
            std::vector<int> mine = byCharacter.value(c);
            shuffle(mine);
            // The sort is stable, so the shuffled order survives between kinds with equal counts:
            // with 3, 1 and 1 taken, chance decides between the last two.
            std::stable_sort(mine.begin(), mine.end(), [&](int a, int b) {
                return taken_[questions_[std::size_t(a)].kind] < taken_[questions_[std::size_t(b)].kind];
            });
            take(firstFree(mine));
        }
    }

    // The kinds in turn, the one with the fewest questions first.
    void spread(int count)
    {
        // The counts are compared afresh for each question, so the kinds fill up evenly; on a tie
        // the lower kind number wins.
        while (size() < count) {
            int best = -1;
            int kindOfBest = 0;
            for (auto& [kind, list] : byKind_) {
                const int free = firstFree(list);
                if (free >= 0 && (best < 0 || taken_[kind] < taken_[kindOfBest])) {
                    best = free;
                    kindOfBest = kind;
                }
            }
            // Every kind is used up; without this the loop could not end.
            if (best < 0)
                return;
            take(best);
        }
    }

    std::vector<int> result() const
    {
        std::vector<int> out(chosen_.cbegin(), chosen_.cend());
        // The set has no order of its own; sorting puts the questions back in the order they were
        // given.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    template <typename List>
    void shuffle(List& list)
    {
        // Swaps each place, from the last down, with a random one at or before it, so an item may
        // also stay where it is.
        for (qsizetype i = qsizetype(list.size()) - 1; i > 0; --i)
            std::swap(list[i], list[qsizetype(random_.bounded(quint32(i + 1)))]);
    }

    // The lists passed in are already shuffled, so the first free entry is a random choice.
    int firstFree(const std::vector<int>& list) const
    {
        for (int i : list)
            if (!chosen_.contains(i))
                return i;
        return -1;
    }

    // All passes choose through here, which keeps the three records in step. The -1 of a search
    // that found nothing is ignored, and a question without a character counts for its kind only.
    void take(int i)
    {
        if (i < 0 || chosen_.contains(i))
            return;
        chosen_.insert(i);
        const TestQuestion& q = questions_[std::size_t(i)];
        ++taken_[q.kind];
        if (!q.character.isEmpty())
            asked_.insert(q.character);
    }

    const std::vector<TestQuestion>& questions_;
    QRandomGenerator random_;
    std::map<int, std::vector<int>> byKind_; // each kind's questions in a random order
    std::map<int, int> taken_;               // questions chosen of each kind
    QSet<int> chosen_;
    QSet<QString> asked_; // characters the chosen questions ask about
};

} // namespace

std::vector<int> SelectQuestions(const std::vector<TestQuestion>& questions, int count, unsigned seed)
{
    const int all = int(questions.size());
    if (count <= 0 || count >= all) {
        std::vector<int> out;
        for (int i = 0; i < all; ++i)
            out.push_back(i);
        return out;
    }
    Selection selection(questions, seed);
    selection.everyKind(count);
    selection.everyCharacter(count);
    selection.spread(count);
    return selection.result();
}

} // namespace lumo
