// The runner with a stand-in recogniser: a shell script that prints its
// arguments and writes to both of its streams. The real recogniser is
// driven by the end-to-end suite.

#include "tests/wait_for.h"
#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "engines/recogniser/asr_runner.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <functional>

namespace lumo {
namespace {

const char kStandIn[] = "#!/bin/sh\n"
                        "for a in \"$@\"; do echo \"arg:$a\"; done\n"
                        "echo out1; echo err1 >&2; echo out2; echo err2 >&2\n"
                        "while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.02; done\n"
                        "echo after\n"
                        "exec sleep 60\n";

struct Notice {
    int kind;
    QString text;
    int seconds;
};

class NoticeList final : public NoticeSink {
public:
    void showNotice(int kind, const QString& text, int seconds) override { notices.push_back({kind, text, seconds}); }
    std::vector<Notice> notices;
};

bool processGone(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

TEST(ProcessRegistryEnding, AProcessThatIgnoresTheRequestIsKilledAndDeleted)
{
    ProcessRegistry registry;
    QPointer<QProcess> stubborn = new QProcess;
    stubborn->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; exec sleep 30")});
    ASSERT_TRUE(stubborn->waitForReadyRead(10000));
    registry.add(stubborn);
    const qint64 pid = stubborn->processId();
    registry.endInBackground(stubborn, 200);
    EXPECT_TRUE(waitFor([&] { return stubborn.isNull(); }));
    EXPECT_TRUE(processGone(pid));
    EXPECT_EQ(registry.runningCount(), 0);
}

class AsrRunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath(QStringLiteral("乐沐 程序"));
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/AppData/Tools")));
    }
    void installRecogniser(const QByteArray& script)
    {
        QFile f(tools(QStringLiteral("lumoasr")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString tools(const QString& name) const { return program + QStringLiteral("/AppData/Tools/") + name; }
    void release() { QFile(tools(QStringLiteral("go"))).open(QIODevice::WriteOnly); }

    QTemporaryDir dir;
    QString program;
    ProcessRegistry registry;
    NoticeList notices;
};

TEST_F(AsrRunnerTest, RunsGetTheirArgumentsAndBothStreamsInOrder)
{
    installRecogniser(kStandIn);
    const AppPaths paths(program);
    AsrRunner runner(paths, registry, notices);
    runner.startSentenceRun();
    runner.startPhonemeRun();
    ASSERT_TRUE(waitFor([&] {
        return runner.peekOutput(AsrRun::Sentence).contains(QLatin1String("err2"))
            && runner.peekOutput(AsrRun::Phoneme).contains(QLatin1String("err2"));
    }));
    const QString model = paths.at(PathId::AsrModel);
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence),
              QStringLiteral("arg:-inmic\narg:yes\narg:-vad_threshold\narg:3.0\narg:-vad_postspeech\narg:30\narg:-hmm\narg:%1\narg:-lm\narg:%2\narg:-dict\narg:%3\n"
                             "out1\nerr1\nout2\nerr2\n")
                  .arg(model, paths.at(PathId::AsrLanguageModel), paths.at(PathId::AsrLanguageDict)));
    EXPECT_EQ(runner.peekOutput(AsrRun::Phoneme),
              QStringLiteral("arg:-inmic\narg:yes\narg:-vad_threshold\narg:3.0\narg:-vad_postspeech\narg:30\narg:-hmm\narg:%1\narg:-jsgf\narg:%2\narg:-dict\narg:%3\n"
                             "out1\nerr1\nout2\nerr2\n")
                  .arg(model, paths.at(PathId::AsrJsgfFile), paths.at(PathId::AsrPhonemesDict)));
    EXPECT_EQ(runner.lastCommand(AsrRun::Sentence).program, tools(QStringLiteral("lumoasr")));
    EXPECT_EQ(registry.runningCount(), 2);
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(AsrRunnerTest, RunsBeginWithThePupilsLearntCepstralMean)
{
    installRecogniser(kStandIn);
    const AppPaths paths(program);
    ASSERT_TRUE(QDir().mkpath(paths.at(PathId::AsrModel)));
    QFile model(paths.at(PathId::AsrModel) + QStringLiteral("/feat.params"));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    model.write("-lowerf 130\n-cmn batch\n-cmninit 41.00,-5.29,-0.12\n-model ptm\n");
    model.close();
    AsrRunner runner(paths, registry, notices);
    runner.startSentenceRun();
    EXPECT_FALSE(runner.lastCommand(AsrRun::Sentence).arguments.contains(QStringLiteral("-featparams")));

    runner.setStartingCmn(QStringLiteral("49.59,-4.75,0.84"));
    runner.startSentenceRun();
    runner.startPhonemeRun();
    for (AsrRun run : {AsrRun::Sentence, AsrRun::Phoneme}) {
        const QStringList args = runner.lastCommand(run).arguments;
        const qsizetype at = args.indexOf(QStringLiteral("-featparams"));
        ASSERT_GE(at, 0);
        EXPECT_EQ(args.value(at + 1), paths.at(PathId::AsrFeatureParams));
    }
    QFile written(paths.at(PathId::AsrFeatureParams));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("-lowerf 130\n-cmn batch\n-model ptm\n-cmninit 49.59,-4.75,0.84\n"));
}

TEST_F(AsrRunnerTest, ClearingKeepsOnlyWhatArrivesLater)
{
    installRecogniser(kStandIn);
    AsrRunner runner(AppPaths(program), registry, notices);
    runner.startSentenceRun();
    ASSERT_TRUE(waitFor([&] { return runner.peekOutput(AsrRun::Sentence).contains(QLatin1String("err2")); }));
    runner.clearOutput(AsrRun::Sentence);
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), QString());
    release();
    ASSERT_TRUE(waitFor([&] { return !runner.peekOutput(AsrRun::Sentence).isEmpty(); }));
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), QStringLiteral("after\n"));

    runner.setOutput(AsrRun::Sentence, QStringLiteral("xxxxxyouarewelcome"));
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), QStringLiteral("xxxxxyouarewelcome"));
}

TEST_F(AsrRunnerTest, ANewTurnEndsTheRecognisersOfTheLastOne)
{
    installRecogniser(kStandIn);
    AsrRunner runner(AppPaths(program), registry, notices);
    runner.startSentenceRun();
    runner.startPhonemeRun();
    const qint64 sentence = runner.processId(AsrRun::Sentence);
    const qint64 phoneme = runner.processId(AsrRun::Phoneme);
    ASSERT_GT(sentence, 0);
    ASSERT_GT(phoneme, 0);
    ASSERT_TRUE(waitFor([&] { return runner.peekOutput(AsrRun::Phoneme).contains(QLatin1String("err2")); }));

    runner.startSentenceRun();
    // Ending does not block the caller: the old recognisers go while the
    // event loop runs.
    EXPECT_TRUE(waitFor([&] { return processGone(sentence) && processGone(phoneme); }));
    EXPECT_TRUE(runner.isRunning(AsrRun::Sentence));
    EXPECT_FALSE(runner.isRunning(AsrRun::Phoneme));
    // The ended phoneme run keeps what it printed until its next start.
    EXPECT_TRUE(runner.peekOutput(AsrRun::Phoneme).endsWith(QLatin1String("err2\n")));

    runner.stopRecogniser();
    EXPECT_FALSE(runner.isRunning(AsrRun::Sentence));
    EXPECT_TRUE(waitFor([&] { return registry.runningCount() == 0; }));
}

TEST_F(AsrRunnerTest, RecognisersItDidNotStartAreLeftAlone)
{
    installRecogniser(kStandIn);
    QProcess other; // the same program, started by someone else
    other.start(tools(QStringLiteral("lumoasr")), {});
    ASSERT_TRUE(other.waitForStarted());
    AsrRunner runner(AppPaths(program), registry, notices);
    runner.startSentenceRun();
    runner.startPhonemeRun();
    runner.startSentenceRun();
    runner.stopRecogniser();
    // Once the runner's own have gone, the other one still runs.
    ASSERT_TRUE(waitFor([&] { return registry.runningCount() == 0; }));
    EXPECT_EQ(other.state(), QProcess::Running);
    EXPECT_FALSE(processGone(other.processId()));
    other.kill();
    other.waitForFinished();
}

TEST_F(AsrRunnerTest, AMissingRecogniserIsReportedOncePerTurn)
{
    // No program at all, then a launcher that finds no recogniser behind it.
    const std::pair<const char*, QByteArray> setups[] = {
        {"missing program", QByteArray()},
        {"launcher without recogniser", "#!/bin/sh\nexec lumo-no-such-recogniser \"$@\"\n"},
    };
    for (const auto& [name, script] : setups) {
        notices.notices.clear();
        if (!script.isEmpty())
            installRecogniser(script);
        AsrRunner runner(AppPaths(program), registry, notices);
        for (int turn = 1; turn <= 2; ++turn) {
            runner.startSentenceRun();
            runner.startPhonemeRun();
            ASSERT_TRUE(runner.waitForRunsToEnd(10000)) << name;
            ASSERT_EQ(notices.notices.size(), static_cast<std::size_t>(turn)) << name;
            EXPECT_EQ(notices.notices.back().kind, NoticeError);
            EXPECT_EQ(notices.notices.back().text, kRecogniserMissingNotice);
            EXPECT_EQ(notices.notices.back().seconds, 5);
        }
        if (script.isEmpty()) {
            EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), QString()) << name;
            EXPECT_EQ(runner.peekOutput(AsrRun::Phoneme), QString()) << name;
        }
    }
}

TEST_F(AsrRunnerTest, ARecordingReplacesTheMicrophone)
{
    installRecogniser("#!/bin/sh\necho \"$1 $2\"\n");
    AsrRunner runner(AppPaths(program), registry, notices);
    runner.setRecording(dir.filePath(QStringLiteral("my recording.raw")));
    runner.startSentenceRun();
    runner.startPhonemeRun();
    ASSERT_TRUE(runner.waitForRunsToEnd(10000));
    const QString expected = QStringLiteral("-infile %1\n").arg(dir.filePath(QStringLiteral("my recording.raw")));
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), expected);
    EXPECT_EQ(runner.peekOutput(AsrRun::Phoneme), expected);
}

} // namespace
} // namespace lumo
