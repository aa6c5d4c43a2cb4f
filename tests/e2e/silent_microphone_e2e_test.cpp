// The whole program at a microphone that does not answer, against the
// private PulseAudio server of tests/e2e/with_pulse.sh: its source suspended
// in the server, or present and giving no sound (nobody writes into the pipe
// source). The window goes on working and tells the pupil, and after "朗读"
// was started and stopped SIGTERM still ends the program within 5 s, with
// nothing of it left holding the microphone and no child process left.

#include "app/lumo_hanzi_app.h"
#include "app/termination_signals.h"
#include "core/command_ids.h"
#include "engines/audio_in/qt_sound_input.h"
#include "features/dialogue/dialogue_feature.h"
#include "shell/ui/main_frame.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace lumo {
namespace {

// Ends the test program with a message when a step has not come back within
// its limit: a program that hangs fails here, not at the suite's time limit.
class Deadline {
public:
    Deadline(int ms, const char* what)
        : thread_([this, ms, what] {
              std::unique_lock lock(mutex_);
              if (!back_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return done_; })) {
                  std::fprintf(stderr, "FAILED: %s did not come back within %d ms\n", what, ms);
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          })
    {
    }
    ~Deadline()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        back_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable back_;
    bool done_ = false;
    std::thread thread_;
};

QString pactl(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Streams recording from the microphone ("lumo_mic", source 1).
int microphoneStreams()
{
    int n = 0;
    for (const QString& line : pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        n += line.section(QLatin1Char('\t'), 1, 1) == QLatin1String("1") ? 1 : 0;
    return n;
}

// This process's children, as /proc lists them.
QStringList childProcesses()
{
    QStringList children;
    const QString self = QString::number(::getpid());
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!pid.toInt() || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold spaces, so after its ')'.
        const QString line = QString::fromUtf8(stat.readAll());
        const QStringList rest = line.mid(line.lastIndexOf(QLatin1Char(')')) + 2).split(QLatin1Char(' '));
        if (rest.value(1) == self)
            children << line.left(line.lastIndexOf(QLatin1Char(')')) + 1);
    }
    return children;
}

enum class Microphone { Suspended, Silent };

class SilentMicrophone : public ::testing::TestWithParam<Microphone> {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        program = root.filePath(QStringLiteral("乐沐 话筒/bin"));
        QDir().mkpath(program);
        ASSERT_EQ(QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {program, QStringLiteral("/nonexistent")}), 0);
        const bool suspended = GetParam() == Microphone::Suspended;
        ASSERT_EQ(QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-source"), QStringLiteral("lumo_mic"),
                                                               suspended ? QStringLiteral("1") : QStringLiteral("0")}),
                  0);
        ASSERT_EQ(pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sources")}).contains(
                      QStringLiteral("SUSPENDED")),
                  suspended);
    }
    void TearDown() override
    {
        app.reset();
        QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-source"), QStringLiteral("lumo_mic"),
                                                     QStringLiteral("0")});
    }

    bool noticeIs(const QString& text) const
    {
        return app->frame()->noticeBar()->isVisible() && app->frame()->noticeBar()->text() == text;
    }

    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/lumo-mic-XXXXXX")};
    QString program;
    std::unique_ptr<CLumoHanZiApp> app = std::make_unique<CLumoHanZiApp>();
};

TEST_P(SilentMicrophone, TheWindowGoesOnAndTellsThePupil)
{
    const QString silent = kMicrophoneSilentNotice.arg(QtSoundInput().deviceName());
    // The level meter opens the microphone five seconds after the start;
    // three seconds without a sample and the pupil is told.
    Deadline deadline(30000, "the window, with a microphone that does not answer,");
    ASSERT_TRUE(app->initialise(program, root.filePath(QStringLiteral("desktop"))));
    ASSERT_TRUE(waitFor([&] { return noticeIs(silent); }, 20000)) << app->frame()->noticeBar()->text().toStdString();
    EXPECT_EQ(microphoneStreams(), 1) << "the level meter's";
}

TEST_P(SilentMicrophone, AfterReadingAloudSigtermEndsTheProgramWithin5s)
{
    {
        Deadline deadline(90000, "the window, reading aloud at a microphone that does not answer,");
        ASSERT_TRUE(app->initialise(program, root.filePath(QStringLiteral("desktop"))));
        ASSERT_TRUE(waitFor([] { return microphoneStreams() == 1; }, 20000)) << "the level meter never opened the microphone";
        // "朗读" with one line: the recogniser listens at the microphone, then
        // the pupil stops it before anything was heard.
        DialogueFeature* dialogue = app->feature<DialogueFeature>();
        ASSERT_NE(dialogue, nullptr);
        dialogue->dialog()->scriptBox()->setText(QStringLiteral("Good morning, Lucy.\n早上好，露西。"));
        app->frame()->runCommand(command::ReadAloud);
        ASSERT_EQ(app->state().activityMode, ActivityReadingAloud);
        ASSERT_TRUE(waitFor([] { return microphoneStreams() == 2; }, 60000)) << "the recogniser never opened the microphone";
        app->frame()->runCommand(command::ReadAloud);
        EXPECT_NE(app->state().activityMode, ActivityReadingAloud);
    }
    // SIGTERM, as main() handles it: the window closes, the event loop ends
    // and the program's objects go.
    {
        Deadline deadline(5000, "the program, told to end by SIGTERM,");
        TerminationSignals stopSignals([this] { app->frame()->close(); });
        ::raise(SIGTERM);
        QCoreApplication::exec();
        app.reset();
    }
    EXPECT_EQ(microphoneStreams(), 0);
    EXPECT_EQ(childProcesses(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(, SilentMicrophone, ::testing::Values(Microphone::Suspended, Microphone::Silent),
                         [](const auto& info) {
                             return info.param == Microphone::Suspended ? std::string("Suspended")
                                                                        : std::string("Silent");
                         });

} // namespace
} // namespace lumo
