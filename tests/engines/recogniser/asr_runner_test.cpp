// The runner's options and its failures without a model. The real decoders
// on recordings and at a microphone are driven by the end-to-end suite.

#include "tests/test_files.h"
#include "tests/wait_for.h"
#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "engines/recogniser/asr_runner.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>

namespace lumo {
namespace {

struct Notice {
    int kind;
    QString text;
    int seconds;
};

// Keeps whole notices in the order shown; the tests look at their number and at the last text.
class NoticeList final : public NoticeSink {
public:
    void showNotice(int kind, const QString& text, int seconds) override { notices.push_back({kind, text, seconds}); }
    std::vector<Notice> notices;
};

// Signal 0 sends nothing and only asks whether the process exists. ESRCH is the one error that
// means it does not; EPERM, for instance, would mean it is there but belongs to someone else. A
// child that has ended but was not waited for still counts as existing.
bool processGone(qint64 pid)
{
    return ::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH;
}

TEST(ProcessRegistryEnding, AProcessThatIgnoresTheRequestIsKilledAndDeleted)
{
    ProcessRegistry registry;
    // The registry deletes the object, and QPointer turns null when that happens, so the test can
    // see it without touching freed memory.
    QPointer<QProcess> stubborn = new QProcess;
    // An ignored signal stays ignored across exec, so the sleep disregards TERM as the shell did.
    // "ready" is printed after the trap is set; waiting for it makes sure the request cannot
    // arrive too early and end the process the easy way.
    stubborn->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo ready; exec sleep 30")});
    ASSERT_TRUE(stubborn->waitForReadyRead(10000));
    registry.add(stubborn);
    // Taken now, because the object is gone by the time the process is checked.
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
        // The blank and the Chinese characters end up in every path made from this folder, so an
        // option that was split or wrongly encoded would show in the tests below.
        program = dir.filePath(QStringLiteral("乐沐 程序"));
        ASSERT_TRUE(QDir().mkpath(program + QStringLiteral("/AppData/Tools/model")));
    }
    QString tools(const QString& name) const { return program + QStringLiteral("/AppData/Tools/") + name; }
    // This is all the tests put into the model folder, so the decoders have no model to load and
    // only the preparation of a run is tested.
    void writeModelParams(const QByteArray& text) const { writeTestFile(tools(QStringLiteral("model/feat.params")), text); }

    QTemporaryDir dir;
    QString program;
    NoticeList notices;
};

TEST_F(AsrRunnerTest, RunsGetTheirFilesAndThePupilsLearntCepstralMean)
{
    const AppPaths paths(program);
    // The model's own parameters are kept; only the starting mean changes.
    writeModelParams("-lowerf 130\n-cmninit 40,3,-1\n-upperf 6800\n");
    // Reads the parameter file that a run was given with -featparams. The texts in brackets tell a
    // missing option from a file that cannot be opened, so a failed comparison shows which of the
    // two it was.
    const auto startingMean = [&](const AsrRunner& runner, AsrRun run) {
        const QStringList args = runner.lastArguments(run);
        const qsizetype at = args.indexOf(QStringLiteral("-featparams"));
        if (at < 0)
            return QByteArray("(the model's)");
        QFile own(args.at(at + 1));
        return own.open(QIODevice::ReadOnly) ? own.readAll() : QByteArray("(unreadable)");
    };

    AsrRunner runner(paths, notices);
    runner.startSentenceRun();
    runner.startPhonemeRun();
    // The arguments are kept separately for each kind of run: the sentence run searches with a
    // language model (-lm), the phoneme run with a grammar (-jsgf).
    const QStringList sentence = runner.lastArguments(AsrRun::Sentence);
    const QStringList phoneme = runner.lastArguments(AsrRun::Phoneme);
    // Paths with blanks and Chinese characters stay single options.
    EXPECT_EQ(sentence.at(sentence.indexOf(QStringLiteral("-lm")) + 1), paths.at(PathId::AsrLanguageModel));
    EXPECT_EQ(phoneme.at(phoneme.indexOf(QStringLiteral("-jsgf")) + 1), paths.at(PathId::AsrJsgfFile));
    EXPECT_EQ(sentence.at(sentence.indexOf(QStringLiteral("-vad_postspeech")) + 1),
              QString::number(kSentenceEndSilenceFrames));
    // A pupil's first line starts from the learners' mean, not the model's.
    for (AsrRun run : {AsrRun::Sentence, AsrRun::Phoneme})
        EXPECT_EQ(startingMean(runner, run), "-lowerf 130\n-upperf 6800\n-cmninit " + kLearnersCmn.toLatin1() + '\n');

    // Every line after starts from the mean the pupil's line before left.
    runner.setStartingCmn(QStringLiteral("56.00,3.52,-9.03"));
    // The mean is written out when a run starts, so both have to be started again for the new one
    // to appear in their arguments.
    runner.startSentenceRun();
    runner.startPhonemeRun();
    for (AsrRun run : {AsrRun::Sentence, AsrRun::Phoneme})
        EXPECT_EQ(startingMean(runner, run), QByteArray("-lowerf 130\n-upperf 6800\n-cmninit 56.00,3.52,-9.03\n"));
}

TEST_F(AsrRunnerTest, TheProgramsRunnersStartAnotherDayFromThePupilsLastMean)
{
    const AppPaths paths(program);
    writeModelParams("-cmninit 40,3,-1\n");
    // Thirteen values, a full mean; the damaged file below with only two is refused.
    const QString pupils = QStringLiteral("48.49,0.45,-7.49,23.27,-8.43,0.25,-11.75,-18.60,8.37,-8.71,10.60,-8.19,-8.15");
    // Makes a new runner each time, as a new start of the program would, so a mean can only come
    // from the file kept between runners. The model's parameters here are a single -cmninit line,
    // which is replaced, so the text read is just the new mean.
    const auto firstLineMean = [&](bool remembering) {
        AsrRunner runner(paths, notices);
        if (remembering)
            runner.rememberPupilVoice();
        runner.startSentenceRun();
        const QStringList args = runner.lastArguments(AsrRun::Sentence);
        QFile own(args.value(args.indexOf(QStringLiteral("-featparams")) + 1));
        return own.open(QIODevice::ReadOnly) ? QString::fromLatin1(own.readAll()).trimmed() : QString();
    };
    const QString learners = QStringLiteral("-cmninit ") + kLearnersCmn;
    EXPECT_EQ(firstLineMean(true), learners); // nothing learnt yet
    {
        // The block ends this runner before the next one is made, so the mean has to be on disk by
        // then. rememberPupilVoice() comes first, since without it a runner does not keep the
        // mean.
        AsrRunner today(paths, notices);
        today.rememberPupilVoice();
        today.setStartingCmn(pupils);
    }
    EXPECT_EQ(firstLineMean(true), QStringLiteral("-cmninit ") + pupils);
    // The score tool's runner neither reads nor keeps it.
    EXPECT_EQ(firstLineMean(false), learners);
    // A damaged file is not a mean: the first line starts from the learners'.
    for (const QByteArray& damaged : {QByteArray("48.49,0.45\n"), QByteArray("\xff\xfe garbage"), QByteArray()}) {
        // Too few values, bytes that are not text and an empty file are all treated like a mean
        // that was never learnt.
        writeTestFile(paths.at(PathId::PupilVoiceMean), damaged);
        EXPECT_EQ(firstLineMean(true), learners) << damaged.toStdString();
    }
}

TEST_F(AsrRunnerTest, AMissingModelIsReportedOncePerTurn)
{
    AsrRunner runner(AppPaths(program), notices);
    runner.setRecording(dir.filePath(QStringLiteral("none.wav")));
    // Both runs of a turn fail for the same reason but share one notice, and the next turn reports
    // again: one notice after the first turn, two after the second.
    for (int turn = 1; turn <= 2; ++turn) {
        runner.startSentenceRun();
        runner.startPhonemeRun();
        // The start itself does not fail; the missing model shows only once the run has ended, so
        // that is waited for before the notices are counted.
        EXPECT_TRUE(runner.isRunning(AsrRun::Sentence));
        ASSERT_TRUE(runner.waitForRunsToEnd(20000));
        ASSERT_EQ(notices.notices.size(), size_t(turn));
        EXPECT_EQ(notices.notices.back().text, kRecogniserMissingNotice);
        EXPECT_TRUE(runner.recogniserMissing());
        // The decoder's own complaint is in the output, as on its console.
        EXPECT_TRUE(runner.peekOutput(AsrRun::Sentence).contains(QStringLiteral("ERROR:")))
            << runner.peekOutput(AsrRun::Sentence).toStdString();
    }
}

} // namespace
} // namespace lumo
