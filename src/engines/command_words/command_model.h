#pragma once
// What the recogniser listens with for a phrase list: a finite-state grammar
// with two ways from start to end. One is a single word per phrase ("cmd0",
// "cmd1" …, pronounced as the phrase's words one after another); the other
// is any run of other speech ("oth0", "oth1" …: common English words for
// English phrases, every pinyin syllable for Chinese ones), so that speech
// matching no phrase is heard as such instead of as the nearest phrase. And
// the reading of what the recogniser prints.

#include "engines/command_words/pinyin_phonemes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumo {

class PronunciationDictionary;

// How much less likely other speech is than a phrase, as the probability of
// taking the other path at the start. Measured with espeak-ng recordings of
// ten phrases in two English voices and ten sentences outside the list:
// 1e-4 misses two phrases, 1e-5 hears all twenty and takes two of the ten
// sentences for a phrase ("See you later" as "See you tomorrow"), 1e-6
// takes four. With ten Chinese words in espeak-ng's Mandarin voice at the
// microphone, 1e-5 hears eight and takes none or one of five sentences for
// a word; 1e-7 hears eight or nine but takes two or three.
inline constexpr double kOtherSpeechEntry = 1e-5;
// After each word of other speech, the chance that more follows.
inline constexpr double kOtherSpeechGoesOn = 0.5;

struct CommandSources {
    const PronunciationDictionary& dictionary; // English words
    QStringList otherWords;                     // English speech that is no phrase, commonest first
    PinyinTable readings;                       // Chinese characters
};

struct CommandModel {
    QStringList phrases;  // in list order; word "cmd<i>" is phrases[i]
    QStringList unheard;  // phrases with a word or character without a pronunciation: left out
    QByteArray fsg;       // the grammar, lines ending with CR LF
    QByteArray dictionary;
    bool empty() const { return phrases.size() == unheard.size(); }
};

CommandModel BuildCommandModel(const QStringList& phrases, const CommandSources& sources);

// The phonemes of a phrase: English words from the dictionary, Chinese
// characters by their reading; empty when any part has no pronunciation.
QString PhrasePhonemes(const QString& phrase, const CommandSources& sources);

struct CommandResult {
    enum Kind {
        Nothing,  // a line that is no result
        Phrase,   // `phrase` was said
        Other,    // speech that is none of the phrases
    };
    Kind kind = Nothing;
    QString phrase;
};

// One line the recogniser printed: its result line (the words it heard,
// separated by blanks) or any of its log lines.
CommandResult ReadCommandResult(const CommandModel& model, const QString& line);

} // namespace lumo
