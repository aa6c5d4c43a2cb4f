#pragma once
// The one filter between the sources and every pupil-facing pool of the
// character tables: a word, sentence, saying or word pair that holds a word
// of our list of words unsuitable for children is left out of the sources
// the tables are made from (content/hanzi/unsuitable-words.txt: swearing,
// sex, political struggle, violence, drugs and gambling). So no pool holds
// one, and a character whose first word is left out takes its next one.

#include <QString>
#include <QStringList>
#include <vector>

namespace lumo {

struct CharacterSources;

class UnsuitableWords {
public:
    explicit UnsuitableWords(const QStringList& words);
    // Whether `text` holds one of the words.
    bool in(const QString& text) const;

private:
    QStringList words_;
};

// How many entries were left out of one source.
struct FilteredSource {
    QString source; // "words", "sentences", …
    int removed = 0;
};

// Leaves out of `sources` the words (of two characters or more), our texts'
// sentences, the idioms and sayings, and the synonym and antonym pairs that
// hold an unsuitable word; the count of each source.
std::vector<FilteredSource> RemoveUnsuitable(CharacterSources& sources, const UnsuitableWords& words);

} // namespace lumo
