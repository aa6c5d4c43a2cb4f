/*
 * Reads and writes SQLite stores whose rows sit in a table called tablename, mostly looked up by
 * strkeyword. KeywordStore owns the connection and one cached key look-up statement, and nothing
 * can be queried until open has succeeded. QueryStore and readKeyBlobs wrap it for a single
 * request, closing the store again on return, and most loaders and extractors build on them. Text
 * cells come back trimmed of ASCII whitespace, while blobs keep their raw bytes. A failed read
 * gives nullopt from the query layer and an empty result from the list loaders.
 */
#include "keyword_store.h"

#include "core/atomic_file.h"

#include "core/app_paths.h"
#include "core/text_codec.h"
#include "stores/picture_stores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <climits>
#include <functional>
#include <memory>
#include <string_view>

namespace lumo {

namespace {

// How long a statement waits for another connection's lock, two seconds here, before it gives up
// with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 2000;
// Query-text size the key readers allow, terminator included.
constexpr int kKeyQueryLimit = 200;
constexpr QChar kStoreApostrophe = QLatin1Char('*');

// The key lookup the readers run, with the key bound in place of the quoted
// value. The quoted form still decides how long a key may be.
constexpr auto kSelectByKey = "select * from tablename where strkeyword = ?";
constexpr std::string_view kQuotedKeyQuery = "select * from tablename where strkeyword = '';";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Trims the whitespace of the single-byte range only: a full-width space is
// text (Chinese paragraphs open with two of them).
QString trimAscii(const QString& text)
{
    const auto isBlank = [](QChar c) {
        return c == QLatin1Char(' ') || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
    };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// NULL reads as an empty string. The text is fetched before its byte count because reading a
// number as text converts it, and the count has to be that of the converted form.
QString cellText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text)
        return {};
    return trimAscii(QString::fromUtf8(text, sqlite3_column_bytes(statement, column)));
}

// Chooses the SQLite type from the type the variant holds; whatever is not bytes, an integer, a
// bool or floating point goes in as UTF-8 text. SQLITE_TRANSIENT makes SQLite copy the data, which
// it must, since the local arrays are gone before the statement is stepped.
int bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        // constData() is never null, so an empty array stays an empty blob.
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob64(statement, index, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(),
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// Prepares `sql` on `db` and binds `binds`; a null statement with `result`
// set when either fails.
Statement prepare(sqlite3* db, const QString& sql, const QVariantList& binds, int& result)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // With no tail pointer given, only the first statement in the text is prepared; what follows
    // its semicolon is ignored.
    result = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK)
        return nullptr;
    if (!statement) {
        // Blank SQL prepares to nothing.
        result = SQLITE_MISUSE;
        return nullptr;
    }
    for (int i = 0; i < binds.size(); ++i) {
        // SQLite numbers parameters from 1. A value beyond the last placeholder fails with
        // SQLITE_RANGE, while a placeholder left without a value reads as NULL.
        result = bindValue(statement.get(), i + 1, binds.at(i));
        if (result != SQLITE_OK)
            return nullptr;
    }
    return statement;
}

// Steps through every row, calling `onRow` for each; the final code is
// SQLITE_DONE when all rows were read.
int stepRows(sqlite3_stmt* statement, const std::function<void(sqlite3_stmt*)>& onRow)
{
    int result;
    // Column pointers hold only until the next step, so onRow has to copy what it keeps.
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        onRow(statement);
    return result;
}

// Steps through every row, keeping the raw bytes of `column` of each.
int blobRows(sqlite3_stmt* statement, int column, std::vector<QByteArray>& blobs)
{
    return stepRows(statement, [&](sqlite3_stmt* row) {
        // The pointer first, then its size: asking for the size first may
        // convert the value.
        const auto* data = static_cast<const char*>(sqlite3_column_blob(row, column));
        const int size = sqlite3_column_bytes(row, column);
        // A NULL or zero-length value gives a null pointer. It still takes an entry, so the result
        // has one blob for each row read.
        blobs.emplace_back(data ? QByteArray(data, size) : QByteArray());
    });
}

// Blobs of `column` for every row of `key`, in the order the store returns
// them. Nullopt when the key is blank or too long for `utf8Limit`, or the
// store cannot be read; the store is never created.
std::optional<std::vector<QByteArray>> readKeyBlobs(const QString& storePath, const QString& key, int column,
                                                    int utf8Limit)
{
    if (trimAscii(key).isEmpty())
        return std::nullopt;
    KeywordStore store;
    if (store.open(storePath, false) != SQLITE_OK)
        return std::nullopt;
    return store.keyBlobs(key, column, utf8Limit);
}

QString cell(const QStringList& row, int column)
{
    return column < row.size() ? row.at(column) : QString();
}

} // namespace

// ---- KeywordStore ----

KeywordStore::~KeywordStore()
{
    close();
}

// Drops any earlier connection first, so one object can serve several stores in turn. Without
// create, a missing file fails instead of being made. SQLite reads the file's content only later,
// so a file that is no database can pass here and fail at its first statement.
int KeywordStore::open(const QString& path, bool create)
{
    close();
    if (path.isEmpty()) {
        // SQLite would open a private temporary database for an empty name.
        lastResult_ = SQLITE_CANTOPEN;
        return lastResult_;
    }
    const QByteArray name = QFile::encodeName(path);
    // A store made anew may be the first file of its folder.
    if (create)
        QDir().mkpath(QFileInfo(path).absolutePath());
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    lastResult_ = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (lastResult_ != SQLITE_OK) {
        // A failed open may still hand back a handle that must be released.
        sqlite3_close_v2(db);
        return lastResult_;
    }
    db_ = db;
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return lastResult_;
}

// The cached statement belongs to the connection and goes first; sqlite3_close_v2 would otherwise
// keep the connection alive until it is finalized. Both pointers are nulled, so a second call,
// such as the destructor's after an explicit close, does nothing.
void KeywordStore::close()
{
    sqlite3_finalize(keyLookup_);
    keyLookup_ = nullptr;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Holds the whole result in memory, every cell as text whatever its stored type. An error midway
// discards the rows already gathered, so the caller gets all of them or nullopt. A select that
// matches nothing is a success: column names and no rows.
std::optional<StoreTable> KeywordStore::query(const QString& sql, const QVariantList& binds)
{
    if (!db_) {
        lastResult_ = SQLITE_MISUSE;
        return std::nullopt;
    }
    Statement statement = prepare(db_, sql, binds, lastResult_);
    if (!statement)
        return std::nullopt;

    StoreTable table;
    const int columnCount = sqlite3_column_count(statement.get());
    for (int c = 0; c < columnCount; ++c)
        table.columns << QString::fromUtf8(sqlite3_column_name(statement.get(), c));
    lastResult_ = stepRows(statement.get(), [&](sqlite3_stmt* row) {
        QStringList cells;
        cells.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            cells << cellText(row, c);
        table.rows.push_back(std::move(cells));
    });
    if (lastResult_ != SQLITE_DONE)
        return std::nullopt;
    lastResult_ = SQLITE_OK;
    return table;
}

int KeywordStore::exec(const QString& sql, const QVariantList& binds)
{
    if (!db_) {
        lastResult_ = SQLITE_MISUSE;
        return lastResult_;
    }
    Statement statement = prepare(db_, sql, binds, lastResult_);
    if (!statement)
        return lastResult_;
    lastResult_ = stepRows(statement.get(), [](sqlite3_stmt*) {});
    if (lastResult_ == SQLITE_DONE)
        lastResult_ = SQLITE_OK;
    return lastResult_;
}

// Works as query does, but keeps the raw bytes of one column, counted from 0, because decoding and
// trimming would spoil binary data.
std::optional<std::vector<QByteArray>> KeywordStore::queryBlobs(const QString& sql, const QVariantList& binds,
                                                                int column)
{
    if (!db_) {
        lastResult_ = SQLITE_MISUSE;
        return std::nullopt;
    }
    Statement statement = prepare(db_, sql, binds, lastResult_);
    if (!statement)
        return std::nullopt;

    std::vector<QByteArray> blobs;
    lastResult_ = blobRows(statement.get(), column, blobs);
    if (lastResult_ != SQLITE_DONE)
        return std::nullopt;
    lastResult_ = SQLITE_OK;
    return blobs;
}

// Gives one blob for each row whose strkeyword equals the trimmed key. An empty vector means the
// key is not in the store, nullopt that the key was refused or the read failed; a refused key
// leaves lastResult_ as it was.
std::optional<std::vector<QByteArray>> KeywordStore::keyBlobs(const QString& rawKey, int column, int utf8Limit)
{
    const QString key = trimAscii(rawKey);
    if (key.isEmpty())
        return std::nullopt;
    const QByteArray text = key.toUtf8();
    // The quoted query is 46 characters, to which come the key's UTF-8 bytes and one for the
    // terminator. With a limit of 200 a key may take 153 bytes, or 51 Chinese characters of three
    // bytes each.
    const qsizetype querySize = static_cast<qsizetype>(kQuotedKeyQuery.size()) + text.size() + 1;
    if (querySize > utf8Limit)
        return std::nullopt;
    if (!db_) {
        lastResult_ = SQLITE_MISUSE;
        return std::nullopt;
    }
    // Prepared on the first look-up and reused until close, so reading many keys over one
    // connection parses the SQL once.
    if (!keyLookup_) {
        lastResult_ = sqlite3_prepare_v2(db_, kSelectByKey, -1, &keyLookup_, nullptr);
        if (lastResult_ != SQLITE_OK) {
            sqlite3_finalize(keyLookup_);
            keyLookup_ = nullptr;
            return std::nullopt;
        }
    }
    std::vector<QByteArray> blobs;
    // A statement still being stepped refuses new bindings with SQLITE_MISUSE; the reset below
    // leaves it ready for the next key.
    lastResult_ = sqlite3_bind_text64(keyLookup_, 1, text.constData(), static_cast<sqlite3_uint64>(text.size()),
                                      SQLITE_TRANSIENT, SQLITE_UTF8);
    if (lastResult_ == SQLITE_OK)
        lastResult_ = blobRows(keyLookup_, column, blobs);
    // Reset at once: a statement left stepping would hold the store's read lock.
    sqlite3_reset(keyLookup_);
    if (lastResult_ != SQLITE_DONE)
        return std::nullopt;
    lastResult_ = SQLITE_OK;
    return blobs;
}

std::optional<StoreTable> QueryStore(const QString& path, bool create, const QString& sql,
                                     const QVariantList& binds)
{
    KeywordStore store;
    if (store.open(path, create) != SQLITE_OK)
        return std::nullopt;
    return store.query(sql, binds);
}

QString storeFailureReason(int sqliteResult)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xFF is 10, SQLITE_IOERR.
    switch (sqliteResult & 0xFF) {
    case SQLITE_OK:
        return {};
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足");
    case SQLITE_READONLY:
        return QStringLiteral("文件是只读的");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("文件已损坏");
    case SQLITE_CANTOPEN:
        return QStringLiteral("无法打开文件");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("文件正被另一个程序使用");
    case SQLITE_IOERR:
        // A write beyond the space left shows as an I/O error of the write.
        return (sqliteResult == SQLITE_IOERR_WRITE || sqliteResult == SQLITE_IOERR_FSYNC)
                   ? QStringLiteral("磁盘空间不足或磁盘读写错误")
                   : QStringLiteral("磁盘读写错误");
    default:
        return QString::fromUtf8(sqlite3_errstr(sqliteResult));
    }
}

// Returns an empty string when the store passes, otherwise the reason as text to show. It opens
// the file read-only on a connection of its own, so the check never creates a store.
QString checkKeywordStore(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("找不到文件");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString reason;
    if (rc == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
        if (rc == SQLITE_OK) {
            // quick_check yields the single row "ok" for a sound database and rows describing the
            // damage otherwise, so the first row decides.
            rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                if (!text || std::string_view(text) != "ok")
                    reason = storeFailureReason(SQLITE_CORRUPT);
            } else {
                reason = storeFailureReason(rc);
            }
        } else {
            reason = storeFailureReason(rc);
        }
        sqlite3_finalize(statement);
    } else {
        reason = storeFailureReason(rc);
    }
    sqlite3_close_v2(db);
    return reason;
}

// Returns the first matching row with all its columns as text. Unlike keyBlobs it sets no limit on
// the key's length. A blank key, an unreadable store and an unknown key all give nullopt.
std::optional<QStringList> LookupKeyRow(const QString& storePath, const QString& key)
{
    const QString trimmed = trimAscii(key);
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto table = QueryStore(storePath, false, QString::fromLatin1(kSelectByKey), {trimmed});
    if (!table || table->rows.empty())
        return std::nullopt;
    return table->rows.front();
}

// ---- blob readers ----

bool ExtractBlob(const QString& storePath, const QString& key, int column, const QString& outputFile,
                 int utf8Limit)
{
    const auto blobs = readKeyBlobs(storePath, key, column, utf8Limit);
    if (!blobs)
        return false;
    bool found = false;
    // Rows sharing the key go to the same file, so the last one written is what remains. The write
    // stands left of the ||, because a found already true would otherwise skip it.
    for (const QByteArray& blob : *blobs)
        found = writeFileAtomically(outputFile, blob) || found;
    return found;
}

// Writes into a ring of ten files, 0.mp3 to 9.mp3, so earlier pronunciations stay on disk until
// their slot comes round again. The caller has to keep counter between calls. Each matching row
// takes the next slot, and the last file written becomes the current pronunciation; if none is
// written, the current one is left alone.
bool ExtractPronunciation(AppPaths& paths, int& counter, const QString& key)
{
    constexpr int kMp3Column = 5;
    const auto blobs = readKeyBlobs(paths.at(PathId::HanZiMp3Store), key, kMp3Column, kKeyQueryLimit);
    if (!blobs)
        return false;
    const QString folder = paths.at(PathId::Mp3TempFolder);
    QString lastWritten;
    for (const QByteArray& blob : *blobs) {
        // The remainder of a negative number is negative in C++: -3 % 10 is -3, and adding 10
        // before the second remainder gives slot 7. A counter of 23 gives (3 + 10) % 10 = 3.
        const int slot = ((counter % 10) + 10) % 10;
        const QString file = folder + QString::number(slot) + QStringLiteral(".mp3");
        // A failed write leaves counter where it was, so the next blob tries the same slot.
        if (!writeFileAtomically(file, blob))
            continue;
        lastWritten = file;
        // Signed overflow is undefined, so the counter restarts at 0 after INT_MAX.
        counter = counter == INT_MAX ? 0 : counter + 1;
    }
    if (lastWritten.isEmpty())
        return false;
    paths.setCurrentPronunciation(lastWritten);
    return true;
}

bool ExtractStrokeAnimation(const AppPaths& paths, const QString& key)
{
    return ExtractBlob(paths.at(PathId::HanZiGifStore), key, 1, paths.at(PathId::HanZiGifFile), kKeyQueryLimit);
}

bool ExtractPicture(const AppPaths& paths, const QString& key, const QString& outputFile, int kind)
{
    return PictureStores(paths).writePicture(kind, key, outputFile);
}

bool ExtractStrokePicture(const AppPaths& paths, const QString& key, const QString& outputFile)
{
    return PictureStores(paths).writeStrokePicture(key, outputFile);
}

// ---- list loaders ----

WordPhraseList LoadWordPhrases(const QString& storePath)
{
    WordPhraseList list;
    const auto table = QueryStore(storePath, false, QStringLiteral("select strkeyword,strcontent from tablename;"));
    if (!table)
        return list;
    // Both lists grow by one for each row, even when a cell is empty; LookupWordPhrase relies on
    // their shared index.
    for (const QStringList& row : table->rows) {
        list.keys << cell(row, 0);
        list.contents << cell(row, 1);
    }
    return list;
}

QString LookupWordPhrase(const WordPhraseList& list, const QString& key)
{
    // The match is exact and the first of several equal keys wins. Loaded keys were trimmed but
    // this one is not, so a key with a trailing space finds nothing.
    const qsizetype index = list.keys.indexOf(key);
    if (index < 0 || index >= list.contents.size())
        return {};
    return list.contents.at(index);
}

KeyPointList LoadKeyPoints(const QString& storePath)
{
    KeyPointList list;
    // A missing store stays missing: the data-folder builder lays it out again.
    const auto table = QueryStore(storePath, false, QStringLiteral("select * from tablename order by strkeyword;"));
    if (!table)
        return list;
    for (const QStringList& row : table->rows) {
        list.titles << apostropheFromStore(cell(row, 1), kStoreApostrophe);
        list.texts << apostropheFromStore(cell(row, 2), kStoreApostrophe);
    }
    return list;
}

QStringList LoadDoneCharacters(const QString& storePath)
{
    QStringList characters;
    // With create set, a missing store is made on the spot. It has no table yet, so the select
    // fails and the list comes back empty.
    const auto table = QueryStore(storePath, true, QStringLiteral("select strkeyword from tablename;"));
    if (!table)
        return characters;
    for (const QStringList& row : table->rows)
        characters << cell(row, 0);
    return characters;
}

QString FindNextSentence(const QString& storePath, const QString& sentence)
{
    const QString key = apostropheToStore(trimAscii(sentence), kStoreApostrophe);
    if (key.isEmpty())
        return {};
    const auto table = QueryStore(storePath, false,
                                  QStringLiteral("select strnextsen from tablename where strkeyword = ?"), {key});
    if (!table || table->rows.empty())
        return {};
    QString next = apostropheFromStore(cell(table->rows.front(), 0), kStoreApostrophe);
    next.remove(QLatin1Char('\n'));
    next.remove(QLatin1Char('\r'));
    return next;
}

// Splits an entry at its first bracket: 好(你) searches for 好 and keeps only the keys that also
// contain 你. Without a bracket there is no filter, and with nothing before the bracket the result
// is empty.
QStringList FindPhrasesWithCharacter(const QString& storePath, const QString& entry, int phraseLimit)
{
    QStringList keys;
    const qsizetype open = entry.indexOf(QLatin1Char('('));
    const QString character = trimAscii(open < 0 ? entry : entry.left(open));
    QString filter = open < 0 ? QString() : entry.mid(open + 1);
    filter.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    filter = trimAscii(filter);
    if (character.isEmpty())
        return keys;

    // Rows with a lower ihanzilen come first, so they are the ones kept when the limit ends the
    // loop.
    const auto table = QueryStore(
        storePath, false,
        QStringLiteral("select strkeyword from tablename where strhanzi like ? order by ihanzilen asc"),
        {QStringLiteral("%") + character + QStringLiteral("%")});
    if (!table)
        return keys;
    for (const QStringList& row : table->rows) {
        const QString key = cell(row, 0);
        // The search starts at index 1, so a filter found only at the very start of a key does not
        // count: with the filter 好, 好人 is passed over and 你好 is kept.
        if (!filter.isEmpty() && key.indexOf(filter, 1) < 0)
            continue;
        keys << key;
        if (keys.size() > phraseLimit)
            break;
    }
    return keys;
}

// In a table made here strkeyword is the primary key, so a second entry under the same key is
// refused: the call returns false and the first log stays.
bool AppendStudyLog(const QString& storePath, const QString& key, const QString& text)
{
    KeywordStore store;
    if (store.open(storePath, true) != SQLITE_OK)
        return false;
    // Fails harmlessly once the table exists.
    store.exec(QStringLiteral(
        "create table tablename( strkeyword varchar(100) primary key,strlog varchar(1000) );"));
    return store.exec(QStringLiteral("insert into tablename values( ?, ? )"), {key, text}) == SQLITE_OK;
}

// A number not listed gives nullopt rather than a default store, so the caller has to test the
// result before using it.
std::optional<PathId> PictureStoreOfKind(int kind)
{
    switch (kind) {
    case 1: return PathId::PinYinPngStore;
    case 2: return PathId::HanZiWeakGrayPngStore;
    case 6: return PathId::PinYinBlackShowPngStore;
    case 11: return PathId::HZOnePartFormGreenPngStore;
    case 12: return PathId::HZEryPartFormPngStore;
    case 100: return PathId::HZWeakBlackNoGridPngStore;
    case 101: return PathId::HZGreenNoGridPngStore;
    case 102: return PathId::HZBlueNoGridPngStore;
    case 200: return PathId::BookWeakBlackHanZiPngStore;
    case 201: return PathId::BookWeakGrayHanZiPngStore;
    case 1000: return PathId::SwfStore;
    default: return std::nullopt;
    }
}

} // namespace lumo
