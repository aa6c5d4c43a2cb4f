/*
 * Keeps a queue whose front is the character to write next, taken off once it is written or
 * skipped.
 */
#include "character_review.h"

namespace lumo {

QString CharacterReview::start(const QList<StudyItem>& due)
{
    queue_.clear();
    // Repeats are dropped, so items 学, 生, 学 give the queue 学, 生.
    for (const StudyItem& item : due)
        if (item.kind == StudyKind::Character && !item.text.isEmpty() && !queue_.contains(item.text))
            queue_.append(item.text);
    return current();
}

QString CharacterReview::written(const QString& character)
{
    if (queue_.isEmpty() || queue_.front() != character)
        return {};
    queue_.removeFirst();
    return current();
}

QString CharacterReview::skip()
{
    if (!queue_.isEmpty())
        queue_.removeFirst();
    return current();
}

} // namespace lumo
