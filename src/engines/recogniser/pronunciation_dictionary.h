#pragma once
// The pronouncing dictionary shipped with the recogniser ("word.dict": a
// word, a blank, its phonemes). Read once, at the first look-up, into a hash
// of the first entry of every word; alternative entries ("word(2)") are never
// used. Safe to use from the model builder and the user-interface thread.

#include <QHash>
#include <QString>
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
