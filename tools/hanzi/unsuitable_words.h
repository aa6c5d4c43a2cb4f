#pragma once
// The one filter every pupil-facing pool of the character tables goes
// through: an entry (a word, a phrase, a sentence, a saying) that holds a
// word of our list of words unsuitable for children is left out
// (content/hanzi/unsuitable-words.txt: swearing, sex, political struggle,
// violence, drugs and gambling).

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace lumo {

struct CharacterTables;

class UnsuitableWords {
public:
    explicit UnsuitableWords(const QStringList& words);
    // Whether `text` holds one of the words.
    bool in(const QString& text) const;

private:
    QStringList words_;
};

// How many entries were left out of one pool.
struct FilteredPool {
    QString pool; // the file or store it becomes ("HanZiCiZu.txt")
    int removed = 0;
};

// Leaves out of every pool of `tables` each entry that holds an unsuitable
// word (a word list inside an entry loses the word: the synonyms of a
// relation, the example words the game tells); returns the count of each pool.
std::vector<FilteredPool> RemoveUnsuitable(CharacterTables& tables, const UnsuitableWords& words);

} // namespace lumo
