/*
 * Checks the SQLite keyword stores from the connection up to the functions built on it. Most tests
 * write a small store into a temporary folder, run one reader or loader on it and compare the
 * returned values or the output file. The blob readers are driven through one shared table, so
 * that the same keys and the same broken stores are tried on each of them. Recurring rules are
 * that keys are trimmed and bound as plain values, that a blank key finds nothing, and that
 * reading does not create a missing store, except for the done characters.
 */
#include "stores/keyword_store.h"
#include "stores/picture_stores.h"

#include "core/app_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <cstdio>
#include <ostream>
#include <unistd.h>

namespace lumo {
namespace {

// The blob is column 1 here and column 5 in the MP3 layout below, counted from 0. buildBlobStore
// relies on these positions.
const QString kPictureTable = QStringLiteral("create table tablename(strkeyword varchar(100), picture blob)");
const QString kMp3Table = QStringLiteral(
    "create table tablename(strkeyword varchar(100), strhanzi varchar(100), ihanzilen integer,"
    " strpinyin varchar(100), strnote varchar(100), mp3 blob)");

// Builds a store with `createSql` and one insert per row.
void buildStore(const QString& path, const QString& createSql, const std::vector<QVariantList>& rows)
{
    // A failed ASSERT leaves only this helper, not the test that called it. Tests that depend on
    // the store therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    KeywordStore store;
    ASSERT_EQ(store.open(path, true), 0) << path.toStdString();
    ASSERT_EQ(store.exec(createSql), 0) << createSql.toStdString();
    for (const QVariantList& row : rows) {
        QStringList marks;
        for (qsizetype i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        // One mark is written per cell, so a row needs as many cells as the table has columns;
        // otherwise SQLite refuses the insert.
        ASSERT_EQ(store.exec(QStringLiteral("insert into tablename values(%1)").arg(marks.join(',')), row), 0);
    }
}

// A store keyed like the given reader: the MP3 layout puts the blob in
// column 5, every other store in column 1.
void buildBlobStore(const QString& path, int blobColumn, const std::vector<std::pair<QString, QByteArray>>& rows)
{
    std::vector<QVariantList> cells;
    for (const auto& [key, blob] : rows) {
        // The MP3 layout gets the key as its text too, with its length beside it, and empty pinyin
        // and note cells, so that the blob lands in column 5.
        if (blobColumn == 5)
            cells.push_back({key, key, key.size(), QString(), QString(), blob});
        else
            cells.push_back({key, blob});
    }
    buildStore(path, blobColumn == 5 ? kMp3Table : kPictureTable, cells);
}

// Replaces the whole file and makes its folder if needed, so a test can plant stale output or a
// file that is no store.
void writeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Gives no value when the file cannot be opened, which keeps a missing output apart from an empty
// one.
std::optional<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// GoogleTest makes a new fixture object for each test, so every test starts with an empty folder
// of its own and stores left by one cannot be seen by another.
class KeywordStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }

    // Must stay declared before paths_, which is initialised from its path: members are built in
    // the order of their declaration.
    QTemporaryDir dir_;
    AppPaths paths_{dir_.path()};
};

// ---- the connection ----

TEST_F(KeywordStoreTest, BindsEveryValueKindAndReadsCellsTrimmed)
{
    const QString path = file(QStringLiteral("binds.data"));
    // The length is given because the bytes start with a NUL, at which a plain C string would end.
    const QByteArray blob("\0\x01 x", 4);
    // The columns have no declared type, so each value keeps the kind it was bound with. The key
    // would end the statement and drop the table if it were pasted into the SQL.
    buildStore(path, QStringLiteral("create table tablename(strkeyword, b, c, d)"),
               {{QStringLiteral("  it's '); drop table tablename; --  "), blob, 42, QVariant()}});

    KeywordStore store;
    ASSERT_EQ(store.open(path, false), 0);
    const auto table = store.query(
        QStringLiteral("select typeof(strkeyword), typeof(b), typeof(c), typeof(d), strkeyword, c, d from tablename"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->columns.size(), 7);
    ASSERT_EQ(table->rows.size(), 1u);
    // typeof reports the stored kinds. The cells come back as text: the key without its outer
    // blanks, 42 as digits and NULL as an empty string.
    EXPECT_EQ(table->rows[0], (QStringList{"text", "blob", "integer", "null",
                                           "it's '); drop table tablename; --", "42", ""}));

    // The last argument is the column of the blob, counted from 0, so 1 picks b. The blob comes
    // back byte for byte, not trimmed like a text cell.
    const auto blobs = store.queryBlobs(QStringLiteral("select * from tablename where c = ?"), {42}, 1);
    ASSERT_TRUE(blobs);
    ASSERT_EQ(blobs->size(), 1u);
    EXPECT_EQ(blobs->front(), blob);

    // A failed query gives no table, which differs from a table without rows, and leaves its error
    // code in lastResult.
    EXPECT_FALSE(store.query(QStringLiteral("select * from missingtable")));
    EXPECT_NE(store.lastResult(), 0);
    // One value for a table of four columns: exec reports the failure through its result.
    EXPECT_NE(store.exec(QStringLiteral("insert into tablename values(?)"), {1}), 0);
}

TEST_F(KeywordStoreTest, TransactionCommitsOnlyWhenTheWorkSucceeds)
{
    const QString path = file(QStringLiteral("transaction.data"));
    buildStore(path, kPictureTable, {});
    KeywordStore store;
    ASSERT_EQ(store.open(path, false), 0);

    const auto insert = [&](const QString& key) {
        return store.exec(QStringLiteral("insert into tablename values(?, ?)"), {key, QByteArray("x")}) == 0;
    };
    // The insert runs first and `&& false` then reports failure, so the row has really been
    // written inside the transaction and must be rolled back.
    EXPECT_FALSE(store.transaction([&] { return insert(QStringLiteral("dropped")) && false; }));
    EXPECT_TRUE(store.transaction([&] { return insert(QStringLiteral("kept")); }));
    store.close();

    // Read through a new connection after closing the first, so the row comes from what was
    // committed to the file.
    const auto table = QueryStore(path, false, QStringLiteral("select strkeyword from tablename"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 1u);
    EXPECT_EQ(table->rows[0], QStringList{"kept"});
}

TEST_F(KeywordStoreTest, LookupKeyRowTreatsTheKeyAsAPlainValue)
{
    const QString path = file(QStringLiteral("rows.data"));
    buildStore(path, QStringLiteral("create table tablename(strkeyword, a, b)"),
               {{QStringLiteral("k"), QStringLiteral(" v1 "), QVariant()},
                {QStringLiteral("it's"), QStringLiteral("quoted"), 7},
                {QString(), QStringLiteral("empty key"), 0}});

    struct Case {
        const char* key;
        std::optional<QStringList> row;
    };
    // A key of blanks is trimmed to nothing and finds no row, although one was stored with an
    // empty key. Case counts, so K does not find k. A row that is found includes its key, its
    // cells are trimmed, and NULL becomes an empty string.
    const Case cases[] = {
        {" k\t", QStringList{"k", "v1", ""}},
        {"it's", QStringList{"it's", "quoted", "7"}},
        {"x' or '1'='1", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"K", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(LookupKeyRow(path, QString::fromUtf8(c.key)), c.row);
    }

    const QString missing = file(QStringLiteral("missing.data"));
    EXPECT_FALSE(LookupKeyRow(missing, QStringLiteral("k")));
    // Looking up a key must not leave a new empty store behind.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// ---- blob readers ----

struct BlobReader {
    const char* name;
    // The test builds its store at this path, where the reader will look for it.
    PathId store;
    // Selects the table layout in buildBlobStore: 5 for the MP3 table, 1 for the two-column one.
    int blobColumn;
    // Runs the reader on `paths` for `key`; returns whether it found a row.
    std::function<bool(AppPaths&, const QString&)> run;
    // The file the reader writes for its first row.
    std::function<QString(const AppPaths&)> output;
};

// Puts five extract functions with different parameters behind one signature. A reader added here
// is run through both the key cases and the broken-store cases.
std::vector<BlobReader> blobReaders()
{
    // Makes a function that places a file under the program folder. The lambdas returned below
    // outlive this call, so they capture `under` and `relative` by value.
    const auto under = [](const char* relative) {
        return [relative](const AppPaths& p) { return p.programFolder() + QString::fromUtf8(relative); };
    };
    return {
        {"pronunciation", PathId::HanZiMp3Store, 5,
         [](AppPaths& p, const QString& key) {
             // Starting from 0 on each run sends the first row to 0.mp3, the file that the output
             // function names.
             int counter = 0;
             return ExtractPronunciation(p, counter, key);
         },
         [](const AppPaths& p) { return p.at(PathId::Mp3TempFolder) + QStringLiteral("0.mp3"); }},
        {"stroke animation", PathId::HanZiGifStore, 1,
         [](AppPaths& p, const QString& key) { return ExtractStrokeAnimation(p, key); },
         [](const AppPaths& p) { return p.at(PathId::HanZiGifFile); }},
        {"picture", PathId::PinYinPngStore, 1,
         [under](AppPaths& p, const QString& key) { return ExtractPicture(p, key, under("out/pinyin.png")(p), 1); },
         under("out/pinyin.png")},
        {"stroke picture", PathId::HanZiBiHuaPngStore, 1,
         [under](AppPaths& p, const QString& key) {
             return ExtractStrokePicture(p, key, under("out/stroke.png")(p));
         },
         under("out/stroke.png")},
        {"generic", PathId::CommonTempStore, 1,
         [under](AppPaths& p, const QString& key) {
             // The limit is passed explicitly here. The other readers take none, yet must stop at
             // the same key length.
             return ExtractBlob(p.at(PathId::CommonTempStore), key, 1, under("out/blob.bin")(p), 200);
         },
         under("out/blob.bin")},
    };
}

TEST_F(KeywordStoreTest, BlobReadersWriteTheBlobOfTheTrimmedKeyWithinTheQueryLimit)
{
    // The quoted query around a key takes 46 bytes plus the terminator, so a
    // 200-byte query holds a key of 153 UTF-8 bytes.
    const QString longestAscii(153, QLatin1Char('k'));
    // One byte more needs 46 + 154 + 1 = 201 bytes and no longer fits.
    const QString tooLongAscii(154, QLatin1Char('k'));
    // 51 * 3 = 153 bytes fit exactly, while 52 * 3 = 156 do not. The limit therefore counts UTF-8
    // bytes, not characters.
    const QString longestHan(51, QChar(0x5B57));  // 字, three bytes each
    const QString tooLongHan(52, QChar(0x5B57));
    // The keys that are too long are stored as well, so failing to find them comes from the limit
    // and not from a missing row. The same holds for the empty key.
    const std::vector<std::pair<QString, QByteArray>> rows = {
        {QStringLiteral("字"), QByteArray("\x89PNG\0zi", 7)},
        {QString(), QByteArray("empty key")},
        {QStringLiteral("it's"), QByteArray("apostrophe")},
        {longestAscii, QByteArray("longest ascii")},
        {tooLongAscii, QByteArray("too long ascii")},
        {longestHan, QByteArray("longest han")},
        {tooLongHan, QByteArray("too long han")},
    };
    struct Case {
        QString key;
        std::optional<QByteArray> blob;
    };
    const Case cases[] = {
        {QStringLiteral(" 字\t"), rows[0].second},
        {QStringLiteral("it's"), rows[2].second},
        {QStringLiteral("x' or '1'='1"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral(" \t "), std::nullopt},
        {longestAscii, rows[3].second},
        {tooLongAscii, std::nullopt},
        {longestHan, rows[5].second},
        {tooLongHan, std::nullopt},
    };

    for (BlobReader& reader : blobReaders()) {
        SCOPED_TRACE(reader.name);
        ASSERT_NO_FATAL_FAILURE(buildBlobStore(paths_.at(reader.store), reader.blobColumn, rows));
        const QString output = reader.output(paths_);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key.left(20).toStdString());
            // Without this, the file written for an earlier key could pass for the output of this
            // one.
            QFile::remove(output);
            EXPECT_EQ(reader.run(paths_, c.key), c.blob.has_value());
            // Found and written go together: a key that is not found must leave no file at all.
            EXPECT_EQ(readFile(output), c.blob);
        }
    }
}

TEST_F(KeywordStoreTest, BlobReadersFindNothingInMissingOrForeignStores)
{
    const QByteArray notSqlite(600, 'n');
    struct Condition {
        const char* name;
        std::function<void(const QString& store, int blobColumn)> prepare;
    };
    const Condition conditions[] = {
        {"missing store", [](const QString&, int) {}},
        {"not an SQLite file", [&](const QString& store, int) { writeFile(store, notSqlite); }},
        {"no tablename",
         [](const QString& store, int) {
             // A sound SQLite file with the wanted key in it, but under another table name, so
             // only the missing `tablename` can make the reader fail.
             buildStore(store, QStringLiteral("create table othertable(strkeyword, picture)"), {});
             KeywordStore s;
             ASSERT_EQ(s.open(store, false), 0);
             ASSERT_EQ(s.exec(QStringLiteral("insert into othertable values(?, ?)"),
                              {QStringLiteral("字"), QByteArray("x")}),
                       0);
         }},
    };

    for (const Condition& condition : conditions) {
        for (BlobReader& reader : blobReaders()) {
            SCOPED_TRACE(std::string(condition.name) + " / " + reader.name);
            const QString store = paths_.at(reader.store);
            // The readers use the same paths under every condition. The file left by the previous
            // condition has to go, or the missing store would exist and the new table would be
            // created in a file that is not SQLite.
            QFile::remove(store);
            // With the folder in place, a reader that opened its store with permission to create
            // it would succeed and be caught by the last check.
            ASSERT_TRUE(QDir().mkpath(QFileInfo(store).absolutePath()));
            ASSERT_NO_FATAL_FAILURE(condition.prepare(store, reader.blobColumn));
            // Has no value for the missing store, so the comparison after the run covers both a
            // store that was created and one that was changed.
            const std::optional<QByteArray> before = readFile(store);

            EXPECT_FALSE(reader.run(paths_, QStringLiteral("字")));
            EXPECT_FALSE(QFileInfo::exists(reader.output(paths_)));
            EXPECT_EQ(readFile(store), before); // a missing store stays missing
        }
    }
}

TEST_F(KeywordStoreTest, GenericReaderHonoursItsQueryLimit)
{
    struct Case {
        int limit;
        int keyBytes;
        bool found;
    };
    // The same 47 bytes go to the query and its terminator at either limit: 200 - 47 = 153 and
    // 4000 - 47 = 3953. One byte more finds nothing.
    const Case cases[] = {{200, 153, true}, {200, 154, false}, {4000, 3953, true}, {4000, 3954, false}};
    const QString store = file(QStringLiteral("Audio.data"));
    const QString output = file(QStringLiteral("Temp.mp3"));
    std::vector<std::pair<QString, QByteArray>> rows;
    for (const Case& c : cases)
        rows.push_back({QString(c.keyBytes, QLatin1Char('s')), QByteArray::number(c.keyBytes)});
    // All four keys are in the store, each with its own length as the blob, so only the limit
    // decides what is found.
    ASSERT_NO_FATAL_FAILURE(buildBlobStore(store, 1, rows));

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << " / " << c.keyBytes);
        QFile::remove(output);
        EXPECT_EQ(ExtractBlob(store, QString(c.keyBytes, QLatin1Char('s')), 1, output, c.limit), c.found);
        EXPECT_EQ(readFile(output).has_value(), c.found);
    }
}

TEST_F(KeywordStoreTest, EachRowOverwritesTheOutputSoTheLastRowRemains)
{
    // The first blob is the longer one. If the second were written over it without truncating the
    // file, the tail of the first would remain.
    ASSERT_NO_FATAL_FAILURE(buildBlobStore(paths_.at(PathId::PinYinPngStore), 1,
                                           {{QStringLiteral("ma1"), QByteArray("first picture, longer")},
                                            {QStringLiteral("ma1"), QByteArray("second")}}));
    const QString output = file(QStringLiteral("ma.png"));
    EXPECT_TRUE(ExtractPicture(paths_, QStringLiteral("ma1"), output, 1));
    EXPECT_EQ(readFile(output), QByteArray("second"));
}

TEST_F(KeywordStoreTest, PictureKindsChooseTheirStores)
{
    struct Kind {
        int kind;
        PathId store;
    };
    // The numbers have gaps, so a kind cannot be turned into a store by counting. The list after
    // the loop below tries values in and around those gaps.
    const Kind kinds[] = {
        {1, PathId::PinYinPngStore},
        {2, PathId::HanZiWeakGrayPngStore},
        {6, PathId::PinYinBlackShowPngStore},
        {11, PathId::HZOnePartFormGreenPngStore},
        {12, PathId::HZEryPartFormPngStore},
        {100, PathId::HZWeakBlackNoGridPngStore},
        {101, PathId::HZGreenNoGridPngStore},
        {102, PathId::HZBlueNoGridPngStore},
        {200, PathId::BookWeakBlackHanZiPngStore},
        {201, PathId::BookWeakGrayHanZiPngStore},
        {1000, PathId::SwfStore},
    };
    // Each store holds the same key with a blob naming its kind, so reading from the wrong store
    // shows up in the output.
    for (const Kind& k : kinds)
        ASSERT_NO_FATAL_FAILURE(buildBlobStore(paths_.at(k.store), 1,
                                               {{QStringLiteral("字"), "kind " + QByteArray::number(k.kind)}}));

    const QString output = file(QStringLiteral("out/picture.png"));
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Old content is planted before each call, so the check proves that this call replaced it.
        ASSERT_NO_FATAL_FAILURE(writeFile(output, "stale"));
        EXPECT_TRUE(ExtractPicture(paths_, QStringLiteral("字"), output, k.kind));
        EXPECT_EQ(readFile(output), "kind " + QByteArray::number(k.kind));
    }

    // Other kinds leave the output as it was.
    for (int kind : {0, 3, 5, 7, 13, 103, 202, 999, 1001, -1}) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(writeFile(output, "stale"));
        EXPECT_FALSE(ExtractPicture(paths_, QStringLiteral("字"), output, kind));
        EXPECT_EQ(readFile(output), QByteArray("stale"));
    }

    // A known kind clears the output even when the key is absent.
    ASSERT_NO_FATAL_FAILURE(writeFile(output, "stale"));
    // The old output goes even though nothing takes its place, so the picture of an earlier key
    // cannot be shown for this one.
    EXPECT_FALSE(ExtractPicture(paths_, QStringLiteral("不在"), output, 1));
    EXPECT_FALSE(QFileInfo::exists(output));
}

// One document's pictures come through one opening of each store; the next
// document's reader opens the stores anew and so sees one replaced in between.
TEST_F(KeywordStoreTest, PictureStoresReadADocumentsPicturesFromStoresOpenedOnce)
{
    const QString store = paths_.at(PathId::PinYinPngStore);
    ASSERT_NO_FATAL_FAILURE(buildBlobStore(store, 1, {{QStringLiteral("ma1"), QByteArray("ma, first")},
                                                      {QStringLiteral("ma2"), QByteArray("ma2")}}));
    // Stands for one document: it keeps the stores it has opened until it is destroyed, which the
    // replacement further down depends on.
    PictureStores document(paths_);
    // The key is trimmed here as in the extract functions, but the blob is returned instead of
    // being written to a file.
    EXPECT_EQ(document.picture(1, QStringLiteral(" ma1 ")), QByteArray("ma, first"));
    EXPECT_EQ(document.picture(1, QStringLiteral("ma2")), QByteArray("ma2"));
    EXPECT_EQ(document.picture(1, QStringLiteral("ma3")), std::nullopt);
    EXPECT_EQ(document.picture(7, QStringLiteral("ma1")), std::nullopt); // a kind without a store
    // A missing store is not found and not made.
    EXPECT_EQ(document.picture(2, QStringLiteral("马")), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(paths_.at(PathId::HanZiWeakGrayPngStore)));
    // The store is replaced (a new program version laid out): the open
    // reader still reads the one it opened, the next document's the new one.
    const QString next = file(QStringLiteral("next.data"));
    ASSERT_NO_FATAL_FAILURE(buildBlobStore(next, 1, {{QStringLiteral("ma1"), QByteArray("ma, second")}}));
    // POSIX rename puts the new file in place of the old one in a single step, and a handle
    // already open keeps reading the old file. QFile::rename would refuse, because the target
    // exists.
    ASSERT_EQ(::rename(QFile::encodeName(next).constData(), QFile::encodeName(store).constData()), 0);
    EXPECT_EQ(document.picture(1, QStringLiteral("ma1")), QByteArray("ma, first"));
    // A temporary reader has opened nothing yet, so it finds the file that the path names now.
    EXPECT_EQ(PictureStores(paths_).picture(1, QStringLiteral("ma1")), QByteArray("ma, second"));
    // Written as a scratch file, the output of an earlier key removed first.
    const QString output = file(QStringLiteral("out/ma.png"));
    EXPECT_TRUE(document.writePicture(1, QStringLiteral("ma2"), output));
    EXPECT_EQ(readFile(output), QByteArray("ma2"));
    // The file written for ma2 is still there, so its absence afterwards shows that a failed write
    // removes it.
    EXPECT_FALSE(document.writePicture(1, QStringLiteral("ma3"), output));
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(KeywordStoreTest, PronunciationRotatesTenFilesAndBecomesTheCurrentOne)
{
    // Three rows share zi4, with another key between them. Each match gets a file of its own, in
    // row order.
    ASSERT_NO_FATAL_FAILURE(buildBlobStore(paths_.at(PathId::HanZiMp3Store), 5,
                                           {{QStringLiteral("zi4"), QByteArray("row one")},
                                            {QStringLiteral("ma1"), QByteArray("ma")},
                                            {QStringLiteral("zi4"), QByteArray("row two")},
                                            {QStringLiteral("zi4"), QByteArray("row three")}}));
    const QString folder = paths_.at(PathId::Mp3TempFolder);

    int counter = 8;
    EXPECT_TRUE(ExtractPronunciation(paths_, counter, QStringLiteral("zi4")));
    // The counter itself keeps growing and only the file name takes its last digit: 8, 9 and 10
    // give 8.mp3, 9.mp3 and 0.mp3, and the next value is 11.
    EXPECT_EQ(counter, 11);
    EXPECT_EQ(readFile(folder + "8.mp3"), QByteArray("row one"));
    EXPECT_EQ(readFile(folder + "9.mp3"), QByteArray("row two"));
    EXPECT_EQ(readFile(folder + "0.mp3"), QByteArray("row three"));
    // The last file written becomes the current pronunciation. The reader stores it in paths_,
    // which is why it takes the paths by non-const reference.
    EXPECT_EQ(paths_.at(PathId::CurrentPronunciation), folder + "0.mp3");

    EXPECT_TRUE(ExtractPronunciation(paths_, counter, QStringLiteral("ma1")));
    EXPECT_EQ(counter, 12);
    EXPECT_EQ(readFile(folder + "1.mp3"), QByteArray("ma"));
    EXPECT_EQ(paths_.at(PathId::CurrentPronunciation), folder + "1.mp3");

    // A key without a row leaves both the counter and the current pronunciation alone, so the
    // previous sound can still be played.
    EXPECT_FALSE(ExtractPronunciation(paths_, counter, QStringLiteral("none")));
    EXPECT_EQ(counter, 12);
    EXPECT_EQ(paths_.at(PathId::CurrentPronunciation), folder + "1.mp3");
}

// ---- list loaders ----

TEST_F(KeywordStoreTest, LoadersCreateOnlyTheStoresTheyMayCreate)
{
    // Reduces each loader to the number of entries it returns, which must be 0 for a missing,
    // foreign or differently laid out file.
    struct Loader {
        const char* name;
        bool createsStore;
        std::function<qsizetype(const QString&)> count;
    };
    const Loader loaders[] = {
        {"word phrases", false, [](const QString& s) { return LoadWordPhrases(s).keys.size(); }},
        // a missing key-point store stays missing, for the data-folder builder to lay out again
        {"key points", false, [](const QString& s) { return LoadKeyPoints(s).titles.size(); }},
        {"done characters", true, [](const QString& s) { return LoadDoneCharacters(s).size(); }},
        {"next sentence", false, [](const QString& s) { return FindNextSentence(s, QStringLiteral("Hi.")).size(); }},
        {"phrases", false,
         [](const QString& s) { return FindPhrasesWithCharacter(s, QStringLiteral("字"), 2).size(); }},
    };
    for (const Loader& loader : loaders) {
        SCOPED_TRACE(loader.name);
        const QString missing = file(QStringLiteral("missing-%1.data").arg(loader.name));
        EXPECT_EQ(loader.count(missing), 0);
        EXPECT_EQ(QFileInfo::exists(missing), loader.createsStore);

        const QString foreign = file(QStringLiteral("foreign-%1.data").arg(loader.name));
        const QByteArray text(700, 'f');
        ASSERT_NO_FATAL_FAILURE(writeFile(foreign, text));
        EXPECT_EQ(loader.count(foreign), 0);
        // The done-characters loader may create its store, but even it must not overwrite an
        // existing file that is no store.
        EXPECT_EQ(readFile(foreign), text);

        const QString otherTable = file(QStringLiteral("other-%1.data").arg(loader.name));
        ASSERT_NO_FATAL_FAILURE(buildStore(otherTable, QStringLiteral("create table othertable(strkeyword)"), {}));
        EXPECT_EQ(loader.count(otherTable), 0);
    }
}

TEST_F(KeywordStoreTest, WordPhrasesAreTrimmedAndTheFirstKeyWins)
{
    const QString path = paths_.at(PathId::WordPhraseStore);
    ASSERT_NO_FATAL_FAILURE(buildStore(path, QStringLiteral("create table tablename(strkeyword, strcontent)"),
                                       {{QStringLiteral(" 你好 "), QStringLiteral(" hello\r\n")},
                                        {QStringLiteral("再见"), QStringLiteral("　　bye")},
                                        {QStringLiteral("你好"), QStringLiteral("second")}}));
    const WordPhraseList list = LoadWordPhrases(path);
    // Both rows for 你好 stay in the list, and keys and contents run in parallel by index. The
    // lookup returns the first match, so `second` is not reached through it.
    EXPECT_EQ(list.keys, (QStringList{"你好", "再见", "你好"}));
    // A full-width space is text, not padding.
    EXPECT_EQ(list.contents, (QStringList{"hello", "　　bye", "second"}));
    EXPECT_EQ(LookupWordPhrase(list, QStringLiteral("你好")), QStringLiteral("hello"));
    EXPECT_EQ(LookupWordPhrase(list, QStringLiteral("再见")), QStringLiteral("　　bye"));
    EXPECT_EQ(LookupWordPhrase(list, QStringLiteral("谢谢")), QString());
}

TEST_F(KeywordStoreTest, KeyPointsComeInKeyOrderWithApostrophesRestored)
{
    const QString path = paths_.at(PathId::KeyPointStore);
    ASSERT_NO_FATAL_FAILURE(buildStore(
        path, QStringLiteral("create table tablename(strkeyword, strtitle, strtext)"),
        {{QStringLiteral("b"), QStringLiteral(" Don*t forget "), QStringLiteral("It*s *this* one.")},
         {QStringLiteral("a"), QStringLiteral("First"), QVariant()}}));
    // The rows were stored as b, then a, and come back sorted by key. Each * turns into an
    // apostrophe, also when a pair of them surrounds a word, and a NULL text becomes empty.
    const KeyPointList list = LoadKeyPoints(path);
    EXPECT_EQ(list.titles, (QStringList{"First", "Don't forget"}));
    EXPECT_EQ(list.texts, (QStringList{"", "It's 'this' one."}));
}

TEST_F(KeywordStoreTest, DoneCharactersAreTrimmedKeys)
{
    const QString path = paths_.at(PathId::DoneCharactersStore);
    ASSERT_NO_FATAL_FAILURE(buildStore(path, QStringLiteral("create table tablename(strkeyword)"),
                                       {{QStringLiteral(" 字 ")}, {QStringLiteral("文")}}));
    EXPECT_EQ(LoadDoneCharacters(path), (QStringList{"字", "文"}));
}

TEST_F(KeywordStoreTest, NextSentenceIsLookedUpInItsStoredForm)
{
    const QString path = paths_.at(PathId::DialogNextSentenceStore);
    // Sentences are stored with * for the apostrophe. The row holding a real apostrophe cannot be
    // reached, because the lookup turns `It's raw.` into `It*s raw.` first.
    ASSERT_NO_FATAL_FAILURE(buildStore(path, QStringLiteral("create table tablename(strkeyword, strnextsen)"),
                                       {{QStringLiteral("I*m fine, thanks."), QStringLiteral("What*s your\r\n name?\n")},
                                        {QStringLiteral("It's raw."), QStringLiteral("never returned")},
                                        {QStringLiteral("Hello."), QStringLiteral("  How are you?  ")},
                                        {QString(), QStringLiteral("blank")}}));
    struct Case {
        const char* sentence;
        const char* next;
    };
    // The answer is turned back the other way: line breaks are removed, * becomes an apostrophe
    // and outer blanks go. A sentence already written with * finds the same row, and a blank one
    // does not return the row without a key.
    const Case cases[] = {
        {"  I'm fine, thanks. ", "What's your name?"},
        {"I*m fine, thanks.", "What's your name?"},
        {"It's raw.", ""},
        {"Hello.", "How are you?"},
        {"x' or '1'='1", ""},
        {"  ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(FindNextSentence(path, QString::fromUtf8(c.sentence)), QString::fromUtf8(c.next));
    }
}

TEST_F(KeywordStoreTest, PhrasesWithACharacterComeShortestFirstUpToOneOverTheLimit)
{
    const QString path = paths_.at(PathId::HanZiMp3Store);
    // The length column is filled from the text. The expected order follows that length and not
    // the length of the key: the 20-character key of 字形结构 comes before the 17-character key of
    // 字体设计师.
    const auto row = [](const char* key, const char* hanzi) {
        const QString text = QString::fromUtf8(hanzi);
        return QVariantList{QString::fromUtf8(key), text, text.size(), QString(), QString(), QByteArray("mp3")};
    };
    ASSERT_NO_FATAL_FAILURE(buildStore(path, kMp3Table,
                                       {row("_zi4_xing2_jie2_gou4", "字形结构"),
                                        row("zi4ti3she4ji4shi1", "字体设计师"),
                                        row("_han4_zi4_biao3", "汉字表"),
                                        row("_ma1", "妈"),
                                        row("_zi4", "字"),
                                        row("_hai2_zi5", "孩子"),
                                        row("_zi3", "子"),
                                        row("_zi4_mu3", "字母")}));
    struct Case {
        const char* entry;
        int limit;
        QStringList keys;
    };
    // A limit of 2 gives three keys and a limit of 0 gives one, so a caller can tell that there
    // are more than it asked for. Pinyin in brackets narrows the search and is trimmed. No phrase
    // containing 字 is read zi3, so that entry finds nothing.
    const Case cases[] = {
        {"字", 2, {"_zi4", "_zi4_mu3", "_han4_zi4_biao3"}},
        {"字", 0, {"_zi4"}},
        {"字", 10, {"_zi4", "_zi4_mu3", "_han4_zi4_biao3", "_zi4_xing2_jie2_gou4", "zi4ti3she4ji4shi1"}},
        // The filter counts only after the first character of a key.
        {"字(zi4)", 10, {"_zi4", "_zi4_mu3", "_han4_zi4_biao3", "_zi4_xing2_jie2_gou4"}},
        {"字( zi4 )", 1, {"_zi4", "_zi4_mu3"}},
        {"字(zi3)", 10, {}},
        {"子(zi3)", 10, {"_zi3"}},
        {"子", 10, {"_zi3", "_hai2_zi5"}},
        {"猫", 2, {}},
        {"", 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entry << " / " << c.limit);
        EXPECT_EQ(FindPhrasesWithCharacter(path, QString::fromUtf8(c.entry), c.limit), c.keys);
    }
}

// ---- study log ----

TEST_F(KeywordStoreTest, StudyLogCreatesItsStoreAndRefusesADuplicateKey)
{
    const QString path = paths_.at(PathId::StudyLogStore);
    // Only the folder is prepared; the store file itself has to come from the first append.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_FALSE(QFileInfo::exists(path));

    // The key looks like SQL and both texts hold apostrophes; they must be stored as written.
    EXPECT_TRUE(AppendStudyLog(path, QStringLiteral("x' or '1'='1"), QStringLiteral("it's logged")));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(AppendStudyLog(path, QStringLiteral("2024-05-01 字"), QStringLiteral("second")));
    // The key must be unique: the second entry is refused, and the rows read below show that the
    // first one keeps its text.
    EXPECT_FALSE(AppendStudyLog(path, QStringLiteral("2024-05-01 字"), QStringLiteral("duplicate")));

    // rowid gives the order in which the entries were added.
    const auto table = QueryStore(path, false, QStringLiteral("select strkeyword, strlog from tablename order by rowid"));
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[0], (QStringList{"x' or '1'='1", "it's logged"}));
    EXPECT_EQ(table->rows[1], (QStringList{"2024-05-01 字", "second"}));
}

TEST_F(KeywordStoreTest, StudyLogInAReadOnlyFolderIsNotWritten)
{
    QString folder = file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Without write permission no file can be created in the folder, while execute permission
    // still lets paths inside it be looked up.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
        // Permissions do not stop root: take a folder nobody may create files in.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        folder = QStringLiteral("/proc/self");
    }

    const QString path = folder + QStringLiteral("/StudyLog.data");
    EXPECT_FALSE(AppendStudyLog(path, QStringLiteral("key"), QStringLiteral("text")));
    EXPECT_FALSE(QFileInfo::exists(path));
    // Loading from a folder that cannot be written must end in an empty list as well.
    EXPECT_TRUE(LoadKeyPoints(folder + QStringLiteral("/KeyPoint.data")).titles.isEmpty());
    // Names the folder afresh, because `folder` may point to /proc/self by now.
    QFile::setPermissions(file(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace lumo
