#pragma once
// Splitting a text into the English sentences to play or practise and their
// Chinese translations.

#include <QString>
#include <QStringList>

namespace lumo {

struct SentenceList {
    QStringList english;
    QStringList chinese; // same length as `english`
};

// Each line longer than one byte is a sentence; "Tom: Hello" loses its
// speaker; a line with a Chinese character is a translation. When the counts
// differ the translations are dropped (one empty entry per sentence).
SentenceList SplitSentences(const QString& text);

// The speaker rule alone: the text after the first ":" when it comes before
// the first blank and is not the first character.
QString removeSpeakerPrefix(const QString& line);

} // namespace lumo
