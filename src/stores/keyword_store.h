#pragma once
// Keyword stores: SQLite files with one table `tablename` keyed by the text
// column `strkeyword`. Every free function opens the file, works and closes
// it before returning; values always go in as bound parameters.

#include "core/app_paths.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace lumo {

// Result rows of a query: every cell as trimmed text, NULL as empty.
struct StoreTable {
    QStringList columns;
    std::vector<QStringList> rows;
};

// One open connection, closed by the destructor.
class KeywordStore {
public:
    KeywordStore() = default;
    ~KeywordStore();
    KeywordStore(const KeywordStore&) = delete;
    KeywordStore& operator=(const KeywordStore&) = delete;

    // Opens read-write; with `create` a missing file is created. Returns the
    // SQLite result code, 0 when open.
    int open(const QString& path, bool create);
    bool isOpen() const { return db_ != nullptr; }
    int lastResult() const { return lastResult_; }

    // Runs one statement with `binds` in order (QString binds as text,
    // QByteArray as blob, integers as integers, null QVariant as NULL).
    // Returns nullopt when it cannot be prepared or fails while stepping.
    std::optional<StoreTable> query(const QString& sql, const QVariantList& binds = {});
    // Runs one statement without results; returns the SQLite result code
    // (0 on success).
    int exec(const QString& sql, const QVariantList& binds = {});
    // Raw bytes of column `column` of every row the statement returns.
    std::optional<std::vector<QByteArray>> queryBlobs(const QString& sql, const QVariantList& binds, int column);
    // Column `column` of every row of `key` (trimmed), with the lookup
    // prepared once for all the keys read through this connection. Nullopt
    // when the key is blank, its quoted query would be longer than
    // `utf8Limit` bytes (terminator included), or the store cannot be read.
    std::optional<std::vector<QByteArray>> keyBlobs(const QString& key, int column, int utf8Limit);

    // Runs `work` inside one transaction; commits when it returns true,
    // otherwise rolls back. Returns whether it was committed.
    template <typename Work>
    bool transaction(Work&& work)
    {
        if (exec(QStringLiteral("BEGIN IMMEDIATE")) != 0)
            return false;
        // lastResult() keeps the code of what failed, not of the rollback.
        if (!work()) {
            const int failed = lastResult_;
            exec(QStringLiteral("ROLLBACK"));
            lastResult_ = failed;
            return false;
        }
        if (exec(QStringLiteral("COMMIT")) != 0) {
            const int failed = lastResult_;
            exec(QStringLiteral("ROLLBACK"));
            lastResult_ = failed;
            return false;
        }
        return true;
    }

    void close();

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* keyLookup_ = nullptr; // the statement of keyBlobs(), finalised by close()
    int lastResult_ = 0;
};

// The pupil's words for why a store could not be read or written (an SQLite
// result code): disk full, read-only, damaged, …
QString storeFailureReason(int sqliteResult);

// Whether the store at `path` can be read: empty when it can, otherwise the
// reason ("找不到文件", "文件已损坏" …). The file is never changed.
QString checkKeywordStore(const QString& path);

// Convenience for "open, run one query, close": nullopt when the store cannot
// be opened or the query fails.
std::optional<StoreTable> QueryStore(const QString& path, bool create, const QString& sql,
                                     const QVariantList& binds = {});

// The row of `key` in a store, all columns ("select * ... where strkeyword = ?").
// Empty when not found, blank key, missing or broken store.
std::optional<QStringList> LookupKeyRow(const QString& storePath, const QString& key);

// ---- blob readers: each returns whether at least one file was written ----

// Pronunciation of a character or phrase. Rows are written to
// "<temp MP3 folder>/<n>.mp3" with n a counter modulo 10; the current
// pronunciation entry of `paths` becomes the last file written.
bool ExtractPronunciation(AppPaths& paths, int& counter, const QString& key);
// Stroke animation into the HanZi.gif entry.
bool ExtractStrokeAnimation(const AppPaths& paths, const QString& key);
// Picture of `kind` (1, 2, 6, 11, 12, 100, 101, 102, 200, 201, 1000) into
// `outputFile`; an existing output file is deleted first. Any other kind is
// not found without opening a file. Opens the store for this one picture: a
// document of many pictures reads them through one PictureStores.
bool ExtractPicture(const AppPaths& paths, const QString& key, const QString& outputFile, int kind);
// The picture store of a kind; nullopt for a kind that has none.
std::optional<PathId> PictureStoreOfKind(int kind);
// Stroke-order picture into `outputFile`.
bool ExtractStrokePicture(const AppPaths& paths, const QString& key, const QString& outputFile);

// The generic reader behind the ones above: rows of `key` in `storePath`,
// column `column` written to `outputFile` (each row overwrites it).
// `utf8Limit` is the size the query text may have, terminator included;
// a longer key is not found.
bool ExtractBlob(const QString& storePath, const QString& key, int column, const QString& outputFile,
                 int utf8Limit);

// ---- list loaders ----

struct WordPhraseList {
    QStringList keys;
    QStringList contents;
};
WordPhraseList LoadWordPhrases(const QString& storePath);
// Content of the first entry whose key equals `key`, or empty.
QString LookupWordPhrase(const WordPhraseList& list, const QString& key);

struct KeyPointList {
    QStringList titles;
    QStringList texts;
};
KeyPointList LoadKeyPoints(const QString& storePath);

QStringList LoadDoneCharacters(const QString& storePath);

// The sentence that follows `sentence` in the dialogue courses, or empty.
QString FindNextSentence(const QString& storePath, const QString& sentence);

// Keys of the phrases holding a character, shortest first. `entry` is a
// character optionally followed by its pinyin in parentheses ("字(zi4)"), which
// then filters the keys. Stops once more than `phraseLimit` keys are collected.
QStringList FindPhrasesWithCharacter(const QString& storePath, const QString& entry, int phraseLimit);

// Appends one row to the study log, creating the store and table when needed.
// Returns whether the row was written.
bool AppendStudyLog(const QString& storePath, const QString& key, const QString& text);

} // namespace lumo
