/*
 * Erases matching entries from the caller's sources in place and returns a count per source,
 * asking one plain substring question of each text and dropping a pair or saying whole when either
 * of its parts matches.
 */
#include "hanzi/unsuitable_words.h"

#include "hanzi/character_tables.h"

#include <algorithm>

namespace lumo {

// Empty strings are dropped because every text contains the empty string: one blank entry would
// make in() true for everything.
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
    // The size is read first because erase() shortens the container; remove_if has by then moved
    // the kept items to the front in their old order.
    const auto before = items.size();
    items.erase(std::remove_if(items.begin(), items.end(), bad), items.end());
    return int(before - items.size());
}

} // namespace

std::vector<FilteredSource> RemoveUnsuitable(CharacterSources& s, const UnsuitableWords& words)
{
    auto bad = [&](const QString& text) { return words.in(text); };
    auto badPair = [&](const std::pair<QString, QString>& p) { return bad(p.first) || bad(p.second); };
    auto badSaying = [&](const Saying& saying) { return bad(saying.text) || bad(saying.explanation); };
    // A single character stays: its entry gives the character's own use.
    int wordCount = 0;
    // erase() returns the entry after the removed one, so only the keeping branch advances the
    // iterator.
    for (auto it = s.words.begin(); it != s.words.end();)
        if (it.key().size() > 1 && bad(it.key())) {
            it = s.words.erase(it);
            ++wordCount;
        } else {
            ++it;
        }
    return {
        {QStringLiteral("words"), wordCount},
        {QStringLiteral("sentences"), removeWhere(s.sentences, bad)},
        {QStringLiteral("idioms"), removeWhere(s.lists.idioms, badSaying)},
        {QStringLiteral("sayings"), removeWhere(s.lists.sayings, badSaying)},
        {QStringLiteral("synonym pairs"), removeWhere(s.lists.synonyms, badPair) + removeWhere(s.synonymPairs, badPair)},
        {QStringLiteral("antonym pairs"), removeWhere(s.lists.antonyms, badPair)},
    };
}

} // namespace lumo
