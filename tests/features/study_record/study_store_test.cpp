#include "features/study_record/study_store.h"
#include "study_clock.h"
#include "tests/test_files.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace lumo {
namespace {

// A file that cannot be opened gives an empty array, just as an empty file does, so the result
// alone does not tell the two apart.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Uses a connection of its own, read-only, so it can look at the file while a StudyStore has it
// open. The value is a null string when the statement fails or gives no row.
QString pragma(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    QString value;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // The statement has to go first: sqlite3_close() refuses a connection with a statement left.
    // Finalizing null does nothing, so the failed prepare needs no branch.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return value;
}

struct StudyRecord : ::testing::Test {
    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it. The fixture never makes the
    // UserData directory; the tests that open a new store here count on open() for that.
    QString path = dir.filePath(QStringLiteral("UserData/StudyRecord.db"));
    StudyCalendar calendar;

    // A closed store of `count` results, checkpointed into the main file.
    void makeStore(int count)
    {
        StudyStore store(calendar.clock());
        // ASSERT leaves just this helper, not the test that called it: after a failure here the
        // test runs on with an incomplete store.
        ASSERT_EQ(store.open(path), StudyStoreState::Ready);
        // i % 100 keeps the scores within 0 to 99: result 250 gets 50.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(store.record(lineResult(QStringLiteral("Line number %1 of a long lesson.").arg(i), i % 100,
                                                {{QStringLiteral("Line"), StudyWordMark::Good},
                                                 {QStringLiteral("number"), StudyWordMark::Missed}})));
    }
};

TEST_F(StudyRecord, KeepsEachResultWithItsWordsInAVersionedWalStore)
{
    {
        // The block ends the writer's life before the file is opened again below; the journal mode
        // inside it is read while the writer still has the file open.
        StudyStore store(calendar.clock());
        ASSERT_EQ(store.open(path), StudyStoreState::Ready);
        ASSERT_TRUE(store.record(lineResult(QStringLiteral("Good morning, Lily."), 72,
                                            {{QStringLiteral("Good"), StudyWordMark::Good},
                                             {QStringLiteral("morning"), StudyWordMark::Weak},
                                             {QStringLiteral("Lily"), StudyWordMark::Missed}})));
        StudyResult answer{{StudyKind::Question, QStringLiteral("“学”的拼音"), QStringLiteral("试卷 1")}, {}, true};
        // A time of its own, so the row's day has to come from the result, 31 December 2026, and
        // not from the store's clock.
        answer.at = QDateTime(QDate(2026, 12, 31), QTime(8, 30));
        ASSERT_TRUE(store.record(answer));
        EXPECT_EQ(pragma(path, "PRAGMA journal_mode"), QStringLiteral("wal"));
    }
    EXPECT_EQ(pragma(path, "PRAGMA user_version"), QString::number(StudyStore::kSchemaVersion));

    StudyStore reader;
    ASSERT_EQ(reader.openForReading(path), StudyStoreState::ReadOnly);
    const auto rows = reader.rows("SELECT items.kind, items.text, items.source, results.score, results.right,"
                                  " results.day, (SELECT group_concat(word || ':' || mark, ' ') FROM word_marks"
                                  " WHERE result = results.id) FROM results JOIN items ON items.id = item ORDER BY results.id");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    // The null QVariant is the column "right": a scored line has no right-or-wrong value, while
    // the question in the next row has 1 there.
    EXPECT_EQ((*rows)[0], (QVariantList{QStringLiteral("line"), QStringLiteral("Good morning, Lily."), QStringLiteral("Lesson 1"),
                                        72, QVariant(), qlonglong(calendar.dayNumber(1)),
                                        QStringLiteral("Good:good morning:weak Lily:missed")}));
    EXPECT_EQ((*rows)[1][4], 1);
    EXPECT_EQ((*rows)[1][5], QDate(2026, 12, 31).toJulianDay());
    EXPECT_FALSE(reader.record(lineResult(QStringLiteral("x"), 1))) << "a reader never writes";
    EXPECT_FALSE(reader.rows("DELETE FROM results")) << "rows() runs no change";
}

TEST_F(StudyRecord, AReaderOfAMissingStoreMakesNothing)
{
    StudyStore reader;
    EXPECT_EQ(reader.openForReading(path), StudyStoreState::Missing);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(reader.dueCount(0), 0);
}

TEST_F(StudyRecord, ADamagedStoreIsNamedNeverWrittenAndRecordsNothing)
{
    makeStore(300);
    const QByteArray whole = fileBytes(path);
    // More than eight pages, so the cuts at four pages and the overwritten fourth page below fall
    // well inside the file.
    ASSERT_GT(whole.size(), 8 * 4096);
    QByteArray otherProgram;
    {
        // A sound SQLite database with a foreign table: being readable by SQLite is not enough to
        // be taken for a study store.
        const QString other = dir.filePath(QStringLiteral("other.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(other).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE tablename(strkeyword, strcontent)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        otherProgram = fileBytes(other);
    }
    QByteArray torn = whole;
    // Fills the fourth page, bytes 12288 to 16383. The length and the header on the first page
    // stay as they were, so neither gives the damage away.
    torn.replace(4096 * 3, 4096, QByteArray(4096, '\x5a'));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text", "Good morning, Lily.\n"},
        {"header only", whole.left(60)},
        {"cut at a page", whole.left(4096 * 4)},
        {"cut inside a page", whole.left(4096 * 4 + 1000)},
        {"a page overwritten", torn},
        {"another program's store", otherProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        writeTestFile(path, c.bytes);
        {
            // The store is destroyed before the bytes are compared, so a write made on closing
            // would show as well.
            StudyStore store(calendar.clock());
            EXPECT_EQ(store.open(path), StudyStoreState::Damaged);
            EXPECT_TRUE(store.problem().contains(path)) << store.problem().toStdString();
            EXPECT_TRUE(store.problem().contains(QStringLiteral("学习记录"))) << store.problem().toStdString();
            EXPECT_FALSE(store.record(lineResult(QStringLiteral("Hello."), 20)));
            EXPECT_EQ(store.dueCount(store.today() + 10), 0);
        }
        EXPECT_EQ(fileBytes(path), c.bytes) << "left byte for byte as it was";
        // SQLite makes these two files beside a database in WAL mode when it is used, so their
        // absence shows that the refused file left no trace.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
    }
}

TEST_F(StudyRecord, AStoreOfANewerProgramIsReadNotWritten)
{
    makeStore(3);
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        // 7 lies above the store's own version, which the upgrade test below shows to be 2.
        sqlite3_exec(db, "PRAGMA user_version=7", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const QByteArray before = fileBytes(path);
    StudyStore store(calendar.clock());
    EXPECT_EQ(store.open(path), StudyStoreState::ReadOnly);
    EXPECT_FALSE(store.problem().isEmpty());
    EXPECT_FALSE(store.record(lineResult(QStringLiteral("Hello."), 20)));
    EXPECT_EQ(store.rows("SELECT count(*) FROM results")->front()[0], 3);
    // Closed before the comparison, so that a checkpoint or other write at closing would be caught
    // too.
    store.close();
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(StudyRecord, KeepsARoundAndGivesAStoreOfVersionOneItsTableOfRounds)
{
    makeStore(3);
    {
        // The store as version 1 made it: no table of rounds.
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        ASSERT_EQ(sqlite3_exec(db, "DROP TABLE rounds; PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    StudyStore store(calendar.clock());
    ASSERT_EQ(store.open(path), StudyStoreState::Ready);
    // Read by the second connection while the store is open: the upgrade must be committed when
    // open() returns, not when the store closes.
    EXPECT_EQ(pragma(path, "PRAGMA user_version"), QStringLiteral("2"));
    EXPECT_EQ(store.rows("SELECT count(*) FROM results")->front()[0], 3) << "the results stay";
    const QDateTime started = calendar.clock()();
    // 130 seconds apart: the row below gives ended - started as 130000, so times are kept in
    // milliseconds. The two missed words come back as one text with a line break between them.
    const StudyRound round{QStringLiteral("对话训练"), started, started.addSecs(130), 5, 78,
                           {QStringLiteral("borrow"), QStringLiteral("ruler")}};
    ASSERT_TRUE(store.recordRound(round));
    const auto rows = store.rows("SELECT source, ended - started, day, lines, average, missed FROM rounds");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front(), (QVariantList{QStringLiteral("对话训练"), 130000, qlonglong(StudyStore::dayOf(started)), 5, 78,
                                           QStringLiteral("borrow\nruler")}));
}

TEST(StoreHeader, TellsAWholeDatabaseFromACutOrForeignFile)
{
    // The length 16 takes in the zero byte that ends the 15 letters. With the 84 bytes added next
    // this makes the 100-byte SQLite header, whose numbers are big-endian: 0x10 at byte 16 reads
    // as 0x1000, or 4096.
    QByteArray header("SQLite format 3\0", 16);
    header += QByteArray(84, '\0');
    header[16] = 0x10; // 4096-byte pages
    header[31] = 4;    // four pages
    header[27] = 1;    // change counter 1 …
    header[95] = 1;    // … valid for version 1
    EXPECT_EQ(storeHeaderProblem(header, 4 * 4096, false), QString());
    // A file longer than its page count says is accepted; one that is shorter, as in the next
    // check, has lost pages.
    EXPECT_EQ(storeHeaderProblem(header, 5 * 4096, false), QString());
    EXPECT_FALSE(storeHeaderProblem(header, 3 * 4096, false).isEmpty());
    EXPECT_EQ(storeHeaderProblem(header, 3 * 4096, true), QString()) << "a pending log may still grow the file";
    // 16374 bytes is no whole number of pages, which even a pending log does not excuse.
    EXPECT_FALSE(storeHeaderProblem(header, 4 * 4096 - 10, true).isEmpty());
    header[95] = 2; // a stale page count is not held against the size
    EXPECT_EQ(storeHeaderProblem(header, 3 * 4096, false), QString());
    EXPECT_FALSE(storeHeaderProblem(header.left(40), 40, false).isEmpty());
    // mid(15) keeps the zero byte and all that follows, so the digit in the format text is the
    // sole difference.
    EXPECT_FALSE(storeHeaderProblem(QByteArray("SQLite format 2") + header.mid(15), 4 * 4096, false).isEmpty());
}

} // namespace
} // namespace lumo
