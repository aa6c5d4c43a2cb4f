#pragma once
// "导入汉字": the common characters of a typed or pasted text, each once,
// at most 30, for the 汉字 box of "汉字学习".

#include <QSet>
#include <QString>

namespace lumo {

constexpr int kMaxImportedCharacters = 30;

struct CharacterImport {
    QString characters; // empty when the text has none
    QString message;    // what the pupil is told
};

CharacterImport ImportCharacters(const QSet<QString>& known, const QString& text);

} // namespace lumo
