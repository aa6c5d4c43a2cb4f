/*
 * Gathers what the character tables and the sound-alike store hold about one character into a
 * single record. The table row is found first, since without it nothing else is filled in and its
 * readings drive the sound-alike look-ups.
 */
#include "stores/character_relations.h"

#include "stores/character_data.h"

namespace lumo {

namespace {
// Blank items are dropped, so "日, ,月" gives 日 and 月.
QStringList items(const QString& list)
{
    QStringList out;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!item.trimmed().isEmpty())
            out.append(item.trimmed());
    return out;
}
} // namespace

CharacterRelations RelationsOf(const CharacterData& data, const QString& soundAlikeStore, const QString& character,
                               int maxSoundAlikes)
{
    CharacterRelations r;
    r.character = character;
    const QStringList* row = data.rowOf(character);
    if (!row)
        return r;
    r.readings = items(row->value(1));
    // The table's column names a part that is no character by its strokes.
    r.components = items(row->value(3));
    if (r.components.isEmpty())
        r.components = items(data.components.valueOf(character));
    r.lookAlikes = items(data.lookAlikes.valueOf(character));
    r.lookAlikes.removeAll(character);
    for (const QString& reading : r.readings) {
        QStringList others = items(SoundAlikeCharacters(soundAlikeStore, reading));
        // The character itself goes before the cut, or it would use up one of the maxSoundAlikes
        // places.
        others.removeAll(character);
        r.soundAlikes.emplace_back(reading, others.mid(0, maxSoundAlikes));
    }
    r.synonyms = items(row->value(4));
    r.antonyms = items(row->value(5));
    return r;
}

} // namespace lumo
