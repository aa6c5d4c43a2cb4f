// The converter as a real process: a stand-in program planted where the
// bundled converter goes, which hangs, fails or writes. A conversion that is
// stopped, replaced or whose converter object goes away leaves no process,
// and the registry knows the one that runs.
#include "features/copybooks/process_converter.h"

#include "core/process_registry.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>

namespace lumo {
namespace {

class ProcessConverterTest : public ::testing::Test {
protected:
    // The stand-in: writes its process id, then runs `body`.
    void plant(const QByteArray& body)
    {
        const QString exe = paths.at(PathId::WkhtmltopdfExe);
        QDir().mkpath(QFileInfo(exe).absolutePath());
        QFile f(exe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // $$ is the shell's own process id. A body that begins with exec keeps that id for the
        // program it turns into, so the recorded number is also that of the long sleep. Without
        // exec it stays the id of the shell.
        f.write("#!/bin/sh\necho $$ > \"" + pidFile().toUtf8() + "\"\n" + body + "\n");
        // The close flushes the script and must come before any start: Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString pidFile() const { return dir.filePath(QStringLiteral("pid")); }
    // The stand-in's process id once it has started.
    pid_t startedPid()
    {
        pid_t pid = 0;
        // The shell creates the file before it writes the number, so an early read can be empty;
        // toInt() then gives 0 and the wait goes on. A wait that runs out returns 0, which alive()
        // reports as not running.
        waitFor([&] {
            QFile f(pidFile());
            if (f.open(QIODevice::ReadOnly))
                pid = f.readAll().trimmed().toInt();
            return pid > 0;
        });
        // Removed so that the next call waits for the next process instead of returning this one's
        // id again.
        QFile::remove(pidFile());
        return pid;
    }
    // Signal 0 only asks whether the process exists. One that has ended but has not been reaped
    // still counts as alive, so a false here means it was also collected. The check for a positive
    // id matters because kill(0, 0) addresses the test's own process group and would succeed.
    static bool alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

    // Must stay above paths, which is built from this folder's name; members are initialised in
    // the order they are declared.
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    ProcessRegistry registry;
};

TEST_F(ProcessConverterTest, AStoppedOrReplacedConversionLeavesNoProcess)
{
    plant("exec sleep 600");
    ProcessConverter converter(paths, &registry);
    QString error;
    ASSERT_TRUE(converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
    const pid_t first = startedPid();
    ASSERT_TRUE(alive(first));
    EXPECT_EQ(registry.runningCount(), 1);
    // A second conversion ends the first.
    ASSERT_TRUE(converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
    const pid_t second = startedPid();
    EXPECT_FALSE(alive(first));
    ASSERT_TRUE(alive(second));
    EXPECT_EQ(converter.state(), DocumentConverter::State::Running);
    converter.stop();
    // Checked without waiting: stop() has to have ended and reaped the process by the time it
    // returns. The state after a stop is Failed, not Ended.
    EXPECT_FALSE(alive(second));
    EXPECT_EQ(converter.state(), DocumentConverter::State::Failed);
    EXPECT_EQ(registry.runningCount(), 0);
    // The converter object going away ends its conversion too.
    pid_t third = 0;
    {
        // The inner scope destroys this converter while its script still sleeps; third is declared
        // outside so that its id can be checked afterwards.
        ProcessConverter other(paths, &registry);
        ASSERT_TRUE(other.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
        third = startedPid();
        ASSERT_TRUE(alive(third));
    }
    EXPECT_FALSE(alive(third));
}

TEST_F(ProcessConverterTest, TheExitCodeDecidesAndTheComplaintIsKept)
{
    struct Case {
        QByteArray body;
        DocumentConverter::State end;
        QString error;
    };
    // The expected text depends on how the script ends and on what it wrote to stderr. With exit 1
    // the error line is kept and not the "[===] 100%" bar after it; a silent exit 4 puts the 4
    // into the message; exit 3 with "Unable to write" quotes that line in brackets; a process
    // killed by a signal has no exit code to show. Progress lines before exit 0 leave the text
    // empty.
    const Case cases[] = {
        {"echo 'Loading page (1/2)' >&2; echo '[=====>   ] 50%' >&2; exit 0", DocumentConverter::State::Ended, ""},
        {"echo 'Error: the page /t/in.html did not load' >&2; echo '[===] 100%' >&2; exit 1",
         DocumentConverter::State::Failed, "Error: the page /t/in.html did not load"},
        {"exit 4", DocumentConverter::State::Failed, QStringLiteral("转换程序出错退出（代码 4）。")},
        {"echo 'Error: Unable to write to destination /t/out.pdf: No space left on device' >&2; exit 3",
         DocumentConverter::State::Failed,
         QStringLiteral("转换程序无法写出文档，磁盘可能已满或文件夹不可写（Error: Unable to write to destination "
                        "/t/out.pdf: No space left on device）。")},
        {"kill -SEGV $$", DocumentConverter::State::Failed, QStringLiteral("转换程序意外退出。")},
        // Pictures that did not load: whether the converter then fails (ours)
        // or still exits 0 (wkhtmltopdf), the first one is named.
        {"echo 'Loading page' >&2; echo 'Error: Failed to load file:///t/png/HanZi3.png' >&2; "
         "echo 'Error: Failed to load file:///t/png/HanZi4.png' >&2; echo 'Error: 2 pictures did not load' >&2; exit 1",
         DocumentConverter::State::Failed,
         QStringLiteral("转换程序没有读入页面上的全部图片（Failed to load file:///t/png/HanZi3.png）。")},
        {"echo 'Loading page (1/2)' >&2; echo 'Warning: Failed to load file:///t/png/HanZi3.png (ignore)' >&2; "
         "echo 'Warning: Failed to load file:///t/png/HanZi4.png (ignore)' >&2; exit 0",
         DocumentConverter::State::Failed,
         QStringLiteral("转换程序没有读入页面上的全部图片（Failed to load file:///t/png/HanZi3.png (ignore)）。")},
    };
    for (const Case& c : cases) {
        // All cases share the checks below, so a failure needs the script's body to tell which
        // case it was.
        SCOPED_TRACE(c.body.toStdString());
        plant(c.body);
        ProcessConverter converter(paths, &registry);
        QString error;
        ASSERT_TRUE(converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
        ASSERT_TRUE(waitFor([&] { return converter.state() != DocumentConverter::State::Running; }));
        EXPECT_EQ(converter.state(), c.end);
        EXPECT_EQ(converter.errorText(), c.error);
    }
}

TEST_F(ProcessConverterTest, WhatTheConverterStartedEndsWithIt)
{
    // No exec here: the shell stays as the parent, records its background child's id from $! and
    // waits for it. Ending the shell alone would leave the sleep running.
    plant("sleep 600 & echo $! > \"" + dir.filePath(QStringLiteral("child")).toUtf8() + "\"; wait");
    ProcessConverter converter(paths, &registry);
    QString error;
    ASSERT_TRUE(converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
    ASSERT_TRUE(alive(startedPid()));
    pid_t child = 0;
    // The shell writes its own id before it starts the child, so having the first id does not mean
    // the second is there yet.
    ASSERT_TRUE(waitFor([&] {
        QFile f(dir.filePath(QStringLiteral("child")));
        if (f.open(QIODevice::ReadOnly))
            child = f.readAll().trimmed().toInt();
        return child > 0;
    }));
    ASSERT_TRUE(alive(child));
    converter.stop();
    // Waits, unlike the checks on the converter's own process: the child belongs to the shell, so
    // once the shell is gone some other process has to reap it, and until then it still looks
    // alive.
    EXPECT_TRUE(waitFor([&] { return !alive(child); }, 3000));
}

TEST_F(ProcessConverterTest, ProgressGrowsWhileTheConverterWorksSilently)
{
    // Busy for a while without a word, as when it lays out a long document.
    plant("i=0; while [ $i -lt 3000000 ]; do i=$((i+1)); done; exec sleep 600");
    ProcessConverter converter(paths, &registry);
    QString error;
    ASSERT_TRUE(converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
    ASSERT_TRUE(waitFor([&] { return converter.progress() > 0; }));
    const qint64 first = converter.progress();
    // The script writes nothing to stdout or stderr, so this growth cannot come from output.
    // Asking for more than 20 above the first reading rules out a single small step.
    EXPECT_TRUE(waitFor([&] { return converter.progress() > first + 20; }));
    converter.stop();
}

TEST_F(ProcessConverterTest, ProgressGrowsWhileTheConverterTalks)
{
    plant("echo 'Loading page (1/2)' >&2; sleep 0.2; echo 'Printing pages (2/2)' >&2; exec sleep 600");
    ProcessConverter converter(paths, &registry);
    QString error;
    ASSERT_TRUE(converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error));
    ASSERT_TRUE(waitFor([&] { return converter.progress() > 0; }));
    const qint64 first = converter.progress();
    EXPECT_TRUE(waitFor([&] { return converter.progress() > first; }));
    // Ended through the registry instead of stop(); the result 1 means it knew of exactly this
    // conversion.
    EXPECT_EQ(registry.endAll(), 1);
}

// The converter keeps every picture file of its page open: it may open as
// many files as the hard limit allows, whatever the soft limit this program
// was given, and a page's pieces stay below that.
TEST_F(ProcessConverterTest, TheConverterMayOpenAsManyFilesAsTheSystemAllows)
{
    rlimit mine{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &mine), 0);
    // The soft limit cannot be set above the hard one, and at a hard limit of exactly 300 the two
    // would be equal, so the test could not tell them apart.
    if (mine.rlim_max != RLIM_INFINITY && mine.rlim_max <= 300)
        GTEST_SKIP() << "the hard limit leaves no room to lower the soft one";
    rlimit lowered = mine;
    lowered.rlim_cur = 300;
    // A child process inherits these limits. Without a change made for the converter, its ulimit
    // would print 300.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const QString said = dir.filePath(QStringLiteral("limit"));
    plant("ulimit -n > \"" + said.toUtf8() + "\"");
    ProcessConverter converter(paths, &registry);
    QString error;
    // Both results are stored and asserted only after the old limit is back. An ASSERT here would
    // leave the function at once and the tests that follow would run with 300 files.
    const bool started = converter.start({QStringLiteral("in.html"), QStringLiteral("out.pdf")}, &error);
    const bool ended = waitFor([&] { return converter.state() != DocumentConverter::State::Running; });
    ::setrlimit(RLIMIT_NOFILE, &mine);
    ASSERT_TRUE(started && ended);
    QFile f(said);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray limit = f.readAll().trimmed();
    EXPECT_EQ(limit, mine.rlim_max == RLIM_INFINITY ? QByteArray("unlimited") : QByteArray::number(qulonglong(mine.rlim_max)));
    // The picture limit is the hard limit less 256, so 4096 gives 3840. The skip above keeps it
    // positive: the smallest hard limit that gets here, 301, gives 45. It is compared only for
    // hard limits below 1,048,576.
    if (mine.rlim_max != RLIM_INFINITY && mine.rlim_max < (1 << 20)) {
        EXPECT_EQ(converter.pictureFileLimit(), int(mine.rlim_max) - 256);
    }
}

} // namespace
} // namespace lumo
