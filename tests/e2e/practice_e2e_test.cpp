// Dialogue training and reading aloud with everything real: the recogniser
// listening to the microphone of a private PulseAudio server, into which a
// synthesized pupil speaks whenever the status bar says "请大声说英语"; the
// voices and the sentence player sounding into its speakers, whose monitor
// the test hears; the dialogue pane's real boxes. Run by
// tests/e2e/with_pulse.sh.

#include "core/app_paths.h"
#include "engines/player/media_players.h"
#include "engines/player/vlc_player.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_lock.h"
#include "engines/audio_in/microphones.h"
#include "engines/audio_in/qt_sound_input.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/synth_voice.h"
#include "features/dialogue/line_comparison.h"
#include "features/dialogue/reading_aloud.h"
#include "features/dialogue/single_dialogue.h"
#include "features/dialogue/ui/han_zi_tie_dlg.h"
#include "features/study_record/store_recorder.h"
#include "features/study_record/study_store.h"
#include "tests/e2e/learner_microphone.h"
#include "tests/e2e/monitor_capture.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace lumo {
namespace {

using Clock = LearnerMicrophone::Clock;
using testing::MonitorCapture;

// Generous for a loaded machine: only a turn that never ends uses it up.
constexpr int kTurnLimitMs = 30000;

// Whole milliseconds, with the fraction dropped; negative when `to` is the earlier moment.
long long msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

// Takes the place of the status bar. `listening` holds the last recognition state reported, which
// is the pupil's cue to speak; levels and voice problems are ignored.
struct Status final : StatusDisplay {
    bool listening = false;
    void setRecognitionState(bool l) override { listening = l; }
    void setLevel(int) override {}
    void setVoiceProblem(const QString&) override {}
};

// Keeps only the lines that close an attempt, a score or a failure, in the order of the log.
// sayWhenAsked() recognises a new result by this list growing.
QStringList scoreLines(const CHanZiTieDlg& dialog)
{
    QStringList found;
    for (const QString& line : dialog.scoreLog()->toPlainText().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Scores : ")) || line == QStringLiteral("识别失败"))
            found << line;
    return found;
}

// Microphone, level meter and monitor live as long as the suite, because they stream and record
// without a break. Engine, players, dialog and frame are built anew for each test, so no test
// inherits another's score log or sentence index.
class PracticeEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        // The blank and the Chinese characters make the tests cover such paths in everything that
        // is handed a file name below this folder.
        program = new QString(folder->filePath(QStringLiteral("乐沐 练习/bin")));
        QDir().mkpath(*program);
        // Only the outcome is stored here; SetUp() asserts it, so a failed layout is reported by
        // each test that depends on it.
        laidOut = QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {*program, QStringLiteral("/nonexistent")}) == 0;
        microphone = new LearnerMicrophone;
        // The program's level meter listens to the microphone all the time.
        levelMeter = new QtSoundInput;
        levelMeterStarted = levelMeter->startCapture();
        monitor = new MonitorCapture;
        monitorStarted = monitor->start();
    }
    static void TearDownTestSuite()
    {
        // The listeners go before the microphone that feeds them, and the folder is removed last,
        // when the objects of the suite no longer use it.
        delete monitor;
        delete levelMeter;
        delete microphone;
        delete program;
        folder.reset();
    }

    void SetUp() override
    {
        // These checks come before any speech, so a missing server or tool shows up under its own
        // name and not as a turn that times out after 30 seconds.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("LUMO_MIC_FIFO")) << "run under tests/e2e/with_pulse.sh";
        ASSERT_TRUE(laidOut);
        ASSERT_TRUE(microphone->isOpen());
        ASSERT_TRUE(monitorStarted);
        ASSERT_TRUE(levelMeterStarted);
        ASSERT_TRUE(engine.start());
        builder.loadDictionary();
        // The size of the dictionary is checked only after the builder has become idle, since
        // loading may still be under way before that.
        builder.waitForIdle();
        ASSERT_GT(dictionary.size(), 100000);
    }
    void TearDown() override
    {
        // The frame drives the other parts, so it is switched off before the voice is stopped and
        // the builder is waited for; otherwise it could ask them for more work.
        frame.switchOff();
        engine.stopSpeaking();
        builder.waitForIdle();
    }

    QByteArray speech(const QString& text)
    {
        QByteArray pcm = SynthesiseSpeech(text, QStringLiteral("en-us"));
        // 16000 bytes are half a second at 32000 bytes a second. Less than that means that
        // synthesis failed, as SynthesiseSpeech() returns an empty array then.
        EXPECT_GT(pcm.size(), 16000) << text.toStdString();
        return pcm;
    }
    // The machine has two sources of sound, the voice engine and the sentence player, and a line
    // may come from either, so silence means that both are quiet.
    bool machineSounds() const { return engine.isSpeaking() || players->sentence().isPlaying(); }

    // The pupil waits for "请大声说英语", says the line and waits for the
    // result; after "识别失败" the pupil says it again, as asked, up to three
    // times. Returns the time from the end of the utterance to the score, or
    // -1 when no score came.
    long long sayWhenAsked(const QString& line)
    {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            if (!waitFor([&] { return status.listening; }, kTurnLimitMs))
                return -1;
            // The count before speaking is also the index of the result to come: with 2 results in
            // the log, value(2) below is the one for this attempt.
            const qsizetype before = scoreLines(dialog).size();
            microphone->say(speech(line));
            Clock::time_point decided{};
            const bool done = waitFor(
                [&] {
                    if (scoreLines(dialog).size() <= before)
                        return false;
                    // The time is taken inside the check, at the first sight of the new result, so
                    // that nothing done afterwards adds to the measured delay.
                    decided = Clock::now();
                    return true;
                },
                kTurnLimitMs);
            // waitUntilSaid() blocks this thread, so it is called after the wait for the result.
            // It also runs when no result came, which leaves the queue empty for whatever is said
            // next.
            const Clock::time_point end = microphone->waitUntilSaid();
            if (!done)
                return -1;
            const QString result = scoreLines(dialog).value(before);
            if (result.startsWith(QLatin1String("Scores : ")))
                return msBetween(end, decided);
            // Only a failed recognition gets here, and the loop then waits to be asked again.
            std::printf("[e2e] attempt %d at \"%s\": %s\n", attempt, qPrintable(line), qPrintable(result));
            // What the recogniser printed, for a closer look.
            if (qEnvironmentVariableIsSet("LUMO_E2E_DEBUG"))
                std::printf("%s\n=====\n%s\n", qPrintable(frame.turn().decidedSentenceOutput()), qPrintable(frame.turn().decidedPhonemeOutput()));
        }
        return -1;
    }

    static inline std::unique_ptr<QTemporaryDir> folder;
    static inline QString* program = nullptr;
    static inline bool laidOut = false;
    static inline LearnerMicrophone* microphone = nullptr;
    static inline MonitorCapture* monitor = nullptr;
    static inline QtSoundInput* levelMeter = nullptr;
    static inline bool levelMeterStarted = false;
    static inline bool monitorStarted = false;

    // Members are built from top to bottom and destroyed in reverse, and many take references to
    // those above them. Moving one above something it uses would hand it an object that does not
    // exist yet. `program` is already set, because the suite's setup runs before the first fixture
    // is built.
    AppPaths paths{*program};
    QtTimerClock clock;
    AppState state;
    testing::RecordingNotices notices;
    Status status;
    SynthVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    CSREngine engine{voice, combos, notices};
    std::unique_ptr<MediaPlayers> players = createVlcPlayers(paths);
    SentenceSpeaker speaker{paths, players->sentence(), engine};
    CHanZiTieDlg dialog;
    AsrRunner runner{paths, notices};
    PronunciationDictionary dictionary{paths.at(PathId::AsrWordDict)};
    RecogniserFiles files{paths, dictionary};
    ModelBuilder builder{files, state.modelReady};
    RecogniserLock lock{paths};
    WordPhraseList glossary;
    PracticeParts parts{state,   notices, status, engine, speaker, players->sentence(), dialog, runner, files,
                        builder, glossary, [] { return microphoneCount(); }, &lock};
    // Declared last, so that it is destroyed first, while the parts it works with still exist.
    PracticeFrame frame{clock, parts};
};

TEST_F(PracticeEndToEnd, ADialogueAsRoleA)
{
    const QStringList lines = {QStringLiteral("Did you go to bed late last night?"),
                               QStringLiteral("Yes, I was reading a great book."),
                               QStringLiteral("It sounds interesting.")};
    SingleDialogue dialogue(clock, frame);
    dialog.scriptBox()->setText(lines.join(QLatin1Char('\n')));
    dialogue.toggle();
    ASSERT_EQ(state.activityMode, ActivitySingleDialogue) << notices.shown.size();

    const long long first = sayWhenAsked(lines[0]);
    ASSERT_GE(first, 0) << dialog.scoreLog()->toPlainText().toStdString();
    // The machine says line 1 into the speakers; the pupil stays silent.
    monitor->pump(1);
    const std::size_t from = monitor->position();
    ASSERT_TRUE(waitFor([&] { return machineSounds(); }, kTurnLimitMs));
    EXPECT_FALSE(status.listening);
    ASSERT_TRUE(waitFor([&] { return status.listening; }, kTurnLimitMs));
    monitor->pump(300);
    const auto heard = monitor->loudSpan(from);
    ASSERT_TRUE(heard.has_value());
    EXPECT_GT(heard->seconds(), 1.0);
    EXPECT_EQ(frame.sentenceIndex, 2);

    const long long third = sayWhenAsked(lines[2]);
    ASSERT_GE(third, 0) << dialog.scoreLog()->toPlainText().toStdString();
    const QStringList scores = scoreLines(dialog).filter(QRegularExpression(QStringLiteral("^Scores : ")));
    ASSERT_EQ(scores.size(), 2) << dialog.scoreLog()->toPlainText().toStdString();
    // The score, then every word of the line with its mark, then the
    // summary of the round the line ended.
    const QStringList logLines = dialog.scoreLog()->toPlainText().trimmed().split(QLatin1Char('\n'));
    const qsizetype scored = logLines.lastIndexOf(scores[1]);
    ASSERT_GE(scored, 0);
    ASSERT_GT(logLines.size(), scored + 2);
    const QString words = logLines[scored + 1];
    EXPECT_TRUE(words.contains(QRegularExpression(QStringLiteral("^Words : (\\S+[✓△✗] ?)+$")))) << words.toStdString();
    EXPECT_EQ(words.count(QRegularExpression(QStringLiteral("[✓△✗]"))), lines[2].split(QLatin1Char(' ')).size())
        << words.toStdString();
    const QString summary = logLines[scored + 2];
    EXPECT_TRUE(summary.contains(QRegularExpression(QStringLiteral("^本轮：2句，平均\\d+分，.+，用时\\d+(分\\d*秒?|秒)$"))))
        << summary.toStdString();
    std::printf("[e2e] %s\n[e2e] %s\n", qPrintable(words), qPrintable(summary));
    // A picture of the score log for a person to look at, when asked for.
    if (const QString folder = qEnvironmentVariable("LUMO_SCREENSHOTS"); !folder.isEmpty())
        dialog.scoreLog()->grab().save(folder + QStringLiteral("/score-log.png"));
    std::printf("[e2e] dialogue as A: line 0 %s, %lld ms after the pupil stopped; line 2 %s, %lld ms\n",
                qPrintable(scores[0]), first, qPrintable(scores[1]), third);

    // The dialogue starts again with the roles exchanged: the machine says line 0.
    EXPECT_EQ(frame.userRole(), 2);
    ASSERT_TRUE(waitFor([&] { return machineSounds(); }, kTurnLimitMs));
    EXPECT_EQ(frame.sentenceIndex, 0);
    EXPECT_EQ(dialog.scriptBox()->text(),
              QStringLiteral("A: %1\nB: %2\nA: %3\n").arg(lines[0], lines[1], lines[2]));
    EXPECT_TRUE(dialog.dialogueLog()->toPlainText().endsWith(QStringLiteral("A: %1\n").arg(lines[0])));
    EXPECT_TRUE(notices.shown.empty()) << notices.shown.front().text.toStdString();
}

// With the demonstration on, the machine reads each line first and the pupil repeats it. Speaking
// during the model reading must leave no score, and the recording of the last line must be fit for
// comparison.
TEST_F(PracticeEndToEnd, ReadingAloudAfterTheModelReading)
{
    const QStringList lines = {QStringLiteral("Can I borrow it when you finish?"),
                               QStringLiteral("I'll bring it to school on Friday.")};
    ReadingAloud reading(clock, frame);
    reading.toggleDemonstration();
    dialog.scriptBox()->setText(lines.join(QLatin1Char('\n')));
    reading.toggle();
    ASSERT_EQ(state.activityMode, ActivityReadingAloud);

    // The pupil reads along with the machine: that does not count.
    ASSERT_TRUE(waitFor([&] { return machineSounds(); }, kTurnLimitMs));
    microphone->say(speech(lines[0]));
    microphone->waitUntilSaid();
    ASSERT_TRUE(waitFor([&] { return status.listening; }, kTurnLimitMs));
    // The condition is never true, so this waits the full 3 seconds. A score wrongly given for
    // reading along has that long to appear before the log is checked for being empty.
    waitFor([] { return false; }, 3000);
    EXPECT_TRUE(scoreLines(dialog).isEmpty()) << dialog.scoreLog()->toPlainText().toStdString();

    const long long first = sayWhenAsked(lines[0]);
    ASSERT_GE(first, 0) << dialog.scoreLog()->toPlainText().toStdString();
    const long long second = sayWhenAsked(lines[1]);
    ASSERT_GE(second, 0) << dialog.scoreLog()->toPlainText().toStdString();
    const QStringList scores = scoreLines(dialog).filter(QRegularExpression(QStringLiteral("^Scores : ")));
    ASSERT_EQ(scores.size(), 2) << dialog.scoreLog()->toPlainText().toStdString();
    std::printf("[e2e] reading aloud: line 1 %s, %lld ms after the pupil stopped; line 2 %s, %lld ms\n",
                qPrintable(scores[0]), first, qPrintable(scores[1]), second);
    // Reading aloud numbers its lines from 1, where the dialogue puts role letters.
    EXPECT_EQ(dialog.scriptBox()->text(), QStringLiteral("1: %1\n2: %2\n").arg(lines[0], lines[1]));
    // Round again: the model reading of line 1 comes next.
    ASSERT_TRUE(waitFor([&] { return machineSounds(); }, kTurnLimitMs));
    EXPECT_EQ(frame.sentenceIndex, 0);

    // "对比": the pupil's own line from the speakers, then the model reading.
    reading.toggle();
    ASSERT_EQ(frame.turn().recordedLine(), lines[1]);
    const QByteArray recording = frame.turn().recording();
    EXPECT_GT(recording.size(), 32000) << "at least a second of the pupil's line";
    // The interrupted model reading has to fade first, or it would be measured as part of the
    // comparison.
    ASSERT_TRUE(waitFor([&] { return !machineSounds(); }, kTurnLimitMs));
    LineComparison comparison(clock, paths.at(PathId::CompareWav), players->sentence(), speaker, notices);
    monitor->pump(1);
    const std::size_t from = monitor->position();
    comparison.compare(frame.turn().recordedLine(), recording);
    // The waits follow the expected order: the sentence player with the pupil's recording, then
    // the voice engine with the model reading, then silence from both.
    ASSERT_TRUE(waitFor([&] { return players->sentence().isPlaying(); }, kTurnLimitMs));
    ASSERT_TRUE(waitFor([&] { return engine.isSpeaking(); }, kTurnLimitMs));
    ASSERT_TRUE(waitFor([&] { return !machineSounds(); }, kTurnLimitMs));
    monitor->pump(300);
    const auto heard = monitor->loudSpan(from);
    ASSERT_TRUE(heard.has_value());
    // The span reaches from the first loud window to the last, so it covers both readings and the
    // pause between them.
    EXPECT_GT(heard->seconds(), 2.5) << "the recording and the model reading, one after the other";
}

// A line read wrong one day is offered by "复习" the next; read right then,
// it moves on in the queue. The study store is the real one of the program
// folder; only its day is moved.
TEST_F(PracticeEndToEnd, ALineReadWrongIsReviewedTheNextDay)
{
    const QString line = QStringLiteral("Can I borrow it when you finish?");
    QDateTime now(QDate(2026, 3, 2), QTime(18, 0));
    StudyStore store([&] { return now; });
    ASSERT_EQ(store.open(paths.at(PathId::StudyRecordStore)), StudyStoreState::Ready) << store.problem().toStdString();
    StoreRecorder recorder(store, notices);
    parts.study = &recorder;
    const auto detach = qScopeGuard([&] { parts.study = nullptr; });
    const StudyItem item{StudyKind::Line, line, kPracticeStudySource};
    const std::int64_t firstDay = store.today();
    // The scores the record keeps, and the last one the score log shows.
    const auto keptScores = [&] {
        QList<int> scores;
        for (const QVariantList& row : store.rows("SELECT score FROM results ORDER BY id").value_or(std::vector<QVariantList>{}))
            scores << row.value(0).toInt();
        return scores;
    };
    const auto roundSummaries = [&] {
        return dialog.scoreLog()->toPlainText().split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^本轮：")));
    };
    const auto lastScore = [&] {
        const QString shown = scoreLines(dialog).last();
        return shown == QStringLiteral("Scores : 低分") ? 0 : shown.mid(9).chopped(1).toInt();
    };

    // Day 1: the pupil leaves "borrow" out, which caps the score.
    ReadingAloud reading(clock, frame);
    dialog.scriptBox()->setText(line);
    reading.toggle();
    ASSERT_EQ(state.activityMode, ActivityReadingAloud);
    ASSERT_GE(sayWhenAsked(QStringLiteral("Can I it when you finish?")), 0) << dialog.scoreLog()->toPlainText().toStdString();
    std::printf("[e2e] the line without \"borrow\": %s\n", qPrintable(scoreLines(dialog).last()));
    ASSERT_EQ(keptScores(), QList<int>{lastScore()});
    EXPECT_LT(lastScore(), 60) << dialog.scoreLog()->toPlainText().toStdString();
    // The text is one line: its round ends with it, and its summary names
    // the word left out.
    ASSERT_TRUE(waitFor([&] { return !roundSummaries().isEmpty(); }, kTurnLimitMs));
    frame.switchOff();
    std::printf("[e2e] %s\n", qPrintable(roundSummaries().last()));
    EXPECT_TRUE(roundSummaries().last().startsWith(QStringLiteral("本轮：1句，平均%1分，读错的词：").arg(lastScore())))
        << roundSummaries().last().toStdString();
    EXPECT_TRUE(roundSummaries().last().contains(QStringLiteral("borrow"))) << roundSummaries().last().toStdString();
    EXPECT_EQ(store.dueCount(firstDay), 0) << "a miss is due from the next day";
    EXPECT_EQ(recorder.dueToday(StudyKind::Line), QList<StudyItem>{});

    // Day 2: "复习" offers exactly that line; the pupil reads it right.
    now = now.addDays(1);
    const QList<StudyItem> due = recorder.dueToday(StudyKind::Line);
    ASSERT_EQ(due, QList<StudyItem>{item});
    reading.review(due);
    ASSERT_TRUE(reading.reviewing());
    EXPECT_EQ(dialog.scriptBox()->text(), QStringLiteral("1: %1\n").arg(line));
    ASSERT_GE(sayWhenAsked(line), 0) << dialog.scoreLog()->toPlainText().toStdString();
    std::printf("[e2e] the line read right in the review: %s\n", qPrintable(scoreLines(dialog).last()));
    ASSERT_EQ(keptScores().size(), 2);
    // Read well ("good", 75 or more): the next review is two days on. A
    // "hard" pass (60–74) would be due again the next day.
    EXPECT_GE(lastScore(), 75) << dialog.scoreLog()->toPlainText().toStdString();
    // The review reads its line once and ends.
    ASSERT_TRUE(waitFor([&] { return !reading.reviewing(); }, kTurnLimitMs));
    ASSERT_FALSE(notices.shown.empty());
    EXPECT_EQ(notices.shown.back().text, kReviewDoneNotice);
    ASSERT_EQ(roundSummaries().size(), 1) << "the review's own score log";
    EXPECT_TRUE(roundSummaries().last().contains(QRegularExpression(QStringLiteral("^本轮：1句，平均%1分，.*用时\\d+秒$").arg(lastScore()))))
        << roundSummaries().last().toStdString();
    EXPECT_EQ(store.rows("SELECT lines FROM rounds ORDER BY id"), (std::vector<QVariantList>{{1}, {1}}));

    // Day 3: not due.
    const std::optional<ReviewCard> card = store.card(item);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->reviews, 2);
    EXPECT_EQ(card->passes, 1);
    now = now.addDays(1);
    EXPECT_EQ(recorder.dueToday(StudyKind::Line), QList<StudyItem>{}) << "due on day " << card->dueDay - firstDay + 1;
}

} // namespace
} // namespace lumo
