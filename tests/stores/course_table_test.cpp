/*
 * Checks how a course script, an SQLite file with one row per sentence, becomes a CourseTable in
 * memory. The tests write a script through KeywordStore, load it with LoadCourseTable and compare
 * records, texts and the notices that a recording sink collected. They cover the order and the
 * restoring of texts, a script that cannot be opened, the cap on sentences, and numbers outside
 * the 32-bit range.
 */
#include "stores/course_table.h"
#include "stores/keyword_store.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <iterator>
#include <limits>

namespace lumo {
namespace {

// Records each notice as its kind followed by its text, so one string comparison checks both.
struct Notices : NoticeSink {
    QStringList shown;
    void showNotice(int kind, const QString& text, int) override { shown << QString::number(kind) + text; }
};

// Writes `rows` sentences, sentence i running from i * 1000 to i * 1000 + 900, and returns the
// path. End times are bound as text and start times as integers, so loading has to read both
// forms.
QString makeScript(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("course.script"));
    KeywordStore s;
    EXPECT_EQ(s.open(path, true), 0);
    s.exec(QStringLiteral("create table tablename(linecnt, starttime, endtime, fgnstartpos, fgntxtlen, chnstartpos, "
                          "chntxtlen, fgntxt, chntxt)"));
    // One transaction holds all the inserts, so the 3005-row script is not committed row by row.
    // Returning true commits it.
    s.transaction([&] {
        for (int i = rows - 1; i >= 0; --i) // stored out of order: loading sorts by start time
            s.exec(QStringLiteral("insert into tablename values(?, ?, ?, 0, '', 0, 0, ?, ?)"),
                   {i, i * 1000, QString::number(i * 1000 + 900), QStringLiteral("It*s line\n%1").arg(i),
                    i % 2 ? QStringLiteral("tmpchntxt") : QStringLiteral("第%1句").arg(i)});
        return true;
    });
    return path;
}

TEST(CourseTable, LoadsInTimeOrderWithTextsRestored)
{
    QTemporaryDir dir;
    Notices n;
    CourseTable table;
    ASSERT_TRUE(LoadCourseTable(makeScript(dir, 3), table, n));
    EXPECT_TRUE(n.shown.isEmpty());
    EXPECT_EQ(table.count, 3);
    EXPECT_EQ(table.records[1].starttime, 1000);
    EXPECT_EQ(table.records[1].endtime, 1900);
    // The end of the last sentence: 2 * 1000 + 900.
    EXPECT_EQ(table.textLength, 2900);
    EXPECT_EQ(table.english, (QStringList{"It's line0", "It's line1", "It's line2"}));
    // Row 1 was stored with the text `tmpchntxt`, which loads as no translation at all.
    EXPECT_EQ(table.chinese, (QStringList{"第0句", "", "第2句"}));
    EXPECT_EQ(table.allText, QStringLiteral("It's line0It's line1It's line2"));
}

TEST(CourseTable, UnopenableScriptLeavesTheTableEmpty)
{
    QTemporaryDir dir;
    Notices n;
    CourseTable table;
    ASSERT_TRUE(LoadCourseTable(makeScript(dir, 2), table, n));
    // A file that does not exist, then a folder. The table still holds two sentences from the load
    // above, so the zeros below show that a failed load clears it.
    for (const QString& path : {dir.filePath(QStringLiteral("none.script")), dir.path()}) {
        EXPECT_FALSE(LoadCourseTable(path, table, n));
        EXPECT_EQ(table.count, 0);
        EXPECT_TRUE(table.english.isEmpty());
        EXPECT_EQ(table.records[0].endtime, 0);
    }
    EXPECT_EQ(n.shown, (QStringList{"1打开播放数据文件失败!", "1打开播放数据文件失败!"}));
}

TEST(CourseTable, LongScriptsKeepTheFirst3000)
{
    QTemporaryDir dir;
    Notices n;
    CourseTable table;
    ASSERT_TRUE(LoadCourseTable(makeScript(dir, 3005), table, n));
    EXPECT_EQ(table.count, 3000);
    EXPECT_EQ(table.english.size(), 3000);
    // Row 2999 is the last one kept; the five latest sentences are dropped with a single notice.
    EXPECT_EQ(table.records[2999].starttime, 2999000);
    EXPECT_EQ(n.shown.size(), 1);
}

// Numbers as a script may hold them, REAL, INTEGER or text: what does not
// fit in 32 bits is no time, not whatever the conversion makes of it.
TEST(CourseTable, NumbersThatDoNotFitAreNoTime)
{
    // 3e9 lies above 2147483647 and gives 0, while both 32-bit limits themselves are kept. A
    // fraction is cut off, so 1500.75 gives 1500.
    const struct {
        QVariant stored;
        qint32 start;
    } cases[] = {
        {1e300, 0},
        {-1e300, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {3e9, 0},
        {qint64(3000000000), 0},
        {qint64(-3000000000), 0},
        {QStringLiteral("1e300"), 0},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {qint64(2147483647), 2147483647},
        {1500.75, 1500},
        {QStringLiteral("2500"), 2500},
        {QStringLiteral("later"), 0},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("course.script"));
    KeywordStore s;
    ASSERT_EQ(s.open(path, true), 0);
    s.exec(QStringLiteral("create table tablename(linecnt, starttime, endtime, fgnstartpos, fgntxtlen, chnstartpos, "
                          "chntxtlen, fgntxt, chntxt)"));
    for (int i = 0; i < int(std::size(cases)); ++i)
        ASSERT_EQ(s.exec(QStringLiteral("insert into tablename values(?, ?, ?, 0, 0, ?, 0, 'a', 'b')"),
                         {i, cases[i].stored, cases[i].stored, cases[i].stored}),
                  0);
    s.close();
    Notices n;
    CourseTable table;
    ASSERT_TRUE(LoadCourseTable(path, table, n));
    ASSERT_EQ(table.count, int(std::size(cases)));
    for (int k = 0; k < table.count; ++k) {
        const CourseSentence& r = table.records[std::size_t(k)];
        ASSERT_GE(r.linecnt, 0);
        ASSERT_LT(r.linecnt, int(std::size(cases)));
        // Loading sorts by start time, so record k need not be case k. The stored linecnt leads
        // back to the case.
        const qint32 want = cases[r.linecnt].start;
        EXPECT_EQ(r.starttime, want) << cases[r.linecnt].stored.toString().toStdString();
        EXPECT_EQ(r.endtime, want) << cases[r.linecnt].stored.toString().toStdString();
        EXPECT_EQ(r.chnstartpos, want) << cases[r.linecnt].stored.toString().toStdString();
    }
}

} // namespace
} // namespace lumo
