/*
 * A RecognitionTurn is driven tick by tick, checking what each poll decides, what it writes to the
 * score log and what line it hands on. The outputs of the sentence and phoneme runs are put into
 * the runner, poll reads them with the marker that counts as a phoneme failure, and a decision
 * empties both. The fixture first writes a one-word dictionary and the grammar of the line Hello.
 * Only the last test starts processes, because a turn waits for a phoneme run that is still alive.
 */
#include "core/notice_sink.h"
#include "tests/engines/recogniser/recording_score_log.h"
#include "engines/recogniser/asr_runner.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_turn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// The runner cannot be built without a notice sink; this one drops whatever it is told.
class NoNotices final : public NoticeSink {
public:
    void showNotice(int, const QString&, int) override {}
};

// The runs' outputs as they stand at one tick, and what the tick decides.
struct Tick {
    const char* sentence;
    const char* phoneme;
    TurnOutcome outcome;
};

// The ticks of one line are played on one turn, so what the turn remembers from an earlier tick
// counts for the later ones.
struct Line {
    const char* name;
    std::vector<Tick> ticks;
    QStringList log; // after the last tick
    const char* key;
};

const char kSearchFailed[] = "INFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\n";
const char kMismatch[] = "ERROR: \"fsg_search.c\", line 1417: Final result does not match the grammar in frame 9\n";

class RecognitionTurnTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile dict(dir.filePath(QStringLiteral("word.dict")));
        ASSERT_TRUE(dict.open(QIODevice::WriteOnly));
        dict.write("hello HH AH L OW\n");
        // Closing flushes the entry, so that it can be read by path from here on. The dictionary
        // object was built before this file existed, with only its path.
        dict.close();
        // The line to be read is named here and nowhere else: the Hello in the expected logs comes
        // from this call, even where the recognised key is another one. Its phonemes are found
        // under the lower-case hello.
        files.writePhonemeGrammar(QStringLiteral("Hello"));
    }
    // Plays the ticks of each line with the outputs put in place directly.
    void play(const std::vector<Line>& lines, const QString& marker)
    {
        for (const Line& line : lines) {
            RecordingScoreLog log;
            // A new turn and log for each line, so that no earlier failure tick is carried over.
            // The runner is shared, but each tick replaces both of its outputs whole, so a tick's
            // text must hold all that the run has printed so far.
            RecognitionTurn turn(runner, files, log);
            std::vector<DecidedLine> heard;
            turn.setListener([&](const DecidedLine& h) { heard.push_back(h); });
            for (std::size_t i = 0; i < line.ticks.size(); ++i) {
                runner.setOutput(AsrRun::Sentence, QString::fromUtf8(line.ticks[i].sentence));
                runner.setOutput(AsrRun::Phoneme, QString::fromUtf8(line.ticks[i].phoneme));
                // A wrong outcome ends play at once, since the later ticks and the log build on
                // it.
                ASSERT_EQ(turn.poll(marker), line.ticks[i].outcome) << line.name << ", tick " << i + 1;
            }
            EXPECT_EQ(log.steps, line.log) << line.name;
            // The listener gets the line the log was written from.
            if (line.ticks.back().outcome == TurnOutcome::Waiting) {
                EXPECT_TRUE(heard.empty()) << line.name;
            } else {
                ASSERT_EQ(heard.size(), 1u) << line.name;
                EXPECT_EQ(heard[0], turn.decided()) << line.name;
                RecordingScoreLog fromData;
                // Writing the log again from the data alone must give the same steps, which shows
                // that the decided line holds all that the log needs, for a failure too.
                ReportDecidedLine(fromData, heard[0]);
                EXPECT_EQ(fromData.steps, line.log) << line.name;
            }
            // The key can still be asked for after the decision, although poll has emptied the
            // outputs it was read from.
            EXPECT_EQ(turn.recognisedKey(), QString::fromUtf8(line.key)) << line.name;
            if (line.ticks.back().outcome != TurnOutcome::Waiting) {
                EXPECT_EQ(runner.peekOutput(AsrRun::Sentence), QString()) << line.name;
                EXPECT_EQ(runner.peekOutput(AsrRun::Phoneme), QString()) << line.name;
            }
        }
    }

    // The order of these members matters: the paths below are made from dir, files takes the
    // dictionary and runner takes the notices. They are destroyed in reverse, so the folder goes
    // last.
    QTemporaryDir dir;
    PronunciationDictionary dictionary{dir.filePath(QStringLiteral("word.dict"))};
    RecogniserFiles files{dir.filePath(QStringLiteral("g")), dir.filePath(QStringLiteral("lm")),
                          dir.filePath(QStringLiteral("d")), dictionary};
    NoNotices notices;
    AsrRunner runner{AppPaths(dir.path()), notices};
    const QStringList failed{"append 识别失败\n", "highlight 识别失败 255,153,18", "scroll"};
};

TEST_F(RecognitionTurnTest, DialogueTrainingTicks)
{
    using enum TurnOutcome;
    // A failure is decided on its second tick; the first only waits, because a sentence-word may
    // still follow the search line. A recognised word decides at once here, as no phoneme run is
    // alive. Heard hh ae l ow against HH AH L OW matches 3 of 4, so 75 and a good mark for Hello;
    // no phonemes give the low score and a cross.
    play({
             {"nothing heard", {{"", "", Waiting}, {"INFO: Listening...\n", "", Waiting}}, {}, ""},
             {"recognised",
              {{"xxxxxhello\n", "sil hh ae l ow sil\n", Recognised}},
              {"append Scores : 75分\n", "highlight Scores : 75分 255,153,18", "append Words : ", "coloured Hello✓ 70,190,90", "append \n"},
              "hello"},
             // The skip command: scored from whatever the phoneme run has heard.
             {"skipped",
              {{"xxxxxyouarewelcome", "", Recognised}},
              {"append Scores : 低分\n", "highlight Scores : 低分 255,153,18", "append Words : ", "coloured Hello✗ 235,80,80", "append \n"},
              "youarewelcome"},
             {"search failed", {{kSearchFailed, "", Waiting}, {kSearchFailed, "", Failed}}, failed, ""},
             {"phoneme run failed", {{"", kMismatch, Waiting}, {"", kMismatch, Failed}}, failed, ""},
             // The sentence-word comes right after the search log line.
             {"word after the search line",
              {{kSearchFailed, "sil hh ah l ow sil\n", Waiting},
               {"INFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\nxxxxxhello\n", "sil hh ah l ow sil\n",
                Recognised}},
              {"append Scores : 100分\n", "highlight Scores : 100分 255,153,18", "append Words : ", "coloured Hello✓ 70,190,90", "append \n"},
              "hello"},
             {"error with a word", {{"xxxxxhello\nERROR: x\n", "", Waiting}}, {}, ""},
         },
         kErrorMarker);
}

TEST_F(RecognitionTurnTest, HandsTheDecidedLineAsDataForTheStudyRecord)
{
    RecordingScoreLog log;
    RecognitionTurn turn(runner, files, log);
    runner.setOutput(AsrRun::Sentence, QStringLiteral("xxxxxhello\n"));
    runner.setOutput(AsrRun::Phoneme, QStringLiteral("sil hh ae l ow sil\n"));
    ASSERT_EQ(turn.poll(kErrorMarker), TurnOutcome::Recognised);
    const DecidedLine expected{QStringLiteral("Hello"), true, 75, {{QStringLiteral("Hello"), WordMark::Good}}};
    EXPECT_EQ(turn.decided(), expected);
    // The result is optional, so it is checked before its fields are read.
    const auto result = StudyResultOf(turn.decided(), QStringLiteral("朗读"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->item, (StudyItem{StudyKind::Line, QStringLiteral("Hello"), QStringLiteral("朗读")}));
    EXPECT_EQ(result->score, 75);
    EXPECT_EQ(result->words, (QList<StudyWord>{{QStringLiteral("Hello"), StudyWordMark::Good}}));

    // The same turn goes on after a decision. The failure again takes two ticks, and the decided
    // line is replaced whole: no score or word mark of the 75 is left.
    runner.setOutput(AsrRun::Sentence, QString::fromUtf8(kSearchFailed));
    runner.setOutput(AsrRun::Phoneme, QString());
    ASSERT_EQ(turn.poll(kErrorMarker), TurnOutcome::Waiting);
    ASSERT_EQ(turn.poll(kErrorMarker), TurnOutcome::Failed);
    EXPECT_EQ(turn.decided(), (DecidedLine{QStringLiteral("Hello"), false, 0, {}}));
    EXPECT_EQ(StudyResultOf(turn.decided(), QStringLiteral("朗读")), std::nullopt) << "the line is said again";
}

TEST_F(RecognitionTurnTest, ReadingAloudFailsOnlyOnAGrammarMismatch)
{
    using enum TurnOutcome;
    // With this marker another ERROR line still waits on the second tick, where a mismatch has
    // already failed the turn.
    play({
             {"mismatch", {{"", kMismatch, Waiting}, {"", kMismatch, Failed}}, failed, ""},
             {"other error", {{"", "ERROR: something else\n", Waiting}, {"", "ERROR: something else\n", Waiting}}, {}, ""},
         },
         kGrammarMismatchMarker);
}

TEST_F(RecognitionTurnTest, ARecognisedSentenceWaitsForTheRunningPhonemeRun)
{
    // A phoneme run that runs and prints nothing by itself.
    const QString tools = dir.filePath(QStringLiteral("AppData/Tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    QFile script(tools + QStringLiteral("/lumoasr"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // With exec the sleep takes over the shell's process, so stopping the run stops the sleep
    // itself.
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    runner.startSentenceRun();
    runner.startPhonemeRun();
    // Without a live phoneme run the first tick would decide at once, and the waiting below would
    // not be tested.
    ASSERT_TRUE(runner.isRunning(AsrRun::Phoneme));

    using enum TurnOutcome;
    std::vector<Tick> late = {{"xxxxxhello\n", "", Waiting}, {"xxxxxhello\n", "", Waiting},
                              {"xxxxxhello\n", "sil hh ah l ow sil\n", Recognised}};
    // The turn waits kPhonemeResultTicks ticks for phonemes; the next tick decides without them
    // and scores 0. A phoneme run that has failed is not waited for: the last line below is
    // decided on its first tick.
    std::vector<Tick> never(RecognitionTurn::kPhonemeResultTicks, {"xxxxxhello\n", "", Waiting});
    never.push_back({"xxxxxhello\n", "", Recognised});
    play({{"late phoneme result", late, {"append Scores : 100分\n", "highlight Scores : 100分 255,153,18", "append Words : ", "coloured Hello✓ 70,190,90", "append \n"}, "hello"},
          {"no phoneme result", never, {"append Scores : 低分\n", "highlight Scores : 低分 255,153,18", "append Words : ", "coloured Hello✗ 235,80,80", "append \n"}, "hello"},
          {"phoneme run failed",
           {{"xxxxxhello\n", kMismatch, Recognised}},
           {"append Scores : 低分\n", "highlight Scores : 低分 255,153,18", "append Words : ", "coloured Hello✗ 235,80,80", "append \n"},
           "hello"}},
         kErrorMarker);
    runner.stopRecogniser();
}

} // namespace
} // namespace lumo
