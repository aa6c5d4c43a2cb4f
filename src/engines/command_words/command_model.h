#pragma once
// What the recogniser listens with for a phrase list: a JSGF grammar in
// which every phrase is one word ("cmd0", "cmd1" …, pronounced as the
// phrase's words one after another) and, as the other choice, any run of
// phonemes, so that speech matching no phrase is heard as such instead of
// as the nearest phrase. And the reading of what it prints.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lumo {

class PronunciationDictionary;

// How much likelier a phrase is than the same stretch of free phonemes.
// Not yet tuned against spoken phrases.
inline constexpr double kOtherSpeechWeight = 0.001;

struct CommandModel {
    QStringList phrases;  // in list order; word "cmd<i>" is phrases[i]
    QStringList unheard;  // phrases with a word the dictionary lacks: left out
    QByteArray jsgf;      // lines ending with CR LF
    QByteArray dictionary;
    bool empty() const { return phrases.size() == unheard.size(); }
};

CommandModel BuildCommandModel(const QStringList& phrases, const PronunciationDictionary& dictionary);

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
