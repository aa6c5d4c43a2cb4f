#pragma once
// The pronouncing dictionary shipped with the recogniser ("word.dict": a
// word, a blank, its phonemes). Read once, at the first look-up, into a hash
// of every entry; a word's alternative entries are "word(2)", "word(3)" ….
// Safe to use from the model builder and the user-interface thread.

#include <QHash>
#include <QString>
#include <QStringList>
#include <mutex>

namespace lumo {

class PronunciationDictionary {
public:
    explicit PronunciationDictionary(QString path) : path_(std::move(path)) {}
    PronunciationDictionary(const PronunciationDictionary&) = delete;
    PronunciationDictionary& operator=(const PronunciationDictionary&) = delete;

    // The phonemes of a word as the file writes them ("HH AW"), or an empty
    // text. The word is trimmed and matched in lower case. A missing file
    // gives empty pronunciations for the life of the program.
    QString lookup(const QString& word) const;
    // The word's other pronunciations, in the file's order ("AE L IH S" for
    // "alice(2)"); none for a word with one.
    QStringList otherPronunciations(const QString& word) const;
    // Reads the file now if it has not been read (e.g. on a worker at start).
    void load() const;
    // Words held; loads the file.
    qsizetype size() const;

private:
    QString path_;
    mutable std::once_flag loaded_;
    mutable QHash<QString, QString> entries_;
};

} // namespace lumo
