#pragma once
// How a sentence is taken apart for pronunciation and named inside the
// recogniser's model.

#include <QString>
#include <QStringList>

namespace lumo {

// Words for pronunciation: punctuation becomes blanks, "’" an apostrophe.
QStringList SplitWords(const QString& text);

// The one-word form of a sentence inside the model: "How are you?" gives
// "howareyou". Full stops, colons and hyphens stay.
QString MakeSentenceKey(const QString& sentence);

// The sentence as it is practised: ideographic spaces to blanks, lower case.
QString NormalisePractisedSentence(const QString& sentence);

} // namespace lumo
