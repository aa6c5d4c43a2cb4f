#include "sentence_key.h"

#include "core/number_words.h"

namespace lumo {

QString sentenceKey(const QString& text)
{
    // The clip key is the number-reading context, one rule for both.
    return NormaliseContext(text);
}

} // namespace lumo
