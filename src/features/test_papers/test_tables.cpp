/*
 * Builds the lookup tables for a test paper out of the character data. Both load overloads go
 * through from, and then add the sound-alike lookup; tables made by from alone have an empty
 * soundAlikes, which throws when called.
 */
#include "features/test_papers/test_tables.h"

#include "core/app_paths.h"

namespace lumo {

TestTables TestTables::from(const CharacterData& data)
{
    TestTables t;
    for (const QStringList& row : data.characterTable) {
        // A column missing from a short row reads as an empty string. The first row of a character
        // counts; a later duplicate is skipped whole.
        const QString c = row.value(0).trimmed();
        if (c.isEmpty() || t.readings.contains(c))
            continue;
        t.characters.append(c);
        QStringList readings;
        // " xing2,,hang2,xing2" gives "xing2" and "hang2", in that order.
        for (const QString& r : row.value(1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString reading = r.trimmed();
            if (!reading.isEmpty() && !readings.contains(reading))
                readings.append(reading);
        }
        t.readings.insert(c, readings);
        t.synonyms.insert(c, row.value(4));
        t.antonyms.insert(c, row.value(5));
    }
    t.wordPinyin = data.wordPinyin;
    t.phrases = data.phrases;
    t.confusablePinyin = data.confusablePinyin;
    t.lookAlikes = data.lookAlikes;
    t.components = data.components;
    t.sayings = data.sayings;
    t.keyPointSentences = data.sentencePool;
    return t;
}

TestTables TestTables::load(const AppPaths& paths)
{
    return load(paths, LoadCharacterData(paths));
}

TestTables TestTables::load(const AppPaths& paths, const CharacterData& data)
{
    TestTables t = from(data);
    const QString store = paths.at(PathId::SamePronoHanZiStore);
    // The path is captured by value, so the function does not depend on paths staying alive.
    t.soundAlikes = [store](const QString& reading) { return SoundAlikeCharacters(store, reading); };
    return t;
}

} // namespace lumo
