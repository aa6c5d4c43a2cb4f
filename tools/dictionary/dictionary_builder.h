#pragma once
// The offline English–Chinese dictionary: CC-CEDICT turned round (the
// Chinese words whose English glosses are a word become that word's
// equivalents), pronunciations from the pronouncing dictionary as IPA,
// definitions and examples from WordNet. Deterministic: the same sources
// give the same rows in the same order.

#include "english_sources.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "core/pinyin.h"

namespace lumo {

// "B AH0 N AE1 N AH0" → "bəˈnænə": unstressed AH and ER as schwas, primary
// and secondary stress marked before the stressed syllable in words of two
// syllables or more. Phonemes without stress digits (the recogniser's
// dictionary) give no marks: "TH AH N D ER" → "θʌndɝ".
QString ArpabetToIpa(const QString& phonemes);

// The English headwords a gloss stands for: "to try" → "try"; "apple
// (fruit)" → "apple"; "clap of thunder" → "clap of thunder" (up to three
// words); nothing for cross-references, surnames, classifiers and the like.
QStringList HeadwordsOfGloss(const QString& gloss);

struct DictionaryRow {
    QString keyword; // as stored: "'" as "*"
    QString detail;  // as stored: line breaks as backslash-n, "'" as "*"
};

struct DictionaryInput {
    std::vector<CedictEntry> cedict;
    WordNet wordNet;
    QHash<QString, QString> pronunciations;
    QHash<QString, double> frequencies; // of Chinese words: the commonest equivalents come first
    QStringList textWords; // words of the shipped texts, as written: each gets an entry if it can
    // Chinese word → its pinyin, marked syllables separated by blanks
    // ("善良" → "shàn liáng"): the reading of a word as a whole.
    QHash<QString, QString> chinesePinyin;
    // Our own glossary (word or phrase → meaning, "adj. 善良的；n. 种类"): the
    // school meanings, shown first; CC-CEDICT's equivalents follow it as
    // further meanings. It also gives the Chinese of a word the other
    // sources give none for ("nor", "whom", the texts' names).
    QHash<QString, QString> glossary;
    // The commonest words of spoken English (lower case): each is to find an
    // entry that starts with its school meaning.
    QStringList commonWords;
};

struct DictionaryCounts {
    int headwords = 0;   // words with Chinese equivalents
    int forms = 0;       // inflected forms that lead to their headword
    int textWords = 0;   // words of the shipped texts
    QStringList missing; // words of the shipped texts without an entry
    int commonWords = 0;             // of DictionaryInput::commonWords,
    int schoolMeaningFirst = 0;      // those whose entry starts with the glossary's meaning
    QStringList withoutSchoolMeaning; // the others
};

// The line under "更多释义" that CC-CEDICT's equivalents follow when the
// glossary gave the school meaning first.
inline constexpr const char* kFurtherMeanings = "更多释义";

std::vector<DictionaryRow> BuildDictionaryRows(const DictionaryInput& input, DictionaryCounts* counts = nullptr);

struct Content;
// The words of the English lines of the shipped lessons and dialogues, as
// written ("Alice", "don't"), each once, in order.
QStringList TextWordsOf(const Content& content);

// Writes the rows as table oxford7 of the store at `path` (replaced only
// when its bytes change).
bool WriteDictionaryStore(const QString& path, const std::vector<DictionaryRow>& rows, QString* error);

} // namespace lumo
