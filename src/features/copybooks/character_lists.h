#pragma once
// The characters of a copybook: a text split into entries (a character, a
// punctuation mark, "#" for a line break, "&" for a space, or a run of other
// letters) with the pinyin of each, the list box's "学(xue2)" lines, and the
// blanks the chosen words make.

#include "core/notice_sink.h"
#include "stores/character_data.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace lumo {

// The tables the split reads, made once from the character data.
struct CopybookTables {
    QStringList characters;               // column 0 of the character table, in its order
    QSet<QString> known;                  // the same, for look-ups
    QHash<QString, QString> readings;     // character → readings, "," between readings
    PairList wordPinyin;                  // two-character words → "yin2 hang2"
    QStringList punctuation;
    QStringList strokeLines;              // line pairs (StrokeCount)
    PairList exampleWords;                // character → two-character word

    static CopybookTables from(const CharacterData& data);
};

// Two parallel lists read together by index.
struct CopybookLists {
    QStringList characters; // entries; "#" a line break, "&" a space
    QStringList pinyins;    // tone numbers ("zi4"); "#" and "&" themselves
};

inline const QString kBlankMarker = QStringLiteral("鄹");
inline const QString kCountsDifferNotice = QStringLiteral("汉字和拼音个数不相等！");
inline const QString kUnresolvedReadingNotice = QStringLiteral("请确定多音字的读音！");

// True when nothing is left of `entry` once every known character is taken
// out (an empty entry counts).
bool IsKnownCharacter(const CopybookTables& tables, const QString& entry);
// The entry, full-width spaces made spaces and trimmed, is a punctuation mark.
bool IsPunctuation(const CopybookTables& tables, const QString& entry);

CopybookLists SplitCharactersAndPinyin(const CopybookTables& tables, const QString& text);

// The list box built from the current text: "学(xue2)\n" lines. `error` gets
// the notice when there is no text or the two lists differ in length.
QString BuildCharacterListText(const CopybookTables& tables, const QString& text, QString* error);
// The lists of the list box's lines ("长(chang2,zhang3)" → 长, chang2).
CopybookLists ReadCharacterListText(const QString& listText);
// Whether the list box holds "," after its first character: a polyphonic
// character whose readings ("长(chang2,zhang3)") the pupil has not narrowed
// to the one meant.
bool HasUnresolvedReading(const QString& listText);

// The chosen-words box's words (lines without line feeds, tabs and carriage
// returns, longer than one character).
QStringList ChosenWords(const QString& boxText);
// One entry per known character of the text: the marker where the character
// belongs to a chosen word, else the character; empty when no words are chosen.
QStringList MarkChosenWords(const CopybookTables& tables, const QString& text, const QStringList& chosenWords);
// The n-th known character (from 0) is to be left blank: no marks at all,
// n beyond them, or a marker there.
bool IsBlankPosition(const QStringList& blankMarks, int n);

} // namespace lumo
