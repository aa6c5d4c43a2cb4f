/*
 * Keeps practice results, word marks, round summaries and review cards in one SQLite file and
 * answers queries about them. openFile() looks at the raw header bytes first, then lets SQLite
 * check the database, and only after that creates or upgrades tables; the state it returns decides
 * what later calls may do. Writers pass through canRecord(), one transaction and fail(), while
 * readers pass through canRead() and receive their rows by callback from Connection::run(). The
 * connection remembers the last result code, so the notice in problem_ can still be worded after a
 * rollback.
 */
#include "study_store.h"

#include "stores/keyword_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <array>
#include <limits>

namespace lumo {

namespace {

// How long a statement keeps retrying for a lock held by another connection before it gives up
// with SQLITE_BUSY. The calling thread is blocked for that time.
constexpr int kBusyTimeoutMs = 2000;
constexpr qsizetype kHeaderSize = 100;

// Tables of version 1. A store of version 1 is upgraded with kRoundsSchema alone, so a change made
// here would not reach stores that already exist. UNIQUE(kind, text, source) makes the same text
// from two sources two items, each with its own card, and the primary key of reviews allows one
// card per item.
const char* const kSchema[] = {
    "CREATE TABLE items(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, text TEXT NOT NULL, source TEXT NOT NULL,"
    " UNIQUE(kind, text, source))",
    "CREATE TABLE results(id INTEGER PRIMARY KEY, item INTEGER NOT NULL REFERENCES items(id),"
    " at INTEGER NOT NULL, day INTEGER NOT NULL, score INTEGER, right INTEGER, misses INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX results_by_day ON results(day)",
    "CREATE INDEX results_by_item ON results(item)",
    "CREATE TABLE word_marks(result INTEGER NOT NULL REFERENCES results(id), position INTEGER NOT NULL,"
    " word TEXT NOT NULL, mark TEXT NOT NULL, PRIMARY KEY(result, position)) WITHOUT ROWID",
    "CREATE INDEX word_marks_by_mark ON word_marks(mark, word)",
    "CREATE TABLE reviews(item INTEGER PRIMARY KEY REFERENCES items(id), stability REAL NOT NULL,"
    " difficulty REAL NOT NULL, last_day INTEGER NOT NULL, due_day INTEGER NOT NULL, interval_days INTEGER NOT NULL,"
    " passes INTEGER NOT NULL, lapses INTEGER NOT NULL, reviews INTEGER NOT NULL, left_queue INTEGER NOT NULL)",
    "CREATE INDEX reviews_due ON reviews(left_queue, due_day)",
};

// Added in version 2.
const char* const kRoundsSchema[] = {
    "CREATE TABLE rounds(id INTEGER PRIMARY KEY, source TEXT NOT NULL, started INTEGER NOT NULL,"
    " ended INTEGER NOT NULL, day INTEGER NOT NULL, lines INTEGER NOT NULL, average INTEGER NOT NULL,"
    " missed TEXT NOT NULL)",
    "CREATE INDEX rounds_by_day ON rounds(day)",
};

// These words are stored in word_marks.mark, so changing one would separate new rows from those
// already written. The switch has no default, which lets the compiler warn about a new enumerator.
QString markName(StudyWordMark mark)
{
    switch (mark) {
    case StudyWordMark::Good:
        return QStringLiteral("good");
    case StudyWordMark::Weak:
        return QStringLiteral("weak");
    case StudyWordMark::Missed:
        break;
    }
    return QStringLiteral("missed");
}

// Reads `count` bytes, at most 4, with the highest first: 0x10 0x00 gives (0x10 << 8) | 0 = 4096.
// The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the bits
// already gathered. The caller must make sure the range lies inside `bytes`.
std::uint32_t bigEndian(const QByteArray& bytes, int offset, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// Extended result codes keep the primary code in their low 8 bits, so the mask catches the finer
// variants too: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT.
bool isDamage(int rc) { return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB; }

} // namespace

QString storeHeaderProblem(const QByteArray& header, std::int64_t size, bool walPending)
{
    // The length is given because the closing NUL belongs to the signature; without it the array
    // would end after 15 bytes.
    static const QByteArray magic("SQLite format 3\0", 16);
    // Compares only the bytes there are, so a file cut off inside its signature is called
    // incomplete, not foreign: the 6 bytes "SQLite" pass here and fail the length check below.
    const qsizetype known = qMin<qsizetype>(header.size(), magic.size());
    if (known == 0 || header.left(known) != magic.left(known))
        return QStringLiteral("不是学习记录文件");
    if (size < kHeaderSize || header.size() < kHeaderSize)
        return QStringLiteral("文件不完整");
    std::uint32_t pageSize = bigEndian(header, 16, 2);
    // The two-byte field cannot hold 65536, so the format writes 1 for it.
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992 and is refused. Passing this test also keeps the modulo below from dividing by zero.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("不是学习记录文件");
    // A database file is a whole number of pages. With pages of 4096, a file of 10000 bytes has
    // 1808 left over and must have been cut.
    if (size % pageSize != 0)
        return QStringLiteral("文件不完整");
    const std::uint32_t pages = bigEndian(header, 28, 4);
    // The page count in the header holds only while the change counter at 24 matches the copy at
    // 92; otherwise a writer left the count stale and it proves nothing.
    const bool pagesValid = pages != 0 && bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    // Ten pages of 4096 need 40960 bytes, so a file of 32768 has lost its end. A file larger than
    // the count is accepted. The multiplication is done in 64 bits, as a large store would
    // overflow 32.
    if (!walPending && pagesValid && static_cast<std::int64_t>(pages) * pageSize > size)
        return QStringLiteral("文件不完整");
    return {};
}

QString damagedRecordNotice(const QString& path, const QString& reason)
{
    // Both values go in through one arg() call, so a path that itself contains %1 is not taken for
    // a placeholder.
    return QStringLiteral("学习记录无法读取（%1），本次不记录学习结果，原文件保持不变：%2")
        .arg(reason, QDir::toNativeSeparators(path));
}

// ---- the connection ----

struct StudyStore::Connection {
    sqlite3* db = nullptr;
    // Set by each prepare and run, so it must be read before another statement is started on this
    // connection.
    int lastResult = SQLITE_OK;

    // sqlite3_open_v2 usually hands out a handle even when it fails, so this also cleans up after
    // a failed open.
    ~Connection()
    {
        if (db)
            sqlite3_close_v2(db);
    }

    struct StatementDeleter {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    // Compiles only the first statement of `sql`; anything after it is ignored, which is why the
    // schemas are arrays of single statements. Returns null on failure, with the code in
    // lastResult.
    Statement prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        lastResult = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return Statement(lastResult == SQLITE_OK ? s : (sqlite3_finalize(s), nullptr));
    }

    // Picks the SQLite type from the type of each QVariant. SQLite counts parameters from 1, hence
    // i + 1.
    bool bind(sqlite3_stmt* s, const QVariantList& binds)
    {
        for (int i = 0; i < binds.size(); ++i) {
            const QVariant& v = binds[i];
            int rc = SQLITE_OK;
            if (!v.isValid() || v.isNull()) {
                rc = sqlite3_bind_null(s, i + 1);
            } else if (v.typeId() == QMetaType::Double) {
                rc = sqlite3_bind_double(s, i + 1, v.toDouble());
            } else if (v.typeId() == QMetaType::QString) {
                const QByteArray utf8 = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite take its own copy; `utf8` is gone at the end of
                // this branch, before the statement is stepped.
                rc = sqlite3_bind_text64(s, i + 1, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                // Every other type goes in as a 64-bit integer, and toLongLong() yields 0 for what
                // it cannot convert, so callers should pass only integers, doubles, strings or
                // nulls.
                rc = sqlite3_bind_int64(s, i + 1, v.toLongLong());
            }
            if (rc != SQLITE_OK) {
                lastResult = rc;
                return false;
            }
        }
        return true;
    }

    // Runs a statement to its end; the rows go to `row` when given.
    bool run(const char* sql, const QVariantList& binds = {},
             const std::function<void(sqlite3_stmt*)>& row = {}, bool readOnly = false)
    {
        Statement s = prepare(sql);
        if (!s || !bind(s.get(), binds))
            return false;
        // Tested before the first step, so a statement that would write is refused without having
        // changed anything.
        if (readOnly && !sqlite3_stmt_readonly(s.get())) {
            lastResult = SQLITE_MISUSE;
            return false;
        }
        for (;;) {
            const int rc = sqlite3_step(s.get());
            if (rc == SQLITE_ROW) {
                if (row)
                    row(s.get());
                continue;
            }
            if (rc == SQLITE_DONE) {
                lastResult = SQLITE_OK;
                return true;
            }
            lastResult = sqlite3_extended_errcode(db);
            return false;
        }
    }

    // The first column of the last row. No row also gives nullopt, but then lastResult is
    // SQLITE_OK; a NULL cell reads as 0.
    std::optional<std::int64_t> integer(const char* sql, const QVariantList& binds = {})
    {
        std::optional<std::int64_t> value;
        if (!run(sql, binds, [&](sqlite3_stmt* s) { value = sqlite3_column_int64(s, 0); }))
            return std::nullopt;
        return value;
    }

    // The helper every change goes through: `work` inside BEGIN IMMEDIATE …
    // COMMIT, rolled back when it returns false or the commit fails.
    template <typename Work>
    bool transaction(Work&& work)
    {
        // IMMEDIATE takes the write lock at the start, so a wait for another writer happens here
        // and not between the reads and writes of `work`. Calls cannot be nested, as a second
        // BEGIN fails.
        if (!run("BEGIN IMMEDIATE"))
            return false;
        if (work() && run("COMMIT"))
            return true;
        // ROLLBACK overwrites lastResult, and fail() needs the code of the statement that went
        // wrong.
        const int failed = lastResult;
        // After some errors, such as a full disk, SQLite has already rolled back by itself; a
        // ROLLBACK without an open transaction would be an error.
        if (!sqlite3_get_autocommit(db))
            run("ROLLBACK");
        lastResult = failed;
        return false;
    }
};

// ---- the store ----

StudyStore::StudyStore(Clock clock, ReviewRules rules) : clock_(std::move(clock)), rules_(rules) {}

// Defined here because unique_ptr can delete a Connection only where that type is complete.
StudyStore::~StudyStore() = default;

QDateTime StudyStore::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

// Takes the calendar date as the QDateTime itself shows it, so 23:59 and 00:01 fall on different
// days though two minutes apart.
std::int64_t StudyStore::dayOf(const QDateTime& time) { return time.date().toJulianDay(); }

std::int64_t StudyStore::today() const { return dayOf(now()); }

StudyStoreState StudyStore::open(const QString& path) { return openFile(path, true); }

StudyStoreState StudyStore::openForReading(const QString& path) { return openFile(path, false); }

// Leaves path_ and problem_ alone, so the last notice can still be read after closing; openFile()
// resets both.
void StudyStore::close()
{
    db_.reset();
    state_ = StudyStoreState::Closed;
}

// Turns a result code into the notice for the pupil and returns false, so writers can end with
// `return fail(...)`. Damage ends reading and writing until the next open. Any other error, such
// as a busy store, leaves the state as it was, and a later record() may succeed and clear the
// notice.
bool StudyStore::fail(int sqliteResult)
{
    if (isDamage(sqliteResult)) {
        // Found damaged while in use: leave the file as it is from here on.
        if (db_)
            sqlite3_db_config(db_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        state_ = StudyStoreState::Damaged;
        problem_ = damagedRecordNotice(path_, storeFailureReason(sqliteResult));
    } else {
        problem_ = QStringLiteral("学习记录无法写入（%1）：%2")
                       .arg(storeFailureReason(sqliteResult), QDir::toNativeSeparators(path_));
    }
    return false;
}

// Closes whatever was open before, even the same path. Some exits leave db_ set although the state
// is Failed or Missing, so the other methods must test the state and not the pointer.
StudyStoreState StudyStore::openFile(const QString& path, bool forRecording)
{
    close();
    path_ = path;
    problem_.clear();
    const QFileInfo info(path);
    const bool exists = info.exists();
    if (!exists && !forRecording)
        return state_ = StudyStoreState::Missing;
    if (exists) {
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            problem_ = QStringLiteral("学习记录无法打开：%1").arg(QDir::toNativeSeparators(path));
            return state_ = StudyStoreState::Failed;
        }
        // SQLite takes an empty file for an empty database; anything else
        // must look whole before SQLite is let near it.
        if (info.size() > 0) {
            const QFileInfo wal(path + QStringLiteral("-wal"));
            // An empty -wal file holds no pages, so only one with content excuses a page count
            // that exceeds the file.
            const QString reason = storeHeaderProblem(file.read(kHeaderSize), info.size(), wal.exists() && wal.size() > 0);
            if (!reason.isEmpty()) {
                problem_ = damagedRecordNotice(path, reason);
                return state_ = StudyStoreState::Damaged;
            }
        }
    } else if (!QDir().mkpath(info.absolutePath())) {
        problem_ = QStringLiteral("学习记录无法建立：%1").arg(QDir::toNativeSeparators(path));
        return state_ = StudyStoreState::Failed;
    }

    // The log and index files SQLite makes beside a WAL store: taken away
    // again when the store turns out damaged, as they were not there before.
    const QString walPath = path + QStringLiteral("-wal");
    const QString shmPath = path + QStringLiteral("-shm");
    const bool hadWal = QFileInfo::exists(walPath);
    const bool hadShm = QFileInfo::exists(shmPath);
    // The connection goes first, because closing it releases the files about to be removed. size()
    // is 0 for a missing file too, and a log with content is kept, since it may hold results.
    const auto damaged = [&](const QString& reason) {
        db_.reset();
        if (!hadWal && QFileInfo(walPath).size() == 0) {
            QFile::remove(walPath);
            if (!hadShm)
                QFile::remove(shmPath);
        }
        problem_ = damagedRecordNotice(path, reason);
        return state_ = StudyStoreState::Damaged;
    };

    auto connection = std::make_unique<Connection>();
    // Reading differs by the lack of CREATE: a store that vanishes after the check above is not
    // made anew.
    const int flags = SQLITE_OPEN_READWRITE | (forRecording ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        problem_ = QStringLiteral("学习记录无法打开（%1）：%2").arg(storeFailureReason(rc), QDir::toNativeSeparators(path));
        return state_ = StudyStoreState::Failed;
    }
    db_ = std::move(connection);
    // Until the store is known to be sound, closing it must not write to it.
    sqlite3_db_config(db_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db_->db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_->db, 1);

    QString check;
    // quick_check answers with the single row "ok" or with a row for each problem found. Only the
    // first row is kept, and no row at all leaves `check` empty, which counts as damage below.
    if (!db_->run("PRAGMA quick_check", {}, [&](sqlite3_stmt* s) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (check.isEmpty())
                check = QString::fromUtf8(text ? text : "");
        })) {
        rc = db_->lastResult;
        // A busy or unreadable file is no proof of damage, so other codes end in Failed.
        if (isDamage(rc))
            return damaged(storeFailureReason(rc));
        problem_ = QStringLiteral("学习记录无法打开（%1）：%2").arg(storeFailureReason(rc), QDir::toNativeSeparators(path));
        return state_ = StudyStoreState::Failed;
    }
    if (check != QLatin1String("ok"))
        return damaged(storeFailureReason(SQLITE_CORRUPT));
    // A new SQLite database has user_version 0. Together with the table count this tells an empty
    // file, which may be given the schema, from another program's database, which must not be
    // touched.
    const std::int64_t version = db_->integer("PRAGMA user_version").value_or(0);
    const bool hasTables = db_->integer("SELECT count(*) FROM sqlite_schema").value_or(0) > 0;
    // Returns while checkpoints on close are still off, so closing a newer store does not fold its
    // log into the file.
    if (version > kSchemaVersion) {
        problem_ = QStringLiteral("学习记录来自更新版本的程序，本次只读不写：%1").arg(QDir::toNativeSeparators(path));
        return state_ = StudyStoreState::ReadOnly;
    }
    if (version == 0 && hasTables)
        return damaged(QStringLiteral("不是学习记录文件"));
    sqlite3_db_config(db_->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if (version == 0 && !forRecording)
        return state_ = StudyStoreState::Missing;
    if (!forRecording)
        return state_ = StudyStoreState::ReadOnly;
    if (!db_->run("PRAGMA journal_mode=WAL") || !db_->run("PRAGMA synchronous=FULL")
        || !db_->run("PRAGMA foreign_keys=ON") || (version == 0 && !makeSchema())
        || (version == 1 && !addRounds())) {
        // Copied first, as lastResult goes away with the connection.
        rc = db_->lastResult;
        db_.reset();
        problem_ = QStringLiteral("学习记录无法建立（%1）：%2").arg(storeFailureReason(rc), QDir::toNativeSeparators(path));
        return state_ = StudyStoreState::Failed;
    }
    return state_ = StudyStoreState::Ready;
}

// The version number is set in the same transaction as the tables, so a program killed midway
// leaves a store of version 0 without tables, and the next open starts over.
bool StudyStore::makeSchema()
{
    return db_->transaction([&] {
        for (const char* sql : kSchema)
            if (!db_->run(sql))
                return false;
        for (const char* sql : kRoundsSchema)
            if (!db_->run(sql))
                return false;
        return db_->run(QByteArray("PRAGMA user_version=" + QByteArray::number(kSchemaVersion)).constData());
    });
}

bool StudyStore::addRounds()
{
    return db_->transaction([&] {
        for (const char* sql : kRoundsSchema)
            if (!db_->run(sql))
                return false;
        // The 2 is the version this step leads to, whatever kSchemaVersion may become later.
        return db_->run("PRAGMA user_version=2");
    });
}

bool StudyStore::recordRound(const StudyRound& round)
{
    if (!canRecord())
        return false;
    const QDateTime ended = round.ended.isValid() ? round.ended : now();
    // A round without a start gets its end as the start and so lasts no time. The day stored is
    // that of the end: a round from 23:50 to 00:10 counts for the second day.
    const QDateTime started = round.started.isValid() ? round.started : ended;
    const bool done = db_->transaction([&] {
        return db_->run("INSERT INTO rounds(source, started, ended, day, lines, average, missed)"
                        " VALUES(?, ?, ?, ?, ?, ?, ?)",
                        {round.source, started.toMSecsSinceEpoch(), ended.toMSecsSinceEpoch(), qlonglong(dayOf(ended)),
                         round.lines, round.averageScore, round.missedWords.join(QLatin1Char('\n'))});
    });
    if (!done)
        return fail(db_->lastResult);
    problem_.clear();
    return true;
}

namespace {

// Reads nine columns in the order of kCardColumns, starting at `first`; the two must change
// together. dueItems() passes 3, as kind, text and source come before them.
ReviewCard cardOfRow(sqlite3_stmt* s, int first)
{
    ReviewCard card;
    card.stability = sqlite3_column_double(s, first);
    card.difficulty = sqlite3_column_double(s, first + 1);
    card.lastDay = sqlite3_column_int64(s, first + 2);
    card.dueDay = sqlite3_column_int64(s, first + 3);
    card.intervalDays = sqlite3_column_int(s, first + 4);
    card.passes = sqlite3_column_int(s, first + 5);
    card.lapses = sqlite3_column_int(s, first + 6);
    card.reviews = sqlite3_column_int(s, first + 7);
    card.left = sqlite3_column_int(s, first + 8) != 0;
    return card;
}

// Copies the text, since SQLite's pointer lasts only until the next step. The byte count is asked
// for after the text, so it is the length in UTF-8.
QString columnText(sqlite3_stmt* s, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(s, column)) : QString();
}

constexpr const char* kCardColumns =
    "stability, difficulty, last_day, due_day, interval_days, passes, lapses, reviews, left_queue";

} // namespace

bool StudyStore::record(const StudyResult& result)
{
    if (!canRecord())
        return false;
    const QDateTime at = result.at.isValid() ? result.at : now();
    const std::int64_t day = dayOf(at);
    const QString kind = studyKindName(result.item.kind);
    // Without a grade the result and its words are still stored, but the review card stays as it
    // is.
    const std::optional<ReviewGrade> grade = gradeOf(result);
    const bool done = db_->transaction([&] {
        const QVariantList key{kind, result.item.text, result.item.source};
        if (!db_->run("INSERT OR IGNORE INTO items(kind, text, source) VALUES(?, ?, ?)", key))
            return false;
        // An ignored insert sets no new row id, so the id is looked up, which works for new and
        // known items alike.
        const auto item = db_->integer("SELECT id FROM items WHERE kind = ? AND text = ? AND source = ?", key);
        if (!item)
            return false;
        // A missing score is stored as NULL and so stays distinct from a score of 0.
        const QVariant score = result.score ? QVariant(qlonglong(*result.score)) : QVariant();
        const QVariant right = result.right ? QVariant(qlonglong(*result.right ? 1 : 0)) : QVariant();
        if (!db_->run("INSERT INTO results(item, at, day, score, right, misses) VALUES(?, ?, ?, ?, ?, ?)",
                      {qlonglong(*item), at.toMSecsSinceEpoch(), qlonglong(day), score, right, result.misses}))
            return false;
        // Must be read before another insert into a table with row ids. word_marks has none, so
        // its inserts would not change it.
        const qlonglong resultId = sqlite3_last_insert_rowid(db_->db);
        for (int i = 0; i < result.words.size(); ++i)
            if (!db_->run("INSERT INTO word_marks(result, position, word, mark) VALUES(?, ?, ?, ?)",
                          {resultId, i, result.words[i].word, markName(result.words[i].mark)}))
                return false;
        if (!grade)
            return true;
        std::optional<ReviewCard> card;
        const QByteArray select = QByteArray("SELECT ") + kCardColumns + " FROM reviews WHERE item = ?";
        if (!db_->run(select.constData(), {qlonglong(*item)}, [&](sqlite3_stmt* s) { card = cardOfRow(s, 0); }))
            return false;
        ReviewCard next;
        if (!card) {
            // Returning true here still commits, so the result is kept even though no card is
            // made.
            if (*grade != ReviewGrade::Again)
                return true; // known already: not for the queue
            next = firstReview(*grade, day, rules_);
        } else {
            // A card out of the queue that is missed returns at once, even on the day it left.
            // With lastDay 100, a second result on day 100 changes nothing for a card still in the
            // queue, but a miss brings back one that has left.
            const bool comesBack = card->left && *grade == ReviewGrade::Again;
            if (day <= card->lastDay && !comesBack)
                return true; // the first result of a day moves the card
            if (card->left && !comesBack)
                return true; // out of the queue until missed again
            // Keeps the schedule from running backwards: a miss dated day 98 on a card that left
            // on day 100 is counted as day 100.
            next = nextReview(*card, *grade, std::max(day, card->lastDay), rules_);
        }
        return db_->run("INSERT OR REPLACE INTO reviews(item, stability, difficulty, last_day, due_day, interval_days,"
                        " passes, lapses, reviews, left_queue) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {qlonglong(*item), next.stability, next.difficulty, qlonglong(next.lastDay),
                         qlonglong(next.dueDay), next.intervalDays, next.passes, next.lapses, next.reviews,
                         next.left ? 1 : 0});
    });
    if (!done)
        return fail(db_->lastResult);
    problem_.clear();
    return true;
}

// Items due on the same day come in order of their id, so the list is stable between calls. SQLite
// reads a negative LIMIT as no limit.
std::vector<DueItem> StudyStore::dueItems(std::int64_t day, int limit)
{
    std::vector<DueItem> due;
    if (!canRead())
        return due;
    const QByteArray sql = QByteArray("SELECT kind, text, source, ") + kCardColumns
                           + " FROM reviews JOIN items ON items.id = reviews.item"
                             " WHERE left_queue = 0 AND due_day <= ? ORDER BY due_day, items.id LIMIT ?";
    db_->run(sql.constData(), {qlonglong(day), limit}, [&](sqlite3_stmt* s) {
        DueItem d;
        // A kind name this program does not know is shown as a line, and the item stays in the
        // list.
        d.item.kind = studyKindFromName(columnText(s, 0)).value_or(StudyKind::Line);
        d.item.text = columnText(s, 1);
        d.item.source = columnText(s, 2);
        d.card = cardOfRow(s, 3);
        d.dueDay = d.card.dueDay;
        due.push_back(std::move(d));
    });
    return due;
}

int StudyStore::dueCount(std::int64_t day)
{
    if (!canRead())
        return 0;
    return static_cast<int>(
        db_->integer("SELECT count(*) FROM reviews WHERE left_queue = 0 AND due_day <= ?", {qlonglong(day)}).value_or(0));
}

int StudyStore::queueSize()
{
    // Every item of the queue is due some day.
    return dueCount(std::numeric_limits<std::int64_t>::max());
}

// A card that has left the queue is returned too, with `left` set. Kind, text and source must all
// match; an item that was never missed has no card and gives nullopt.
std::optional<ReviewCard> StudyStore::card(const StudyItem& item)
{
    std::optional<ReviewCard> card;
    if (!canRead())
        return card;
    const QByteArray sql = QByteArray("SELECT ") + kCardColumns
                           + " FROM reviews JOIN items ON items.id = reviews.item"
                             " WHERE kind = ? AND text = ? AND source = ?";
    db_->run(sql.constData(), {studyKindName(item.kind), item.text, item.source},
             [&](sqlite3_stmt* s) { card = cardOfRow(s, 0); });
    return card;
}

std::optional<std::vector<QVariantList>> StudyStore::rows(const char* sql, const QVariantList& binds)
{
    if (!canRead())
        return std::nullopt;
    std::vector<QVariantList> out;
    const bool ok = db_->run(sql, binds, [&](sqlite3_stmt* s) {
        QVariantList row;
        const int columns = sqlite3_column_count(s);
        for (int c = 0; c < columns; ++c) {
            // SQLite types belong to the cell and not the column, so each cell is asked, and
            // before its value is read, as reading may convert it.
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                row.append(qlonglong(sqlite3_column_int64(s, c)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(s, c));
                break;
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            default:
                row.append(columnText(s, c));
            }
        }
        out.push_back(std::move(row));
    }, true);
    if (!ok)
        return std::nullopt;
    return out;
}

} // namespace lumo
