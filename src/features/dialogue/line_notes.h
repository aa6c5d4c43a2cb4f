#pragma once
// What the score log shows above the score of a line: a separator, the line,
// its translation and the glossary's notes on its words and phrases.

#include "stores/keyword_store.h"

#include <QString>
#include <QStringList>

namespace lumo {

inline const QString kLineSeparator = QStringLiteral("----------------------------------");

// "word: entry" for every glossary word or phrase of the line, in the order
// they occur, each once. Longer phrases win ("a lot" before "a"); the match
// ignores case.
QStringList WordNotes(const WordPhraseList& glossary, const QString& line);

// The separator, the line, the translation (left out when empty) and the
// notes, one a line, each ending with a line feed.
QString LineNotes(const QString& line, const QString& translation, const QStringList& notes);

} // namespace lumo
