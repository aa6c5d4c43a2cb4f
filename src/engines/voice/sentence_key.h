#pragma once
// The key under which a sentence's recorded clip is stored: punctuation made
// spaces, spaces collapsed, "_" for every space, one at each end, lower case.

#include <QString>

namespace lumo {

// "How are you?" -> "_how_are_you_"; the same as NormaliseContext.
QString sentenceKey(const QString& text);

} // namespace lumo
