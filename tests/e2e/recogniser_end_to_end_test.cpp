// The real recogniser (Debian's PocketSphinx behind AppData/Tools/lumoasr)
// listening to the microphone of a private PulseAudio server, into which a
// synthesized learner speaks. Run by tests/e2e/with_pulse.sh.

#include "tests/wait_for.h"
#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "tests/e2e/learner_microphone.h"
#include "tests/engines/recogniser/recording_score_log.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_turn.h"
#include "engines/recogniser/sentence_words.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace lumo {
namespace {

using Clock = LearnerMicrophone::Clock;

// Lines a pupil says in the lessons (content/dialogues), one sentence each.
const QStringList kOptions = {
    QStringLiteral("I'll bring it to school on Friday."),
    QStringLiteral("Did you go to bed late last night?"),
    QStringLiteral("It sounds interesting."),
    QStringLiteral("Can I borrow it when you finish?"),
    QStringLiteral("I'm in the high jump."),
    QStringLiteral("Let's both do our best!"),
};

// Collects the texts of notices, so that a test can demand that none was shown. The two numbers
// passed along are dropped.
class NoticeList final : public NoticeSink {
public:
    void showNotice(int, const QString& text, int) override { texts.append(text); }
    QStringList texts;
};

// Whole milliseconds, used only for the printed timings; no check depends on them.
long long msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// Timer 468 of dialogue training: every 100 ms one tick of the learner's line.
class LearnerLineTimer final : public TimerClient {
public:
    static constexpr int kTimer = 468;
    // The timer host gets this object as its client, which is how the ticks armed in run() arrive
    // in onTimer().
    LearnerLineTimer(TimerClock& clock, RecognitionTurn& turn) : timers_(clock, *this), turn_(turn) {}

    TurnOutcome run(int timeoutMs)
    {
        // Reset on each run, so one object can serve several lines in a row. If the limit passes
        // first, this value is what run() returns, and Waiting therefore means that no decision
        // came in time.
        outcome_ = TurnOutcome::Waiting;
        timers_.arm(kTimer, 100);
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop_, &QEventLoop::quit);
        limit.start(timeoutMs);
        // Blocks here while events are still delivered, until either onTimer() or the limit quits
        // the loop.
        loop_.exec();
        // Needed after a timeout, when onTimer() has not stopped the ticks itself; otherwise they
        // would go on polling the turn after run() has returned.
        timers_.kill(kTimer);
        return outcome_;
    }
    void onTimer(int id) override
    {
        if (id != kTimer)
            return;
        outcome_ = turn_.poll(kErrorMarker);
        if (outcome_ != TurnOutcome::Waiting) {
            // Taken before the loop is left, so the time is that of the decision. After a timeout
            // the value of an earlier run remains.
            decidedAt = Clock::now();
            timers_.kill(kTimer);
            loop_.quit();
        }
    }
    Clock::time_point decidedAt{};

private:
    TimerHost timers_;
    RecognitionTurn& turn_;
    QEventLoop loop_;
    TurnOutcome outcome_ = TurnOutcome::Waiting;
};

// The laid-out program folder, the loaded dictionary and the microphone are shared by the suite,
// since making them is slow or must happen once. The files, the builder and the runner are new for
// each test, so no recogniser run or output carries over.
class RecogniserEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        // A program folder with a blank and Chinese characters in its path.
        program = new QString(folder->filePath(QStringLiteral("乐沐 端到端/bin")));
        QDir().mkpath(*program);
        laidOut = QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {*program, QStringLiteral("/nonexistent")}) == 0;
        // The dictionary outlives the individual tests, so it is built from a temporary AppPaths
        // and not from the `paths` member, which exists only within a test.
        dictionary = new PronunciationDictionary(AppPaths(*program).at(PathId::AsrWordDict));
        dictionary->load();
        microphone = new LearnerMicrophone;
    }
    static void TearDownTestSuite()
    {
        // The dictionary and the path go before the folder, whose removal deletes the files on
        // disk.
        delete microphone;
        delete dictionary;
        delete program;
        folder.reset();
    }

    void SetUp() override
    {
        // A failed assertion here skips the test body, so a missing pipe, layout or dictionary is
        // reported at once and not after a string of timeouts.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("LUMO_MIC_FIFO")) << "run under tests/e2e/with_pulse.sh";
        ASSERT_TRUE(microphone->isOpen());
        ASSERT_TRUE(laidOut);
        ASSERT_GT(dictionary->size(), 100000) << "the pronouncing dictionary of pocketsphinx-en-us";
    }

    QByteArray speech(const QString& text, const QString& voice = QStringLiteral("en-us"))
    {
        QByteArray pcm = SynthesiseSpeech(text, voice);
        // Half a second of PCM at 32000 bytes a second. A failed synthesis gives an empty array,
        // which would otherwise look like a recogniser that hears nothing.
        EXPECT_GT(pcm.size(), 16000) << "espeak-ng and sox make speech of " << text.toStdString();
        return pcm;
    }
    // The recogniser has read its files and listens.
    bool listening(AsrRun run)
    {
        // The word is searched for in the run's collected output, so the output must not be
        // cleared before this has returned true.
        return waitFor([&] { return runner.peekOutput(run).contains(QLatin1String("Ready")); }, 15000);
    }
    void buildModel(const std::function<void()>& start)
    {
        start();
        // The flag is polled because the model is built in the background. A failed assertion
        // leaves only this function; a caller that must not go on wraps the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitFor([&] { return state.modelReady.load(); }, 10000));
    }
    // As dialogue training prepares a learner's line: its model and grammar,
    // both runs listening, their outputs empty.
    void listenForLine(const QString& line)
    {
        // The sentence, the grammar and the model have to be complete before the runs start,
        // because a recogniser reads its files on starting.
        files.prepareCurrentSentence(line);
        files.writePhonemeGrammar(line);
        ASSERT_NO_FATAL_FAILURE(buildModel([&] { builder.startSentenceModel(); }));
        runner.startSentenceRun();
        runner.startPhonemeRun();
        ASSERT_TRUE(listening(AsrRun::Sentence));
        ASSERT_TRUE(listening(AsrRun::Phoneme));
        // Cleared only now, since listening() needs the "Ready" in them. From here on the outputs
        // hold nothing but what is heard.
        runner.clearOutput(AsrRun::Sentence);
        runner.clearOutput(AsrRun::Phoneme);
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString* program = nullptr;
    static inline bool laidOut = false;
    static inline PronunciationDictionary* dictionary = nullptr;
    static inline LearnerMicrophone* microphone = nullptr;

    // Built from top to bottom: the builder refers to the files and to the flag in `state`, and
    // the runner to the paths and the notices, so those must come first and are destroyed later.
    AppPaths paths{*program};
    RecogniserFiles files{paths, *dictionary};
    AppState state;
    ModelBuilder builder{files, state.modelReady};
    NoticeList notices;
    AsrRunner runner{paths, notices};
};

// One model holds all six options, and the recognised key must lead back to the index of the one
// that was spoken.
TEST_F(RecogniserEndToEnd, RecognisesTheSpokenSentenceAmongTheOptions)
{
    buildModel([&] { builder.startOptionsModel(kOptions); });
    // Each option must have become a candidate, or the indexes compared below would no longer
    // match kOptions.
    ASSERT_EQ(files.candidates().size(), kOptions.size());
    runner.startSentenceRun();
    ASSERT_TRUE(listening(AsrRun::Sentence)) << runner.peekOutput(AsrRun::Sentence).toStdString();
    runner.clearOutput(AsrRun::Sentence);

    // Out of order and from both ends of the list, so an answer that is always the same or merely
    // counts upwards would fail.
    for (const int spoken : {3, 0, 5}) {
        microphone->say(speech(kOptions[spoken]));
        const Clock::time_point end = microphone->waitUntilSaid();
        // As the selective conversation waits for the learner's choice.
        QString output;
        ASSERT_TRUE(waitFor(
            [&] {
                // The text is kept outside the lambda, so the key is taken from the very output
                // that satisfied the check, and a failure can print it.
                output = runner.peekOutput(AsrRun::Sentence);
                return SentenceRecognised(output);
            },
            15000))
            << kOptions[spoken].toStdString() << "\n"
            << output.toStdString();
        const Clock::time_point heard = Clock::now();
        const QString key = ExtractRecognisedKey(output);
        EXPECT_EQ(files.findCandidate(key), spoken) << key.toStdString();
        std::printf("[e2e] option %d recognised as %s, %lld ms after the utterance ended\n", spoken + 1,
                    qPrintable(key), msBetween(end, heard));
        // Without this the next round would find the sentence just recognised and be satisfied
        // before the learner's words were heard.
        runner.clearOutput(AsrRun::Sentence);
    }
    EXPECT_TRUE(notices.texts.isEmpty());
}

// The right line sets the mark; a different line is then spoken against the same model and grammar
// and has to fail or fall clearly behind it.
TEST_F(RecogniserEndToEnd, ScoresTheLearnersLine)
{
    const QString line = QStringLiteral("Did you go to bed late last night?");
    ASSERT_NO_FATAL_FAILURE(listenForLine(line));

    RecordingScoreLog log;
    RecognitionTurn turn(runner, files, log);
    QtTimerClock clock;
    LearnerLineTimer timer(clock, turn);

    microphone->say(speech(line));
    const Clock::time_point end = microphone->waitUntilSaid();
    // Polling begins only after the whole line has been streamed. What the runs have written by
    // then is waiting in their outputs, so the first tick may already decide.
    ASSERT_EQ(timer.run(15000), TurnOutcome::Recognised) << log.steps.join(QLatin1Char('|')).toStdString();
    // Compared as keys made from the candidate sentence, because the recogniser reports keys and
    // not the punctuated line.
    EXPECT_EQ(turn.recognisedKey(), MakeSentenceKey(files.candidateSentences().value(0)));
    const QStringList results = turn.decidedPhonemeOutput().split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^sil ")));
    ASSERT_FALSE(results.isEmpty()) << turn.decidedPhonemeOutput().toStdString();
    // Kept in a variable, since the same turn scores the second line and its score is then
    // replaced.
    const int right = turn.score().toInt();
    std::printf("[e2e] learner's line: %s\n[e2e]   heard     %s\n[e2e]   reference %s\n[e2e]   %s, "
                "%lld ms from the end of the utterance to the score\n",
                qPrintable(line), qPrintable(turn.recognisedPhonemes().join(' ')),
                qPrintable(files.referencePhonemes().join(' ')), qPrintable(log.steps.value(0).trimmed()),
                msBetween(end, timer.decidedAt));
    EXPECT_GE(right, 70);
    // The phonemes are fitted to the grammar of the line, so the heard list and the reference must
    // be equally long.
    EXPECT_EQ(turn.recognisedPhonemes().size(), files.referencePhonemes().size());

    // The learner says a different line while this one is expected: it fails,
    // or the alignment forced onto this line's phonemes scores well below the
    // right line (each position offers the right phoneme among two or three,
    // so even a wrong line keeps about half of them).
    const QString other = QStringLiteral("Let's both do our best!");
    // Emptied so that value(0) below is the entry for the new line and not the first score.
    log.steps.clear();
    microphone->say(speech(other));
    const Clock::time_point otherEnd = microphone->waitUntilSaid();
    const TurnOutcome outcome = timer.run(15000);
    ASSERT_NE(outcome, TurnOutcome::Waiting) << runner.peekOutput(AsrRun::Sentence).toStdString() << "\n=====\n"
                                             << runner.peekOutput(AsrRun::Phoneme).toStdString();
    std::printf("[e2e] a different line against the grammar: %s, %lld ms after the utterance ended\n",
                qPrintable(log.steps.value(0).trimmed()), msBetween(otherEnd, timer.decidedAt));
    // Both limits apply: after a right score of 72 the other line may reach 62 at most, and after
    // 90 it is the fixed 65 that counts.
    if (outcome == TurnOutcome::Recognised) {
        EXPECT_LE(turn.score().toInt(), 65);
        EXPECT_LE(turn.score().toInt(), right - 10);
    }
}

// A pupil who pauses at the comma still says one line; another line of the
// dialogue said instead is no correct reading of it.
TEST_F(RecogniserEndToEnd, APauseAtACommaKeepsTheLineAndADifferentLineFails)
{
    // The clauses are synthesised apart and joined with noise in a single say(), so the streaming
    // thread cannot slip in noise of its own and the pause is at least 0.6 s. RoomNoise(600) makes
    // 19200 bytes, which is six chunks' worth.
    const QString line = QStringLiteral("When I get home from school, I do my homework first.");
    ASSERT_NO_FATAL_FAILURE(listenForLine(line));

    RecordingScoreLog log;
    RecognitionTurn turn(runner, files, log);
    QtTimerClock clock;
    LearnerLineTimer timer(clock, turn);

    // 0.6 s of the room between the two clauses.
    microphone->say(speech(QStringLiteral("When I get home from school,")) + RoomNoise(600)
                    + speech(QStringLiteral("I do my homework first.")));
    microphone->waitUntilSaid();
    ASSERT_EQ(timer.run(15000), TurnOutcome::Recognised) << log.steps.join(QLatin1Char('|')).toStdString();
    const QString heard = turn.decidedSentenceOutput();
    // A second start marker would mean that the pause had split the line into two utterances.
    EXPECT_EQ(heard.count(kUtteranceStartMarker), 1) << heard.toStdString();
    const int right = turn.score().toInt();
    std::printf("[e2e] with a 0.6 s pause at the comma: %s\n", qPrintable(log.steps.value(0).trimmed()));
    EXPECT_GE(right, 60) << log.steps.join(QLatin1Char('|')).toStdString();

    log.steps.clear();
    microphone->say(speech(QStringLiteral("Then I have dinner with my family.")));
    microphone->waitUntilSaid();
    const TurnOutcome outcome = timer.run(15000);
    ASSERT_NE(outcome, TurnOutcome::Waiting);
    std::printf("[e2e] a different line of the dialogue: %s\n", qPrintable(log.steps.value(0).trimmed()));
    // Outright failure is fine as well. If a score is given, it must be below 60 and at least 30
    // under the right one: after 80 no more than 50 passes.
    if (outcome == TurnOutcome::Recognised) {
        EXPECT_LT(turn.score().toInt(), 60);
        EXPECT_LE(turn.score().toInt(), right - 30);
    }
}

TEST_F(RecogniserEndToEnd, SilenceGivesNoSentence)
{
    buildModel([&] { builder.startOptionsModel(kOptions); });
    runner.startSentenceRun();
    ASSERT_TRUE(listening(AsrRun::Sentence));
    // The recogniser reads the microphone in order: a line, the quiet room
    // for three seconds, another line. Once the second line is recognised it
    // has heard the silence too, and found no sentence in it.
    const auto sayAndRecognise = [&](int option) {
        // Clearing first means that only a sentence heard from now on can end the wait.
        runner.clearOutput(AsrRun::Sentence);
        microphone->say(speech(kOptions[option]));
        microphone->waitUntilSaid();
        QString output;
        EXPECT_TRUE(waitFor(
            [&] {
                output = runner.peekOutput(AsrRun::Sentence);
                return SentenceRecognised(output);
            },
            15000))
            << output.toStdString();
    };
    sayAndRecognise(3);
    runner.clearOutput(AsrRun::Sentence);
    // Sent through say() although the thread makes noise anyway, because waitUntilSaid() can then
    // tell when exactly three seconds have passed.
    microphone->say(RoomNoise(3000));
    microphone->waitUntilSaid();
    // Saved before the next call clears the output. Joined with what follows, it holds everything
    // written since the first line was recognised.
    const QString afterSilence = runner.peekOutput(AsrRun::Sentence);
    sayAndRecognise(0);
    const QString output = afterSilence + runner.peekOutput(AsrRun::Sentence);
    // The one marker belongs to the second line; a sentence found in the silence would add
    // another.
    EXPECT_EQ(output.count(QLatin1String("xxxxx")), 1) << output.toStdString();
    EXPECT_EQ(files.findCandidate(ExtractRecognisedKey(output)), 0) << output.toStdString();
    EXPECT_TRUE(runner.isRunning(AsrRun::Sentence));
}

// Threads of this test program.
int ownThreads()
{
    // Linux keeps one directory for each thread of the process here, so counting the entries
    // counts the threads.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Starting again must replace the running turn without leaving its text behind, and stopping must
// end output and threads alike.
TEST_F(RecogniserEndToEnd, ANewTurnAndStopEndTheLastTurn)
{
    files.prepareCurrentSentence(kOptions[2]);
    files.writePhonemeGrammar(kOptions[2]);
    buildModel([&] { builder.startSentenceModel(); });
    // Counted after the model is built and before the first run, so the threads of the runs are
    // not included.
    const int before = ownThreads();
    runner.startSentenceRun();
    runner.startPhonemeRun();
    ASSERT_TRUE(listening(AsrRun::Phoneme));
    ASSERT_TRUE(listening(AsrRun::Sentence));

    // The last turn writes nothing into the new one's outputs: the pupil's
    // line is heard once.
    runner.startSentenceRun();
    runner.startPhonemeRun();
    // Checked without waiting: the "Ready" of the first run must be gone as soon as the second has
    // been started.
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), QString());
    ASSERT_TRUE(listening(AsrRun::Sentence));
    microphone->say(speech(kOptions[2]));
    microphone->waitUntilSaid();
    ASSERT_TRUE(waitFor([&] { return SentenceRecognised(runner.peekOutput(AsrRun::Sentence)); }, 15000));
    // Two runs writing into the same output would show this text twice for one spoken line.
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence).count(QStringLiteral("Listening...")), 1)
        << runner.peekOutput(AsrRun::Sentence).toStdString();

    runner.stopRecogniser();
    EXPECT_FALSE(runner.isRunning(AsrRun::Sentence));
    EXPECT_FALSE(runner.isRunning(AsrRun::Phoneme));
    // A snapshot to compare with after more speech: a recogniser still alive would add to it.
    const QString stopped = runner.peekOutput(AsrRun::Sentence);
    microphone->say(speech(kOptions[2]));
    microphone->waitUntilSaid();
    // Leaves time for late output, so the comparison does not succeed merely by coming too early.
    QThread::msleep(500);
    EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), stopped);
    // The turns' threads are gone once the next turn starts.
    runner.startSentenceRun();
    runner.stopRecogniser();
    // Polled, because threads may need a moment to end. The test is <= and not ==, as other
    // threads of the process may have ended since the first count.
    EXPECT_TRUE(waitFor([&] {
        runner.stopRecogniser();
        return ownThreads() <= before;
    }, 15000)) << ownThreads() << " threads, " << before << " before";
}

} // namespace
} // namespace lumo
