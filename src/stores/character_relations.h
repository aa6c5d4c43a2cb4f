#pragma once
// What the character data relates to one character: its readings, the
// components it is written with, the characters that look or sound like it,
// and its synonyms and antonyms.

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace lumo {

struct CharacterData;

struct CharacterRelations {
    QString character;
    QStringList readings;      // numbered: "ming2"
    QStringList components;
    QStringList lookAlikes;
    // For each reading, the other characters read the same.
    std::vector<std::pair<QString, QStringList>> soundAlikes;
    QStringList synonyms;
    QStringList antonyms;

    bool known() const { return !readings.isEmpty(); }
};

// The relations of `character`; only the character itself when it is not
// one of the common characters. The sound-alikes come from the store at
// `soundAlikeStore`, at most `maxSoundAlikes` a reading.
CharacterRelations RelationsOf(const CharacterData& data, const QString& soundAlikeStore, const QString& character,
                               int maxSoundAlikes = 12);

} // namespace lumo
