#pragma once
// The character relations of a text: its common characters, the phrases it
// holds (each place taken by the first phrase of the list found there), and
// for each phrase two sentences of the sentence pool that use it.

#include <QSet>
#include <QStringList>

namespace lumo {

inline const QString kFiller = QStringLiteral("鄹");
inline const QString kNoPhrasesNotice = QStringLiteral("请先导入词组");

// The characters of `text` that are in `known`, each once, in the order they
// first come. Every match is kept, however long the text.
QStringList ExtractCharacters(const QSet<QString>& known, const QString& text);

// The phrases of `phrases` (in that order of preference) found in `text`:
// a found phrase is blanked out of a working copy, so a later phrase cannot
// be found in its place (中国 before 中国人 leaves 中国 only); a phrase that
// lies inside one already found is skipped. Sorted longest first (by bytes,
// a Chinese character two). Every match is kept, however long the text.
QStringList ExtractPhrases(const QStringList& phrases, const QString& text);

// For each line of at least four bytes (two Chinese characters), the first
// two sentences of `pool` that contain it, in order. Empty when no line is
// long enough.
QStringList PickSentences(const QStringList& lines, const QStringList& pool);

// The length of a text in bytes as a two-byte Chinese encoding counts it.
int ByteLength(const QString& text);

} // namespace lumo
