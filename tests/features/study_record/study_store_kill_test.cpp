// A child process is to record 200 results, one each time the parent says
// so, telling the parent after each one record() returned; after the 100th
// the parent says "go on" and kills the child at once with SIGKILL, while
// it reads the word or writes the 101st. Every result the child was told of
// is in the store afterwards, at most the one being written is lost, and
// the store opens whole and takes the next result.

#include "features/study_record/study_store.h"
#include "study_clock.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace lumo {
namespace {

constexpr int kResults = 200;
constexpr int kKillAfter = 100;

[[noreturn]] void recordInChild(const QString& path, int goFd, int reportFd)
{
    StudyStore store;
    if (store.open(path) != StudyStoreState::Ready)
        _exit(2);
    unsigned char byte = 0;
    for (int i = 0; i < kResults && read(goFd, &byte, 1) == 1; ++i) {
        if (!store.record(lineResult(QStringLiteral("Line %1.").arg(i), i % 100)))
            _exit(3);
        if (write(reportFd, &byte, 1) != 1)
            _exit(4);
    }
    _exit(0);
}

TEST(StudyRecordKill, AKilledWriterLosesAtMostTheResultBeingWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("StudyRecord.db"));
    int go[2];
    int report[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(go[1]);
        close(report[0]);
        recordInChild(path, go[0], report[1]);
    }
    close(go[0]);
    close(report[1]);
    unsigned char byte = 1;
    int told = 0;
    for (int i = 0; i < kKillAfter; ++i)
        if (write(go[1], &byte, 1) == 1 && read(report[0], &byte, 1) == 1)
            ++told;
    ASSERT_EQ(told, kKillAfter) << "the child stopped early";
    ASSERT_EQ(write(go[1], &byte, 1), 1);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    close(go[1]);
    close(report[0]);

    StudyStore store;
    ASSERT_EQ(store.open(path), StudyStoreState::Ready) << store.problem().toStdString();
    const auto rows = store.rows("SELECT count(*), max(id) FROM results");
    ASSERT_TRUE(rows);
    const int kept = rows->front()[0].toInt();
    EXPECT_GE(kept, kKillAfter);
    EXPECT_LE(kept, kKillAfter + 1);
    EXPECT_EQ(rows->front()[1].toInt(), kept) << "the kept results are the first ones, none missing between";
    EXPECT_EQ(store.rows("PRAGMA quick_check")->front()[0], QStringLiteral("ok"));
    EXPECT_TRUE(store.record(lineResult(QStringLiteral("After the kill."), 80)));
}

} // namespace
} // namespace lumo
