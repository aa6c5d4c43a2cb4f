#pragma once
// A long text is spoken piece by piece: the synthesis libraries hold a whole
// text's sound and structures in memory, so a page of text would take
// gigabytes. Pieces end at sentence ends where possible.

#include <QStringList>

namespace lumo {

// The text in pieces of at most `maxChars` characters (longer words stay
// whole), each ending at a sentence end (. ! ? 。！？ or a line break) when
// one lies within the limit, else at a blank. Joined with blanks they give
// the text again, apart from the blanks between pieces.
QStringList splitForSynthesis(const QString& text, int maxChars = 400);

} // namespace lumo
