#include "hanzi/unsuitable_words.h"

#include "hanzi/character_tables.h"

#include <algorithm>

namespace lumo {

UnsuitableWords::UnsuitableWords(const QStringList& words)
{
    for (const QString& w : words)
        if (!w.isEmpty())
            words_.append(w);
}

bool UnsuitableWords::in(const QString& text) const
{
    return std::any_of(words_.begin(), words_.end(), [&](const QString& w) { return text.contains(w); });
}

namespace {

template <typename Container, typename Pred>
int removeWhere(Container& items, Pred bad)
{
    const auto before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), bad), items.end());
    return int(before - items.size());
}

// A list inside an entry ("逐一,一一"), without its unsuitable words.
QString cleanedList(const QString& list, const QString& separator, const UnsuitableWords& words, int* removed)
{
    QStringList items = list.split(separator, Qt::SkipEmptyParts);
    *removed += removeWhere(items, [&](const QString& w) { return words.in(w); });
    return items.join(separator);
}

} // namespace

std::vector<FilteredPool> RemoveUnsuitable(CharacterTables& t, const UnsuitableWords& words)
{
    auto bad = [&](const QString& text) { return words.in(text); };
    std::vector<FilteredPool> out;
    out.push_back({QStringLiteral("WordPinYin.txt"),
                   removeWhere(t.wordPinyin, [&](const Pair& p) { return bad(p.first); })});
    out.push_back({QStringLiteral("HanZiLiCi.txt"),
                   removeWhere(t.exampleWords, [&](const Pair& p) { return bad(p.second); })});
    out.push_back({QStringLiteral("HanZiCiZu.txt"), removeWhere(t.phrases, bad)});
    out.push_back({QStringLiteral("TiQuCiZu.txt"), removeWhere(t.extractionPhrases, bad)});
    out.push_back({QStringLiteral("JuZiKu.txt"), removeWhere(t.sentencePool, bad)});
    out.push_back({QStringLiteral("ChengYu.txt"), removeWhere(t.sayings, [&](const Saying& s) {
                       return bad(s.text) || bad(s.explanation);
                   })});
    // The cards' phrases keep their order by frequency, numbered again.
    const int phrases = removeWhere(t.pronunciations, [&](const PronunciationRow& r) { return bad(r.text); });
    int rank = 0;
    for (PronunciationRow& r : t.pronunciations)
        if (r.rank > 0)
            r.rank = ++rank;
    out.push_back({QStringLiteral("HanZiMP3.data"), phrases});
    int relations = removeWhere(t.wordRelations, [&](const std::array<QString, 3>& r) { return bad(r[0]); });
    for (auto& r : t.wordRelations) {
        r[1] = cleanedList(r[1], QStringLiteral(","), words, &relations);
        r[2] = cleanedList(r[2], QStringLiteral(","), words, &relations);
    }
    out.push_back({QStringLiteral("CiYuGuanXi.txt"), relations});
    int rows = 0;
    for (QStringList& row : t.characterRows)
        for (int column : {4, 5}) // synonyms, antonyms
            if (column < row.size())
                row[column] = cleanedList(row[column], QStringLiteral(","), words, &rows);
    out.push_back({QStringLiteral("HanZiTable.txt"), rows});
    // What the game says of a character: its example words ("组词：…") lose
    // the unsuitable ones, a line left without any is dropped.
    const QString examples = QStringLiteral("组词：");
    int information = 0;
    for (Pair& p : t.information)
        if (p.second.startsWith(examples))
            p.second = examples + cleanedList(p.second.mid(examples.size()), QStringLiteral("、"), words, &information);
    removeWhere(t.information, [&](const Pair& p) { return p.second == examples; });
    information += removeWhere(t.information, [&](const Pair& p) { return bad(p.second); });
    out.push_back({QStringLiteral("HanZiXinXi.txt"), information});
    return out;
}

} // namespace lumo
