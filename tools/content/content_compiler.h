#pragma once
// The lessons, dialogues, key points and glossary we ship are plain text
// files under content/; this turns them into the text stores and checks the
// rules every shipped text must keep.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace lumo {

struct ContentText {
    QString key;       // "Book+Unit+Lesson" or "Category+Title"
    QString file;      // source file, for messages
    QStringList lines; // as written, English lines each followed by their translation
};

struct ContentKeyPoint {
    QString title;
    QString text;
};

struct ContentIssue {
    QString file;
    int line = 0; // 1-based; 0 for the whole file
    QString message;
};

struct Content {
    std::vector<ContentText> lessons;
    std::vector<ContentText> dialogues;
    std::vector<ContentKeyPoint> keyPoints;
    std::vector<std::pair<QString, QString>> glossary; // word or phrase, meaning
    std::vector<ContentIssue> issues;                  // found while reading
};

// Reads content/ (folders and files named "NN name", the number giving the order).
Content readContent(const QString& contentFolder);

// Words of an English line as the recogniser looks them up: lower case,
// apostrophes inside words kept, the speaker before a colon dropped.
QStringList englishWords(const QString& line);

// The pronouncing dictionary's words (the first field of each line, without
// the "(2)" of alternatives).
QSet<QString> readDictionaryWords(const QString& dictionaryPath);

// Every rule a shipped text must keep: translations under every English line,
// no line over 100 bytes, unique keys, every word pronounceable.
std::vector<ContentIssue> checkContent(const Content& content, const QSet<QString>& dictionary);

struct StoreCounts {
    int lessons = 0;
    int dialogues = 0;
    int sentences = 0;
    int nextSentences = 0;
    int keyPoints = 0;
    int glossary = 0;
};

// Writes the stores into the program folder. A store whose content did not
// change is left untouched, so the same content gives the same bytes; the
// key-point store in the pupil's folder is only filled when it is new or empty.
bool writeContentStores(const Content& content, const QString& programFolder, StoreCounts* counts = nullptr,
                        QString* error = nullptr);

// Builds a store in a scratch file (created by `createSql`, filled row by
// row with `insertSql`) and replaces `path` only when the bytes differ.
bool WriteStoreFile(const QString& path, const QString& createSql, const QString& insertSql,
                    const std::vector<QVariantList>& rows, QString* error);

} // namespace lumo
