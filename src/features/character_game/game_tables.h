#pragma once
// The three tables of the character-assembly game (汉字拼装) and the
// questions the game asks of them:
// - component triples: a character, its components separated by "," or
//   "，" ("日,月"), and a second list of as many bracketed items
//   ("[日][月]");
// - related characters: pairs of a key and comma-separated characters
//   ("青" → "青,清,情");
// - character information: pairs of a character and one text about it,
//   several pairs a character.
// A character is looked up in its first row; comparisons are exact.

#include <QString>
#include <QStringList>

namespace lumo {

struct CharacterData;

struct GameTables {
    QStringList triples;     // character, components, bracketed list, …
    QStringList related;     // key, characters, …
    QStringList information; // character, text, …

    static GameTables from(const CharacterData& data);

    // The components of `c`: its component entry split at the commas,
    // trimmed, empty items dropped; empty when `c` has no row.
    QStringList componentsOf(const QString& c) const;
    // The bracketed list of `c` split at "[" and "]" the same way.
    QStringList secondListOf(const QString& c) const;
    // Whether both lists of `c` have as many items (a character not in the
    // table has two empty lists). Only such characters take cells.
    bool listsAgree(const QString& c) const;
    // The cells `c` takes on a page: its component count when its lists
    // agree, else 0.
    int cellsOf(const QString& c) const;
    // Whether `c` has a row whose component entry holds a comma after its
    // first character: the characters the game can use.
    bool hasComponents(const QString& c) const;
    // The character whose component entry is `joinedComponents`
    // ("日,月,"): both sides are compared as their items, trimmed, in order,
    // so "日,月" and "日，月," name the same entry. Empty when none.
    QString characterOf(const QString& joinedComponents) const;
    // The texts of every information pair of `c` joined by "#".
    QString informationOf(const QString& c) const;
    // The characters of the first related pair whose value contains `c`,
    // split at the commas, trimmed, each once.
    QStringList relatedTo(const QString& c) const;

    // The component entry of the first row of `c`, or null when none.
    const QString* componentEntryOf(const QString& c) const;
};

// `text` split at "," and "，", items trimmed, empty ones dropped.
QStringList SplitComponents(const QString& text);

} // namespace lumo
