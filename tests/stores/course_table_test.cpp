/*
 * Checks how a course script, an SQLite file with one row per spoken line, is loaded into a
 * CourseTable. A helper writes scripts with a chosen number of rows, and a recording notice sink
 * catches the messages for the user. The tests cover order and text restoring, the reset after a
 * failed load, and the limit of 3000 lines.
 */
#include "stores/course_table.h"
#include "stores/keyword_store.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace lumo {
namespace {

// Kind and text are joined into one string, so a single comparison covers both: kind 1 gives a
// leading "1".
struct Notices : NoticeSink {
    QStringList shown;
    void showNotice(int kind, const QString& text, int) override { shown << QString::number(kind) + text; }
};

// Row 1, for example, starts at 1000, ends at "1900" stored as text, holds "It*s line\n1" and has
// the placeholder "tmpchntxt" as its Chinese. The loader must turn each of these into its final
// form.
QString makeScript(const QTemporaryDir& dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("course.script"));
    KeywordStore s;
    EXPECT_EQ(s.open(path, true), 0);
    s.exec(QStringLiteral("create table tablename(linecnt, starttime, endtime, fgnstartpos, fgntxtlen, chnstartpos, "
                          "chntxtlen, fgntxt, chntxt)"));
    s.transaction([&] {
        for (int i = rows - 1; i >= 0; --i) // stored out of order: loading sorts by start time
            s.exec(QStringLiteral("insert into tablename values(?, ?, ?, 0, '', 0, 0, ?, ?)"),
                   {i, i * 1000, QString::number(i * 1000 + 900), QStringLiteral("It*s line\n%1").arg(i),
                    i % 2 ? QStringLiteral("tmpchntxt") : QStringLiteral("第%1句").arg(i)});
        // True commits the rows. One transaction for the whole loop also spares a commit per row,
        // which matters with 3005 of them.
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
    // The length is the end time of the last line, 2 * 1000 + 900, not a sum of durations.
    EXPECT_EQ(table.textLength, 2900);
    EXPECT_EQ(table.english, (QStringList{"It's line0", "It's line1", "It's line2"}));
    // The placeholder of row 1 becomes an empty string, so both lists keep the same indices.
    EXPECT_EQ(table.chinese, (QStringList{"第0句", "", "第2句"}));
    EXPECT_EQ(table.allText, QStringLiteral("It's line0It's line1It's line2"));
}

TEST(CourseTable, UnopenableScriptLeavesTheTableEmpty)
{
    QTemporaryDir dir;
    Notices n;
    CourseTable table;
    // A successful load comes first, so the checks below prove that a failed load clears old data.
    ASSERT_TRUE(LoadCourseTable(makeScript(dir, 2), table, n));
    // The second path is a folder: it exists but cannot be opened as a store.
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
    // Rows are stored last first, so 2999 * 1000 here shows that the limit applies after sorting;
    // cutting first would have kept rows 3004 down to 5.
    EXPECT_EQ(table.records[2999].starttime, 2999000);
    // Dropping lines is reported once, yet the load still counts as successful.
    EXPECT_EQ(n.shown.size(), 1);
}

} // namespace
} // namespace lumo
