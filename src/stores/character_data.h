#pragma once
// The character tables of AppData/Common, loaded into the lists the
// character half reads: rows of six (CharacterTable), parallel word and
// pinyin lists, line pairs (StrokeTable), pairs, and the game's flat lists.
// The files are UTF-8 text, one row a line, fields separated by tabs.

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace lumo {

class AppPaths;

// Two parallel lists read together by index.
struct PairList {
    QStringList keys;
    QStringList values;

    int size() const { return int(keys.size()); }
    bool isEmpty() const { return keys.isEmpty(); }
    // The value of the first pair with `key`, or empty.
    QString valueOf(const QString& key) const;
    // The values of every pair with `key`, in order.
    QStringList valuesOf(const QString& key) const;
};

struct CharacterData {
    // character, readings (","), stroke count, components (","), synonyms (","), antonyms (",")
    std::vector<QStringList> characterTable;
    QSet<QString> commonCharacters; // column 0 of the character table, for look-ups
    PairList wordPinyin;          // two-character words, "yin2 hang2"
    QStringList punctuation;
    QStringList strokeLines;      // line pairs: a character, then its stroke names separated by spaces
    PairList exampleWords;        // character → two-character word, one a reading
    QStringList phrases;          // question words
    PairList confusablePinyin;    // syllable → confusable syllables (",")
    PairList lookAlikes;          // character → look-alike characters (",")
    PairList components;          // character → components (",")
    PairList sayings;             // saying → explanation; two-part sayings hold "，"
    QStringList gameComponents;   // flat triples: character, "日,月", "[日][月]"
    QStringList relatedCharacters;  // flat pairs: key, "青,清,情"
    QStringList characterInformation; // flat pairs: character, text
    QStringList extractionPhrases;
    QStringList sentencePool;
    std::vector<QStringList> wordRelations; // word, synonyms (","), antonyms (",")

    QStringList damaged;          // files present but not readable as text

    bool isEmpty() const { return characterTable.empty(); }
    // The row of `character` in the character table, or nullptr.
    const QStringList* rowOf(const QString& character) const;
};

// What the pupil is told about damaged table files; empty when none.
QString DamagedDataNotice(const QStringList& files);

// Reads every table; a missing file leaves its list empty, and so does a
// damaged one (not UTF-8 text), which is named in `damaged`. Reading takes
// a few hundred milliseconds: call it on a worker or on first use.
CharacterData LoadCharacterData(const AppPaths& paths);

// The number of strokes of `character` in line pairs as `strokeLines` holds
// them: the line after the first line equal to the character at an even
// position, runs of spaces collapsed, its non-empty items counted; 0 when
// the character is not listed.
int StrokeCount(const QStringList& strokeLines, const QString& character);

// The characters of `text` that are in `known`, each once, in the order
// they first come; at most `limit` of them (-1: all).
QStringList CharactersOfText(const QString& text, const QSet<QString>& known, int limit = -1);

// The characters read `reading` ("ming2") from the sound-alike store,
// separated by ","; empty when none or the store is missing.
QString SoundAlikeCharacters(const QString& storePath, const QString& reading);

} // namespace lumo
