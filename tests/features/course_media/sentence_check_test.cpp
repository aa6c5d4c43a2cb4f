// The check after each course sentence on the manual clock: the course
// player of the view's tests, the real model builder writing into a
// temporary data folder, and recogniser runs whose output the test writes as
// the recogniser prints it.
#include "features/course_media/sentence_check.h"

#include "core/app_paths.h"
#include "features/study_record/store_recorder.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_runs.h"
#include "features/course_media/subtitle_readers.h"
#include "tests/features/course_media/course_fakes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// The two runs: the test writes what they print.
struct Runs final : RecogniserRuns {
    QString output[2];
    bool running = false;
    int starts = 0;
    QString startingCmn;
    static inline const QString kReady = QStringLiteral("INFO: continuous.c(252): Ready....\n");

    void startSentenceRun() override
    {
        ++starts;
        output[0] = kReady;
        running = true;
    }
    void startPhonemeRun() override { output[1] = kReady; }
    void stopRecogniser() override { running = false; }
    QString peekOutput(AsrRun run) const override { return output[static_cast<int>(run)]; }
    void clearOutput(AsrRun run) override { output[static_cast<int>(run)].clear(); }
    void setOutput(AsrRun run, const QString& text) override { output[static_cast<int>(run)] = text; }
    bool isRunning(AsrRun) const override { return running; }
    bool recogniserMissing() const override { return false; }
    void setStartingCmn(const QString& values) override { startingCmn = values; }

    void hear(const QString& key, const QString& phonemes)
    {
        output[0] += QStringLiteral("INFO: Listening...\nINFO: cmn_live.c(138): Update to   < 49.59 -4.75  0.84 "
                                    ">\nxxxxx") + key + QLatin1Char('\n');
        output[1] += QStringLiteral("sil ") + phonemes + QStringLiteral(" sil\n");
    }
    void hearNothing()
    {
        output[0] += QStringLiteral("INFO: Listening...\nINFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\n");
    }
};

struct Status final : StatusDisplay {
    bool listening = false;
    void setRecognitionState(bool l) override { listening = l; }
    void setLevel(int) override {}
    void setVoiceProblem(const QString&) override {}
};

const char kDictionary[] = "good G UH D\nmorning M AO R N IH NG\nhow HH AW\nare AA R\nyou Y UW\n";

struct SentenceCheckTest : ::testing::Test {
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    ManualClock clock;
    ShownNotices notices;
    Status status;
    ClockPlayer player{clock, 12000};
    CourseTable table;
    Runs runs;
    PronunciationDictionary dictionary{paths.at(PathId::AsrWordDict)};
    RecogniserFiles files{paths, dictionary};
    std::atomic<bool> modelReady{true};
    ModelBuilder builder{files, modelReady};
    int microphones = 1;
    std::vector<int> shownWaiting; // the sentences the view marked while the course waited
    SentenceCheckParts parts{notices, status, player, table, runs, files, builder, modelReady,
                             [this] { return microphones; }, nullptr,
                             [this](int record) { shownWaiting.push_back(record); }};
    SentenceCheck check{clock, parts};
    StudyStore studyStore;
    StoreRecorder recorder{studyStore, notices};

    void SetUp() override
    {
        ASSERT_EQ(studyStore.open(paths.at(PathId::StudyRecordStore)), StudyStoreState::Ready);
        parts.study = &recorder;
        parts.now = [this] { return QDateTime(QDate(2027, 1, 4), QTime(10, 0)).addMSecs(clock.now()); };
        for (PathId id : {PathId::AsrWordDict, PathId::AsrJsgfFile})
            QDir().mkpath(QFileInfo(paths.at(id)).path());
        QFile dict(paths.at(PathId::AsrWordDict));
        ASSERT_TRUE(dict.open(QIODevice::WriteOnly));
        dict.write(kDictionary);
        dict.close();
        ReadSubRip(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nGood\u3000morning.\n\n"
                                  "2\n00:00:03,000 --> 00:00:04,000\nHow are you?\n\n"
                                  "3\n00:00:05,000 --> 00:00:06,000\nGood\u3000morning.\n"),
                   table);
        player.open(QStringLiteral("lesson.mp3"));
        player.play();
    }
    void TearDown() override { builder.waitForIdle(); }

    // Time passes in ticks; the model builds finish within each.
    void run(int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            builder.waitForIdle();
            clock.advance(100);
        }
    }
};

TEST_F(SentenceCheckTest, AfterEachSentenceThePupilIsAskedToSpeakAndTheCourseGoesOnWhenTheLineIsRecognised)
{
    ASSERT_TRUE(check.start(0));
    run(1900);
    EXPECT_EQ(player.state(), MediaPlaying);
    EXPECT_EQ(runs.starts, 0) << "nothing is heard while the course plays";
    EXPECT_FALSE(status.listening);

    run(200);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_EQ(check.target(), QStringLiteral("Good morning."));
    // The sentence's model is in place before the runs start.
    EXPECT_EQ(files.currentSentenceList(), QStringList{QStringLiteral("good morning.")});
    run(1000);
    EXPECT_EQ(runs.starts, 1);
    ASSERT_TRUE(status.listening);
    EXPECT_TRUE(check.listening());

    // An utterance without the sentence: the pupil reads it again.
    runs.hearNothing();
    run(400);
    EXPECT_EQ(notices.texts.last(), kCheckWrong);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_TRUE(status.listening);

    runs.hear(QStringLiteral("goodmorning"), QStringLiteral("g uh d m ao r n ih ng"));
    run(200);
    EXPECT_EQ(notices.texts.last(), kCheckRight.arg(QStringLiteral("Scores : 100分")));
    EXPECT_EQ(notices.kinds.back(), NoticeInformation);
    EXPECT_TRUE(check.lastResult().contains(QStringLiteral("Words : ")));
    EXPECT_FALSE(status.listening);
    EXPECT_FALSE(runs.running) << "the course's own voice is not heard";
    EXPECT_EQ(runs.startingCmn, QStringLiteral("49.59,-4.75,0.84"));
    EXPECT_EQ(player.state(), MediaPlaying);
    EXPECT_EQ(check.sentenceIndex(), 1);
    // The next sentence's model is built while it plays.
    run(100);
    EXPECT_EQ(files.currentSentenceList(), QStringList{QStringLiteral("how are you?")});

    // The recognised sentence is in the study record as the course shows it; the utterance
    // without it is not a result.
    const auto kept = studyStore.rows("SELECT items.text, items.source, results.score FROM results"
                                      " JOIN items ON items.id = item");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (std::vector<QVariantList>{{SpokenForm(QStringLiteral("Good\u3000morning.")),
                                                 kSentenceCheckStudySource, 100}}));

    check.stop();
    EXPECT_FALSE(check.running());
    EXPECT_FALSE(status.listening);
}

TEST_F(SentenceCheckTest, SwitchedOnLateItWaitsForTheSentenceInProgressAndGoesOnFromItsEnd)
{
    // The pupil chose the check in the gap after the second sentence.
    run(4700);
    const int record = SentenceInProgress(table, player.time(), 1);
    EXPECT_EQ(record, 1);
    ASSERT_TRUE(check.start(record));
    run(100);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_EQ(check.target(), QStringLiteral("How are you?"));
    ASSERT_FALSE(player.seeks.empty());
    EXPECT_EQ(player.seeks.back(), 4000);
    EXPECT_EQ(shownWaiting, std::vector<int>{1});
}

TEST_F(SentenceCheckTest, AfterTheLastSentenceItStartsAgainFromTheFirst)
{
    ASSERT_TRUE(check.start(2));
    run(6100);
    ASSERT_EQ(check.target(), QStringLiteral("Good morning."));
    run(1000);
    ASSERT_TRUE(status.listening);
    runs.hear(QStringLiteral("goodmorning"), QStringLiteral("g uh d m ao r n ih ng"));
    run(300);
    ASSERT_GE(notices.texts.size(), 2);
    EXPECT_EQ(notices.texts[notices.texts.size() - 2], kCheckRight.arg(QStringLiteral("Scores : 100分")));
    // The round from the third sentence to the end, told and kept.
    EXPECT_EQ(notices.texts.last(), QStringLiteral("本轮：1句，平均100分，没有读错的词，用时7秒"));
    EXPECT_EQ(studyStore.rows("SELECT source, lines, average, ended - started FROM rounds"),
              (std::vector<QVariantList>{{kSentenceCheckStudySource, 1, 100, 7300}}));
    EXPECT_EQ(check.sentenceIndex(), 0);
    EXPECT_EQ(player.seeks.back(), 1000);
}

TEST_F(SentenceCheckTest, NothingStartsWithoutSentencesOrAMicrophone)
{
    microphones = 0;
    EXPECT_FALSE(check.start(0));
    EXPECT_FALSE(check.running());
    EXPECT_EQ(notices.texts.last(), kNoMicrophoneNotice);
    microphones = 1;
    table.clear();
    EXPECT_FALSE(check.start(0));
}

TEST(SentenceInProgress, TheSentenceHeardOrJustHeardElseTheNext)
{
    CourseTable table;
    ReadSubRip(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nOne.\n\n"
                              "2\n00:00:03,000 --> 00:00:04,000\nTwo.\n\n"
                              "3\n00:00:05,000 --> 00:00:06,000\nThree.\n"),
               table);
    struct Case {
        qint64 ms;
        int heard;
        int expected;
    };
    const Case cases[] = {
        {3500, 1, 1},  // inside the second
        {3500, 0, 1},  // inside it, the mark not yet moved
        {4700, 1, 1},  // in the gap after it, still marked
        {4700, -1, 2}, // in a gap with nothing marked: the next
        {500, -1, 0},  // before the first
        {500, 2, 0},   // moved back before the first: the next
        {-1, 1, 1},    // time unknown (a finished medium)
        {-1, -1, 0},
        {6500, -1, 3}, // after the last: none left
    };
    for (const Case& c : cases)
        EXPECT_EQ(SentenceInProgress(table, c.ms, c.heard), c.expected) << c.ms << " heard " << c.heard;
}

} // namespace
} // namespace lumo
