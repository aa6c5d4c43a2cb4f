/*
 * Keeps the origin as a plain key; an empty one means "unknown", so saving over any taken,
 * non-empty key then asks.
 */
#include "overwrite_rule.h"

namespace lumo {

void TextOrigin::loaded(const QString& key, bool afterOtherText)
{
    key_ = afterOtherText ? QString() : key;
}

void TextOrigin::replaced()
{
    key_.clear();
}

void TextOrigin::saved(const QString& key)
{
    key_ = key;
}

bool AskBeforeSaving(const QString& target, bool targetTaken, const QString& originKey)
{
    return targetTaken && target != originKey;
}

} // namespace lumo
