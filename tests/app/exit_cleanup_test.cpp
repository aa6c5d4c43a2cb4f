/*
 * Runs cleanUpAtExit on a temporary data folder with real child processes, then checks that the
 * settings were written, the generated pictures deleted and the registered process ended.
 */
#include "app/exit_cleanup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace lumo {
namespace {

TEST(ExitCleanup, SavesSettingsEndsOwnProcessesAndRemovesGeneratedPictures)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/乐沐 exit-XXXXXX"));
    const AppPaths paths(dir.path());
    for (const QString& folder : generatedPictureFolders(paths)) {
        ASSERT_TRUE(QDir().mkpath(folder));
        // The name is joined on directly, so the folder paths have to end with a slash.
        QFile f(folder + QStringLiteral("1.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // a process started elsewhere with the same program name is not ours
    QProcess foreign;
    // The sleep is long enough to outlast the checks, so finding it still running shows that the
    // cleanup left it alone.
    foreign.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(foreign.waitForStarted());

    ProcessRegistry registry;
    auto* ours = new QProcess;
    ours->start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(ours->waitForStarted());
    registry.add(ours);
    EXPECT_EQ(registry.runningCount(), 1);

    UiSettings settings;
    settings.volume = 33;
    EXPECT_TRUE(cleanUpAtExit(paths, settings, registry));

    // The registry does not take ownership: the process object is still read here and deleted by
    // the test below.
    EXPECT_EQ(ours->state(), QProcess::NotRunning);
    EXPECT_EQ(foreign.state(), QProcess::Running);
    for (const QString& folder : generatedPictureFolders(paths))
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("1.png"))) << folder.toStdString();
    UiSettings saved;
    ASSERT_TRUE(saved.read(paths.at(PathId::UiSettingsFile)));
    EXPECT_EQ(saved.volume, 33);

    foreign.kill();
    foreign.waitForFinished();
    delete ours;
    EXPECT_EQ(registry.runningCount(), 0);
}

} // namespace
} // namespace lumo
