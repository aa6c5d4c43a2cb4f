#pragma once
// The tables the character half reads, made from the open sources and our
// own lists, for the commonly used characters. Everything is ordered (list
// order, then frequency, then text), so the same sources give the same
// tables byte for byte.

#include "hanzi/hanzi_lists.h"
#include "hanzi/hanzi_sources.h"
#include "hanzi/unsuitable_words.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace lumo {

class KeywordStore;

struct CharacterSources {
    QHash<QString, UnihanCharacter> unihan;
    QStringList characters;               // the characters the tables are for, in list order
    QHash<QString, int> strokeCounts;     // from the stroke data
    QHash<QString, int> partStrokeCounts; // the stroke data's count of every other character and component it has
    QHash<QString, std::vector<std::vector<QPointF>>> medians; // the pen's way through each stroke
    QHash<QString, QString> radicalParts; // character → the component its radical strokes draw, when known
    StrokeKinds strokeKinds;
    QHash<QString, Decomposition> decompositions;
    std::vector<std::pair<QString, QString>> synonymPairs; // segment's
    QHash<QString, WordInfo> words;       // @pinyin-pro/data
    QSet<QString> dictionaryWords;        // CC-CEDICT headwords: a word must be one to be used
    HanziLists lists;
    QStringList sentences;                // Chinese sentences of our texts
    std::function<bool(const QString&)> drawable; // whether a component can be drawn (the font has it)
};

using Pair = std::pair<QString, QString>;

struct PronunciationRow {
    QString key;    // "明(ming2)", "银行(yin2 hang2)"
    QString text;   // "明", "银行"
    int length = 0; // characters
    QString pinyin; // "ming2", "yin2 hang2"
    int rank = 0;   // 0 for characters, else the phrase's place by frequency
};

struct CharacterTables {
    std::vector<QStringList> characterRows;   // character, readings, strokes, components, synonyms, antonyms
    std::vector<Pair> wordPinyin;             // two-character words, "yin2 hang2"
    QStringList punctuation;
    std::vector<std::pair<QString, QStringList>> strokeNames; // character → 横 竖 …
    std::vector<Pair> exampleWords;           // character, two-character word (one per reading)
    QStringList phrases;                      // the question words of the test papers
    std::vector<Pair> confusablePinyin;       // "zhi1" → "zi1,chi1"
    std::vector<Pair> lookAlikes;             // "未" → "末"
    std::vector<Pair> soundAlikes;            // "ming2" → "明,名,鸣"
    std::vector<Pair> components;             // "明" → "日,月"
    std::vector<Saying> sayings;              // idioms, then two-part sayings (halves joined by "，")
    std::vector<std::array<QString, 3>> componentTriples; // "明", "日,月", "[日][月]"
    std::vector<Pair> related;                // "青" → "青,清,情,请,晴"
    std::vector<Pair> information;            // "明" → "读音：míng" (several rows a character)
    QStringList extractionPhrases;            // longest first
    QStringList sentencePool;
    std::vector<std::array<QString, 3>> wordRelations; // word, synonyms, antonyms
    std::vector<PronunciationRow> pronunciations;
    QStringList componentKeys; // every component the tables name, for the component pictures
    // Components that are no character the font draws ("飞2": the second
    // component of 飞): the character's strokes (0-based) that stand in.
    QHash<QString, std::pair<QString, QList<int>>> standIns;
    QStringList syllables;     // every numbered syllable with a tone, for the pinyin pictures
    std::vector<FilteredSource> filtered; // what the unsuitable words took out of each source
};

// Readings of a character in numbered form, commonest use first.
QStringList OrderedReadings(const QString& character, const CharacterSources& sources,
                            const QHash<QString, QHash<QString, double>>& usage);

// How often each character is read each way in the word list.
QHash<QString, QHash<QString, double>> ReadingUsage(const CharacterSources& sources);

struct ComponentSplit {
    QStringList parts; // 2 to 5 keys, or none
    // A part that is no character to draw stands in as the character and
    // its place ("飞2"), drawn from these strokes of the character (0-based).
    QHash<QString, QList<int>> standIns;
    bool operator==(const ComponentSplit&) const = default;
};

// The components a pupil recognises: the split of cjk-decomp with repeated
// parts repeated (林 木 木, 品 口 口 口); a part that is neither a common
// character, a named radical nor a single stroke is split further, else
// kept whole when the font draws it as a character (龵 of 看), else its
// strokes stand in. A character that splits into fewer than two parts (人,
// 口) is its strokes when it has two to five. Empty when nothing fits in
// five parts.
ComponentSplit SplitIntoComponents(const QString& character, const CharacterSources& sources);
QStringList ChildComponents(const QString& character, const CharacterSources& sources);

// The stroke names of a character, one per stroke: the letters of
// cnchar-order named. A letter of two kinds is told apart by the stroke's
// shape (横撇 has a long tail after its corner, 横钩 a short hook) or by the
// part it is written in (卧钩 in 心, 横折折折钩 in 乃).
QStringList StrokeNames(const QString& character, const CharacterSources& sources);

// Syllables that sound like `syllable` (numbered): each confusable initial or
// final swapped, then the other tones; only real syllables (`known`).
QStringList ConfusableSyllables(const QString& syllable, const std::vector<Pair>& rules, const QSet<QString>& known);

// The tables, made from the sources without the unsuitable words of
// `sources.lists` (RemoveUnsuitable), so no pupil-facing pool holds one.
CharacterTables BuildCharacterTables(const CharacterSources& sources);

// A store written beside its place ("….building") and moved there when
// complete, so a build that stops half-way leaves the old store: the table
// made by `createSql`, then `rows` (given the open store and `insertSql`)
// inside one transaction, in pages of `pageSize` bytes (SQLite's 4096 when
// 0). False with `error` when it cannot be written.
bool WriteStoreWhole(const QString& path, const QString& createSql, const QString& insertSql,
                     const std::function<bool(KeywordStore&, const QString&)>& rows, QString* error, int pageSize = 0);

// Writes the text tables into `commonFolder` ("AppData/Common") and the
// sound-alike store; false with `error` when a file cannot be written.
bool WriteCharacterTables(const CharacterTables& tables, const QString& commonFolder, QString* error);

} // namespace lumo
