/*
 * Records results and rounds through a store and checks what is read back from them: counts,
 * averages, the most missed words, the CSV export, the line to practise a word in and the latest
 * rounds. The store stamps each result with the calendar's time, so tests turn the calendar first,
 * while the statistics get their own "today" as an argument. The last two tests also read a record
 * without a rounds table and one that does not exist.
 */
#include "features/study_record/study_stats.h"
#include "study_clock.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace lumo {
namespace {

struct StudyStatsTest : ::testing::Test {
    QTemporaryDir dir;
    StudyCalendar calendar;
    StudyStore store{calendar.clock()};
    void SetUp() override { ASSERT_EQ(store.open(dir.filePath(QStringLiteral("s.db"))), StudyStoreState::Ready); }
    // A failed ASSERT here leaves only this helper, and the test that called it goes on.
    void record(const StudyResult& r) { ASSERT_TRUE(store.record(r)) << store.problem().toStdString(); }
    StudyResult character(const QString& text, int misses)
    {
        return {{StudyKind::Character, text, QStringLiteral("写字板")}, {}, {}, misses};
    }
};

TEST_F(StudyStatsTest, CountsDaysPassesWeeksAndTheMostMissed)
{
    const StudyWord lilyMissed{QStringLiteral("Lily"), StudyWordMark::Missed};
    const StudyWord goodGood{QStringLiteral("Good"), StudyWordMark::Good};
    calendar.goToDay(1); // Monday
    record(lineResult(QStringLiteral("Good morning, Lily."), 50, {goodGood, lilyMissed}));
    record(lineResult(QStringLiteral("How are you?"), 60));
    // A word can be missed in a line that passes: "fine" counts among the missed words, but the
    // score of 90 keeps the line out of the queue.
    record(lineResult(QStringLiteral("I am fine."), 90, {{QStringLiteral("fine"), StudyWordMark::Missed}}));
    record(character(QStringLiteral("学"), 2));
    calendar.goToDay(3);
    record(lineResult(QStringLiteral("Good morning, Lily."), 40, {goodGood, {QStringLiteral("lily"), StudyWordMark::Missed}}));
    record(character(QStringLiteral("学"), 1));
    record(character(QStringLiteral("飞"), 0));
    record({{StudyKind::Question, QStringLiteral("“飞”的拼音"), QStringLiteral("试卷 1")}, {}, false});
    calendar.goToDay(9); // the next week's Tuesday
    record(lineResult(QStringLiteral("How are you?"), 100));
    record(character(QStringLiteral("飞"), 4));

    const auto stats = computeStudyStats(store, calendar.dayNumber(9));
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->results, 10);
    // Three lines, two characters and one question; repeated practice adds results but no items.
    EXPECT_EQ(stats->items, 6);
    ASSERT_EQ(stats->days.size(), 3u);
    EXPECT_EQ(stats->days[0].day, calendar.dayNumber(1));
    EXPECT_EQ(stats->days[0].results, 4);
    // Scores 60 and 90 pass and 50 does not, so 60 is already a pass.
    EXPECT_EQ(stats->days[0].linesPassed, 2);
    EXPECT_EQ(stats->days[1].linesPassed, 0);
    EXPECT_EQ(stats->days[2].linesPassed, 1);
    ASSERT_EQ(stats->weeks.size(), 2u);
    EXPECT_EQ(stats->weeks[0].monday, calendar.dayNumber(1));
    // Only line scores enter the average. The characters and the question of that week have none
    // and do not pull it down.
    EXPECT_DOUBLE_EQ(stats->weeks[0].averageScore, (50 + 60 + 90 + 40) / 4.0);
    EXPECT_EQ(stats->weeks[1].monday, calendar.dayNumber(8));
    EXPECT_DOUBLE_EQ(stats->weeks[1].averageScore, 100);
    ASSERT_EQ(stats->missedWords.size(), 2u);
    EXPECT_EQ(stats->missedWords[0].count, 2) << "Lily and lily are one word";
    EXPECT_EQ(stats->missedWords[1], (MissedText{QStringLiteral("fine"), 1}));
    // The count is of results with a miss, not of the misses in them: 学 had 2 and then 1 and
    // counts 2, while 飞 had 0 and then 4 and counts 1.
    EXPECT_EQ(stats->missedCharacters,
              (std::vector<MissedText>{{QStringLiteral("学"), 2}, {QStringLiteral("飞"), 1}}));
    // Lily's line (missed on days 1 and 3), the question and 学 are in the queue; 飞
    // was written well the first time, so its later miss on day 9 brings it in.
    EXPECT_EQ(stats->queue, 4);

    const auto top = computeStudyStats(store, calendar.dayNumber(9), 1);
    ASSERT_EQ(top->missedCharacters.size(), 1u);
}

TEST_F(StudyStatsTest, ExportsEveryResultAsCsvThatASpreadsheetReadsSafely)
{
    calendar.goToDay(1);
    record(lineResult(QStringLiteral("Hello, \"Tom\"."), 80,
                      {{QStringLiteral("Hello"), StudyWordMark::Good}, {QStringLiteral("Tom"), StudyWordMark::Weak}}));
    record({{StudyKind::Question, QStringLiteral("=1+1"), QStringLiteral("试卷 1")}, {}, false});
    const auto csv = studyRecordCsv(store);
    ASSERT_TRUE(csv);
    ASSERT_TRUE(csv->startsWith("\xEF\xBB\xBF"));
    // The first three bytes are the UTF-8 byte order mark, skipped so that the header compares
    // cleanly.
    const QStringList lines = QString::fromUtf8(csv->mid(3)).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4); // header, two results, the final line break
    EXPECT_EQ(lines[0], QStringLiteral("time,kind,text,source,score,right,misses,words"));
    // The comma and quotes in the text put the field in quotes, with the inner ones doubled. The
    // right column stays empty because a line has only a score.
    EXPECT_EQ(lines[1], QStringLiteral("2027-01-04T10:00:00,line,\"Hello, \"\"Tom\"\".\",Lesson 1,80,,0,Hello✓ Tom△"));
    // A spreadsheet would take a leading "=" as a formula; the apostrophe in front makes it plain
    // text.
    EXPECT_EQ(lines[2], QStringLiteral("2027-01-04T10:00:00,question,'=1+1,试卷 1,,wrong,0,"));
}

TEST_F(StudyStatsTest, AWordIsPractisedInTheLineWhereItWasLastMissed)
{
    const auto line = [](const QString& text, const QString& source, StudyWordMark lily) {
        StudyResult r = lineResult(text, 50, {{QStringLiteral("Lily"), lily}, {QStringLiteral("Tom"), StudyWordMark::Good}});
        // lineResult puts every line in Lesson 1, so the source is replaced to tell the lessons
        // apart.
        r.item.source = source;
        return r;
    };
    calendar.goToDay(1);
    record(line(QStringLiteral("Good morning, Lily."), QStringLiteral("Lesson 1"), StudyWordMark::Missed));
    calendar.goToDay(2);
    record(line(QStringLiteral("Where is Lily?"), QStringLiteral("Lesson 2"), StudyWordMark::Missed));
    calendar.goToDay(3); // said well or weakly later: the line of the last ✗ still counts
    record(line(QStringLiteral("Lily is here."), QStringLiteral("Lesson 3"), StudyWordMark::Good));
    record(line(QStringLiteral("Lily, come."), QStringLiteral("Lesson 3"), StudyWordMark::Weak));
    // Day 2 holds the last miss, so its line wins over the earlier miss and over both later lines.
    // Upper and lower case make no difference to the word asked for.
    const StudyItem where{StudyKind::Line, QStringLiteral("Where is Lily?"), QStringLiteral("Lesson 2")};
    const struct {
        const char* word;
        std::optional<StudyItem> line;
    } cases[] = {
        {"Lily", where},
        {"lily", where},
        {"Tom", std::nullopt}, // never missed
        {"Ann", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lineToPractiseWord(store, QString::fromUtf8(c.word)), c.line) << c.word;
}

TEST_F(StudyStatsTest, TheLastRoundsComeNewestFirstAndARecordWithoutRoundsHasNone)
{
    calendar.goToDay(1);
    const QDateTime monday = calendar.clock()();
    // Start times are minutes after Monday's 10:00, so the rounds have a clear order in time.
    const auto round = [&](int minutes, const char* source, int lines, int average, QStringList missed, int seconds) {
        const QDateTime started = monday.addSecs(minutes * 60);
        return StudyRound{QString::fromUtf8(source), started, started.addSecs(seconds), lines, average, missed};
    };
    const std::vector<StudyRound> rounds{
        round(0, "对话训练", 5, 78, {QStringLiteral("borrow"), QStringLiteral("ruler")}, 130),
        round(10, "跟读检查", 6, 90, {}, 45),
        round(20, "对话训练", 0, 0, {}, 8),
    };
    for (const StudyRound& r : rounds)
        ASSERT_TRUE(store.recordRound(r));

    // The third argument limits the missed lists and the fourth the rounds; without them all three
    // rounds come back below.
    const auto stats = computeStudyStats(store, calendar.dayNumber(1), 20, 2);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->recentRounds, (std::vector<StudyRound>{rounds[2], rounds[1]}));
    const auto all = computeStudyStats(store, calendar.dayNumber(1));
    ASSERT_EQ(all->recentRounds.size(), 3u);
    const QString at = monday.toString(QStringLiteral("M月d日 HH:mm"));
    EXPECT_EQ(roundEntryText(all->recentRounds[2]), at + QStringLiteral(" 对话训练：5句，平均78分，读错的词：borrow、ruler，用时2分10秒"));
    // The first two parts, split at spaces, are the date and time. A round of no lines leaves out
    // the average and the missed words, and under a minute only seconds are shown.
    EXPECT_EQ(roundEntryText(all->recentRounds[0]).section(QLatin1Char(' '), 2), QStringLiteral("对话训练：0句，用时8秒"));
    EXPECT_TRUE(studyStatsText(*all).contains(QStringLiteral(" 跟读检查 lines 6 average 90 seconds 45 missed \n")));

    // A record kept before rounds were, read as the tool reads it.
    store.close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("s.db"))).constData(), &db), SQLITE_OK);
    // Dropping the table and setting the version back to 1 turns the current file into a record of
    // the earlier layout. The store was closed before this, and this connection is closed before
    // the reader opens the file.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE rounds; PRAGMA user_version=1", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    StudyStore reader(calendar.clock());
    ASSERT_EQ(reader.openForReading(dir.filePath(QStringLiteral("s.db"))), StudyStoreState::ReadOnly);
    const auto old = computeStudyStats(reader, calendar.dayNumber(1));
    ASSERT_TRUE(old) << "a record without rounds is still read";
    EXPECT_TRUE(old->recentRounds.empty());
}

// Stands outside the fixture, whose SetUp would open a record and so create one.
TEST(StudyStatsMissing, AMissingRecordHasNoResults)
{
    QTemporaryDir dir;
    StudyStore store;
    ASSERT_EQ(store.openForReading(dir.filePath(QStringLiteral("none.db"))), StudyStoreState::Missing);
    const auto stats = computeStudyStats(store, 0);
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->results, 0);
    // With no results the export is still a valid table of one header line. In the literal, the
    // last hex escape ends at the "t" of "time" because t is no hex digit; a column name starting
    // with a to f would be swallowed by it.
    EXPECT_EQ(studyRecordCsv(store), QByteArray("\xEF\xBB\xBFtime,kind,text,source,score,right,misses,words\n"));
}

} // namespace
} // namespace lumo
