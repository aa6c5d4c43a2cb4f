#pragma once
// The tables a test paper is made from, read once from the character data:
// readings, synonyms and antonyms of each character, the words with their
// pinyin, the question words, confusable syllables, look-alike and
// sound-alike characters, components, sayings and the key-point sentences.

#include "stores/character_data.h"
#include "stores/keyword_store.h"

#include <QHash>
#include <QStringList>
#include <functional>

namespace lumo {

class AppPaths;

struct TestTables {
    QStringList characters;                  // the character table's characters, in its order
    QHash<QString, QStringList> readings;    // character → readings ("xing2", "hang2")
    QHash<QString, QString> synonyms;        // character → synonyms separated by ","
    QHash<QString, QString> antonyms;        // character → antonyms separated by ","
    PairList wordPinyin;                     // two-character words → "yin2 hang2"
    QStringList phrases;                     // the question words
    PairList confusablePinyin;               // syllable → confusable syllables (",")
    PairList lookAlikes;                     // character → look-alike characters (",")
    PairList components;                     // character → components (",")
    PairList sayings;                        // saying → explanation; two-part sayings hold "，"
    QStringList keyPointSentences;           // sentences a four-character saying may fill
    QHash<QString, QStringList> englishOf;   // a Chinese word → the glossary's English words for it
    // Characters of one reading ("ming2" → "名,明,鸣"); empty for none.
    std::function<QString(const QString&)> soundAlikes;

    static TestTables from(const CharacterData& data);
    // The English words of the glossary by the Chinese words of their
    // entries ("student" under "学生" for "n. 学生"; an item's bracketed part
    // left out: "一（个）" is "一").
    static QHash<QString, QStringList> EnglishByChinese(const WordPhraseList& glossary);
    // The same, with the sound-alike store and the glossary of the program folder.
    static TestTables load(const AppPaths& paths);
    static TestTables load(const AppPaths& paths, const CharacterData& data);
};

} // namespace lumo
