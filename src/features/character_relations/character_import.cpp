/*
 * Turns a text into the characters to import and the message for the pupil, without touching any
 * state.
 */
#include "features/character_relations/character_import.h"

#include "stores/character_data.h"

namespace lumo {

CharacterImport ImportCharacters(const QSet<QString>& known, const QString& text)
{
    // One more than the limit is asked for, so that 31 found tells "too many" from exactly 30; the
    // extra one is cut off below.
    const QStringList all = CharactersOfText(text, known, kMaxImportedCharacters + 1);
    CharacterImport out;
    if (all.isEmpty()) {
        out.message = QStringLiteral("没有可以导入的常用汉字！");
        return out;
    }
    out.characters = all.mid(0, kMaxImportedCharacters).join(QString());
    const QString next = QStringLiteral("点击“汉字学习”里的“学习汉字”或“汉字拼装”就可以学习它们。");
    if (all.size() > kMaxImportedCharacters)
        out.message = QStringLiteral("一次最多导入%1个汉字，已导入前%1个：%2。").arg(kMaxImportedCharacters).arg(out.characters) + next;
    else
        out.message = QStringLiteral("已导入%1个汉字：%2。").arg(all.size()).arg(out.characters) + next;
    return out;
}

} // namespace lumo
