// The three speaking practices on the manual clock: a voice and a player that
// take the time a test gives them, the real model builder writing into a
// temporary data folder, and recogniser runs whose output the test writes as
// the recogniser would print it.
#include "features/dialogue/reading_aloud.h"
#include "features/dialogue/selective_conversation.h"
#include "features/dialogue/single_dialogue.h"

#include "core/app_paths.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_health.h"
#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/sentence_words.h"
#include "engines/voice/combo_table.h"
#include "features/study_record/store_recorder.h"
#include "stores/keyword_store.h"
#include "tests/engines/voice/timed_sound.h"
#include "tests/engines/voice/voice_fakes.h"

#include <functional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace lumo {
namespace {


// The three boxes as texts; colouring and scrolling noted as steps.
struct Panel final : PracticePanel, ScoreLog {
    // Indexed by the PracticePanel box enumerators. setText replaces a box, append adds to it, and
    // the Score box is also written through appendText, because scoreSink hands this same object
    // out as the ScoreLog.
    QString boxes[4];
    QStringList steps;

    QString text(Box box) const override { return boxes[box]; }
    void setText(Box box, const QString& text) override { boxes[box] = text; }
    void append(Box box, const QString& text) override { boxes[box] += text; }
    void scrollToTop(Box) override {}
    void scrollToEnd(Box) override {}
    void scrollDownLines(Box box, int lines) override { steps << QStringLiteral("down%1:%2").arg(box).arg(lines); }
    // The text is filled in last, so a percent sign inside a line cannot be taken for a place
    // marker. Marking "Me:" in box 2 is noted as "mark2:Me:", which the tests look up word for
    // word.
    void highlight(Box box, const QString& text) override { steps << QStringLiteral("mark%1:%2").arg(box).arg(text); }
    void clearScriptHighlight() override { steps << QStringLiteral("clear"); }
    void resetScriptRange() override { steps << QStringLiteral("reset"); }
    ScoreLog& scoreSink() override { return *this; }
    // ScoreLog
    void appendText(const QString& text) override { boxes[Score] += text; }
    void highlightEvery(const QString& text, HighlightColour) override { steps << QStringLiteral("mark3:") + text; }
    void scrollToEnd() override { steps << QStringLiteral("end3"); }

    // The Score box also holds the rule, the sentence, its translation and glossary entries. Only
    // result lines are picked out, in the order they were written, so a failure followed by a good
    // reading gives "识别失败" and then "Scores : 100分".
    QStringList scores() const
    {
        QStringList found;
        for (const QString& line : boxes[Score].split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Scores")) || line == QStringLiteral("识别失败"))
                found << line;
        return found;
    }
};

// The recogniser's two runs: started and stopped on the manual clock, the
// output written by the test.
struct Runs final : RecogniserRuns {
    ManualClock& clock;
    // The same list the voice writes to, so its order shows whether the recogniser began listening
    // before or after the machine spoke.
    std::vector<Event>& events;
    // Slot 0 is the sentence run and slot 1 the phoneme run, matching the AsrRun values cast to
    // int below. The tests write into the slots directly when hear() would be too tidy.
    QString output[2];
    // One flag serves both runs: only startSentenceRun raises it, and isRunning ignores its
    // argument. Clearing it makes both runs look dead at once.
    bool running = false;
    Runs(ManualClock& c, std::vector<Event>& e) : clock(c), events(e) {}

    // Only this start is logged, so a start of the pair leaves one "listen" event and counting
    // those events counts the starts. The old output is replaced, not extended.
    void startSentenceRun() override
    {
        events.push_back({clock.now(), QStringLiteral("listen")});
        output[0] = readyAtStart ? kReady : QString();
        running = true;
    }
    void startPhonemeRun() override { output[1] = readyAtStart ? kReady : QString(); }
    // Whether a run prints "Ready...." as soon as it starts.
    bool readyAtStart = true;
    // What a run prints once it listens.
    static inline const QString kReady = QStringLiteral("INFO: continuous.c(252): Ready....\n");
    void stopRecogniser() override { running = false; }
    QString peekOutput(AsrRun run) const override { return output[static_cast<int>(run)]; }
    void clearOutput(AsrRun run) override { output[static_cast<int>(run)].clear(); }
    void setOutput(AsrRun run, const QString& text) override { output[static_cast<int>(run)] = text; }
    bool isRunning(AsrRun) const override { return running; }
    bool recogniserMissing() const override { return false; }
    QString startingCmn;
    void setStartingCmn(const QString& values) override { startingCmn = values; }
    std::function<void()> listener;
    // The fake keeps the callback but does not call it, not even from hear(). A test that wants
    // the immediate path calls runs.listener() itself; otherwise output is noticed on the next
    // tick.
    void setOutputListener(std::function<void()> l) override { listener = std::move(l); }

    // The learner's line as the recogniser prints it.
    void hear(const QString& key, const QString& phonemes = {})
    {
        // Appended, so what the run printed before stays in front of it. The key is the sentence
        // in lower case without spaces or punctuation: "Hello there." is heard as "hellothere".
        // The three numbers between the angle brackets come back later as the starting values
        // "49.59,-4.75,0.84".
        output[0] += QStringLiteral("INFO: Listening...\nINFO: cmn_live.c(138): Update to   < 49.59 -4.75  0.84 "
                                    ">\nxxxxx") + key + QLatin1Char('\n');
        // Without phonemes only the sentence run reports anything; the selective conversation is
        // tested that way, since it only needs to know which line was said.
        if (!phonemes.isEmpty())
            output[1] += QStringLiteral("sil ") + phonemes + QStringLiteral(" sil\n");
    }
};

struct Status final : StatusDisplay {
    // The flag untilListening() polls. It is raised when the pupil may speak, which can be well
    // after the recogniser itself has started.
    bool listening = false;
    void setRecognitionState(bool l) override { listening = l; }
    void setLevel(int) override {}
    void setVoiceProblem(const QString&) override {}
};

// One word to a line, followed by its phonemes. The phonemes passed to hear() are these in lower
// case, so "hello there" is "hh ah l ow dh eh r". A new practice sentence needs its words here;
// "Xiaoming" and "Lili" are absent, and the test about options nobody can say depends on that.
const char kDictionary[] = "hello HH AH L OW\nthere DH EH R\nhi HH AY\ntom T AA M\nhow HH AW\nare AA R\n"
                           "you Y UW\ngood G UH D\nmorning M AO R N IH NG\nlucy L UW S IY\ni'm AY M\n"
                           "fine F AY N\nlet's L EH T S\ngo G OW\nto T UW\nschool S K UW L\nwhat's W AH T S\n"
                           "the DH AH\nweather W EH DH ER\nlike L AY K\nit's IH T S\nsunny S AH N IY\n";

class Practice : public ::testing::Test, protected TimedSpeakingParts {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (PathId id : {PathId::AsrWordDict, PathId::AsrJsgfFile, PathId::UserTxtStore, PathId::MainTextStore})
            QDir().mkpath(QFileInfo(paths.at(id)).path());
        QFile dict(paths.at(PathId::AsrWordDict));
        ASSERT_TRUE(dict.open(QIODevice::WriteOnly));
        dict.write(kDictionary);
        dict.close();
        for (int id : kKeywordBoxes)
            combos.define(id);
        ASSERT_TRUE(engine.start());
        ASSERT_EQ(studyStore.open(paths.at(PathId::StudyRecordStore)), StudyStoreState::Ready);
        parts.study = &recorder;
        parts.now = [this] { return QDateTime(QDate(2027, 1, 4), QTime(10, 0)).addMSecs(clock.now()); };
        glossary.keys = {QStringLiteral("a lot"), QStringLiteral("weather"), QStringLiteral("Tom")};
        glossary.contents = {QStringLiteral("很多"), QStringLiteral("n. 天气"), QStringLiteral("汤姆（男子名）")};
    }
    void TearDown() override
    {
        builder.waitForIdle();
        conversation.optionsBuilder().waitForIdle();
    }

    // Time passes in ticks; the background builds finish within each.
    void run(int ms)
    {
        // Time is rounded up to whole ticks, so run(250) would advance 300 ms. The wait comes
        // before each advance, so a build begun in one tick is finished by the next; one begun in
        // the last tick may still be going on return.
        for (int t = 0; t < ms; t += 100) {
            builder.waitForIdle();
            conversation.optionsBuilder().waitForIdle();
            clock.advance(100);
        }
    }
    // Until the status bar asks the pupil to speak.
    void untilListening()
    {
        // Gives up after 100 rounds of 100 ms, that is 10 s of manual time, and does not move the
        // clock at all if listening is already on. The assertion leaves only this helper; the
        // calling test carries on.
        for (int i = 0; i < 100 && !status.listening; ++i)
            run(100);
        ASSERT_TRUE(status.listening);
    }
    // What the machine said and when the recogniser started listening.
    QStringList sounds() const
    {
        QStringList out;
        for (const Event& e : events)
            out << e.what;
        return out;
    }
    // Call it once for each path, since creating the table a second time would fail. The keyword
    // is the first ten characters of the text. The stored texts write an apostrophe as #, so
    // "Let#s" is expected on screen as "Let's".
    void store(PathId id, const QStringList& texts)
    {
        KeywordStore s;
        ASSERT_EQ(s.open(paths.at(id), true), 0);
        ASSERT_EQ(s.exec(QStringLiteral("create table tablename(strkeyword varchar(1000), strcontent text);")), 0);
        for (const QString& t : texts)
            ASSERT_EQ(s.exec(QStringLiteral("insert into tablename values(?, ?);"), {t.left(10), t}), 0);
    }

    Status status;
    Panel panel;
    Runs runs{clock, events};
    PronunciationDictionary dictionary{paths.at(PathId::AsrWordDict)};
    RecogniserFiles files{paths, dictionary};
    ModelBuilder builder{files, state.modelReady};
    WordPhraseList glossary;
    int microphones = 1;
    PracticeParts parts{state,  notices, status, engine, speaker, player, panel, runs, files, builder, glossary,
                        [this] { return microphones; }};
    StudyStore studyStore;
    StoreRecorder recorder{studyStore, notices};
    PracticeFrame frame{clock, parts};
    SingleDialogue dialogue{clock, frame};
    ReadingAloud reading{clock, frame};
    SelectiveConversation conversation{clock, frame, combos, paths.at(PathId::UserTxtStore),
                                       paths.at(PathId::MainTextStore)};
};

const QString kDialogue = QStringLiteral("Tom: Hello there.\n你好。\nHi, Tom.\n嗨，汤姆。\nHow are you?\n你好吗？\n");

TEST_F(Practice, ADialogueAsAWrapsWithTheRolesExchanged)
{
    panel.boxes[PracticePanel::Script] = kDialogue;
    dialogue.toggle();
    EXPECT_EQ(state.activityMode, ActivitySingleDialogue);
    // The speaker's name before the colon is gone from the role-marked script.
    EXPECT_EQ(panel.boxes[PracticePanel::Script],
              QStringLiteral("A: Hello there.\nB: Hi, Tom.\nA: How are you?\n"));

    untilListening();
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("listen")});
    EXPECT_TRUE(panel.steps.contains(QStringLiteral("mark1:A: Hello there.")));
    EXPECT_TRUE(panel.boxes[PracticePanel::Score].startsWith(
        QStringLiteral("----------------------------------\nHello there.\n你好。\n")));

    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(100);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
    // The next recogniser starts with the pupil's voice as this one learnt it.
    EXPECT_EQ(runs.startingCmn, QStringLiteral("49.59,-4.75,0.84"));

    // The machine's line in B's voice; nothing is heard until it has ended
    // and two seconds have passed since it began.
    run(200);
    EXPECT_FALSE(status.listening);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].what, QStringLiteral("voice0:Hi, Tom."));
    EXPECT_EQ(engine.speakerRole(), SpeakerRoleB);
    EXPECT_TRUE(panel.boxes[PracticePanel::Score].contains(QStringLiteral("Tom: 汤姆（男子名）\n")));
    run(1900);
    EXPECT_EQ(events.size(), 2u);
    run(300);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].what, QStringLiteral("listen"));
    EXPECT_GE(events[2].at - events[1].at, PracticeFrame::kGuardMs);

    untilListening();
    runs.hear(QStringLiteral("howareyou"), QStringLiteral("hh aw aa r y uw"));
    run(200);
    // After the last line the learner is B: the machine now says line 0,
    // after the round's summary of the pupil's two lines.
    EXPECT_EQ(frame.userRole(), 2);
    EXPECT_TRUE(panel.boxes[PracticePanel::Score].contains(QStringLiteral("\n本轮：2句，平均100分，没有读错的词，用时")))
        << panel.boxes[PracticePanel::Score].toStdString();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[3].what, QStringLiteral("voice0:Hello there."));
    EXPECT_EQ(panel.scores().size(), 2);
    EXPECT_EQ(panel.boxes[PracticePanel::Dialogue],
              QStringLiteral("A: Hello there.\nB: Hi, Tom.\nA: How are you?\nA: Hello there.\n"));
    EXPECT_TRUE(panel.steps.contains(QStringLiteral("clear")));

    // A second press ends it: listening stops, the boxes stay.
    dialogue.toggle();
    EXPECT_EQ(state.activityMode, ActivityNone);
    EXPECT_FALSE(runs.running);
    run(5000);
    EXPECT_EQ(events.size(), 4u);
    EXPECT_FALSE(panel.boxes[PracticePanel::Dialogue].isEmpty());
}

TEST_F(Practice, AsBTheMachineBeginsAtOnceAndTheLearnerSaysLineOne)
{
    frame.setUserRole(2);
    panel.boxes[PracticePanel::Script] = kDialogue;
    dialogue.toggle();
    run(100);
    ASSERT_EQ(events.size(), 1u);
    // The machine speaks on the very first tick and no "listen" comes before it; with the learner
    // as B the recogniser starts only after the guard time.
    EXPECT_EQ(events[0], (Event{100, QStringLiteral("voice0:Hello there.")}));
    run(2200);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].what, QStringLiteral("listen"));
    EXPECT_TRUE(panel.steps.contains(QStringLiteral("mark1:B: Hi, Tom.")));
}

TEST_F(Practice, SkipScoresWhatWasHeardAndAFailureKeepsTheLine)
{
    panel.boxes[PracticePanel::Script] = kDialogue;
    dialogue.toggle();
    untilListening();
    // Noise without a sentence: reported once it stays a failure.
    runs.output[0] = QStringLiteral("INFO: Listening...\nINFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\n");
    run(200);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("识别失败")});
    // The failed output is emptied once reported. Left in place, it would be read again on the
    // next tick and reported a second time.
    EXPECT_FALSE(runs.output[0].contains(QLatin1String("bestpath")));
    EXPECT_EQ(frame.sentenceIndex, 0);
    EXPECT_TRUE(status.listening);

    // Scored once the phoneme run has had its few ticks to print.
    frame.skipLine();
    run(600);
    EXPECT_EQ(panel.scores(), (QStringList{QStringLiteral("识别失败"), QStringLiteral("Scores : 低分")}));
    EXPECT_EQ(frame.sentenceIndex, 1);
}

TEST_F(Practice, TheUtteranceARecogniserOpensOnTheRoomAtItsStartIsNotTheLearners)
{
    panel.boxes[PracticePanel::Script] = kDialogue;
    dialogue.toggle();
    run(200);
    // Both runs open an utterance before the pupil has been asked to speak. While either is still
    // open, the status must not ask for speech, however long it lasts.
    runs.output[0] += QStringLiteral("INFO: continuous.c(261): Listening...\n");
    runs.output[1] += QStringLiteral("INFO: continuous.c(261): Listening...\n");
    run(1000);
    EXPECT_FALSE(status.listening);
    runs.output[0] += QStringLiteral("INFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\nINFO: Ready....\n");
    run(200);
    // The sentence run is ready again, but the phoneme run is still inside its utterance, and both
    // have to be finished.
    EXPECT_FALSE(status.listening);
    runs.output[1] += QStringLiteral("ERROR: Final result does not match the grammar in frame 82\nINFO: Ready....\n");
    // It has learnt the noise instead of a voice: it starts once more.
    run(200);
    EXPECT_EQ(sounds(), (QStringList{QStringLiteral("listen"), QStringLiteral("listen")}));
    EXPECT_FALSE(status.listening);
    untilListening();
    // A further second in which leftover noise could have been scored as a failure; the score box
    // must still show no result.
    run(1000);
    EXPECT_TRUE(panel.scores().isEmpty());
    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(100);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
}

TEST_F(Practice, NoMicrophoneNoLinesAndABrokenRecogniser)
{
    microphones = 0;
    panel.boxes[PracticePanel::Script] = kDialogue;
    dialogue.toggle();
    // Without a microphone the practice does not begin at all, unlike the case below, where the
    // script has no English sentence and the activity is set all the same.
    EXPECT_EQ(state.activityMode, ActivityNone);
    EXPECT_EQ(notices.shown.back(), (testing::Notice{NoticeError, kNoMicrophoneNotice, 6}));

    microphones = 1;
    panel.boxes[PracticePanel::Script] = QStringLiteral("你好。\n");
    reading.toggle();
    EXPECT_EQ(state.activityMode, ActivityReadingAloud);
    EXPECT_EQ(notices.shown.back(), (testing::Notice{NoticeError, kNoSentencesNotice, 5}));

    // The recogniser dies during the learner's line: the learner is told.
    panel.boxes[PracticePanel::Script] = kDialogue;
    dialogue.toggle();
    untilListening();
    // Cleared behind the practice's back, as when the process dies: the practice did not ask for a
    // stop, so the next tick finds a run missing that it expects.
    runs.running = false;
    run(100);
    EXPECT_EQ(state.activityMode, ActivityNone);
    EXPECT_EQ(notices.shown.back().text, kRecogniserBrokenText);
}

TEST_F(Practice, ReadingAloudNumbersGoesRoundAndFailsOnAGrammarMismatch)
{
    panel.boxes[PracticePanel::Script] = QStringLiteral("1: Hello there.\n2: How are you?");
    reading.toggle();
    EXPECT_EQ(panel.boxes[PracticePanel::Script], QStringLiteral("1: Hello there.\n2: How are you?\n"));
    untilListening();
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("listen")});

    runs.output[1] = QStringLiteral("ERROR: \"fsg_search.c\", line 1417: Final result does not match the grammar "
                                    "in frame 9\n");
    run(400);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("识别失败")});

    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(400);
    untilListening();
    runs.hear(QStringLiteral("howareyou"), QStringLiteral("hh aw aa r y uw"));
    run(400);
    EXPECT_EQ(panel.scores(), (QStringList{QStringLiteral("识别失败"), QStringLiteral("Scores : 100分"),
                                           QStringLiteral("Scores : 100分")}));
    // Round again from the top, the highlighting cleared, after the round's
    // summary at the end of the score log.
    EXPECT_EQ(frame.sentenceIndex, 0);
    EXPECT_TRUE(panel.steps.contains(QStringLiteral("clear")));
    EXPECT_EQ(sounds().count(QStringLiteral("listen")), 3);
    EXPECT_TRUE(panel.boxes[PracticePanel::Score].contains(QStringLiteral("Words : How✓ are✓ you✓\n本轮：2句，平均100分，没有读错的词，用时2秒\n---")))
        << panel.boxes[PracticePanel::Score].toStdString();
    EXPECT_EQ(studyStore.rows("SELECT source, lines, average, missed, ended - started FROM rounds"),
              (std::vector<QVariantList>{{kPracticeStudySource, 2, 100, QString(), 2500}}));
    // The study record has each recognised line with its score and words;
    // the line not recognised is not a result.
    const auto kept = studyStore.rows("SELECT items.text, items.source, results.score,"
                                      " (SELECT group_concat(word || ':' || mark, ' ') FROM word_marks WHERE result = results.id)"
                                      " FROM results JOIN items ON items.id = item ORDER BY results.id");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 2u);
    EXPECT_EQ((*kept)[0], (QVariantList{QStringLiteral("Hello there."), kPracticeStudySource, 100,
                                        QStringLiteral("Hello:good there:good")}));
    EXPECT_EQ((*kept)[1][0], QStringLiteral("How are you?"));
}

// "复习": the lines the study record has due today, read aloud; each line
// heard moves its own item's review card.
TEST_F(Practice, AReviewReadsTheDueLinesAndKeepsThemUnderTheirSources)
{
    reading.review({});
    EXPECT_EQ(notices.shown.back().text, kNothingToReviewNotice);
    EXPECT_EQ(state.activityMode, ActivityNone);

    StudyResult missed;
    missed.item = {StudyKind::Line, QStringLiteral("Hello there."), QStringLiteral("第1课")};
    missed.score = 30;
    missed.at = QDateTime::currentDateTime().addDays(-1);
    ASSERT_TRUE(recorder.recordResult(missed));
    const QList<StudyItem> due = recorder.dueToday(StudyKind::Line);
    ASSERT_EQ(due, QList<StudyItem>{missed.item});

    reading.review(due);
    EXPECT_TRUE(reading.reviewing());
    EXPECT_EQ(panel.boxes[PracticePanel::Script], QStringLiteral("1: Hello there.\n"));
    untilListening();
    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(400);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
    EXPECT_TRUE(recorder.dueToday(StudyKind::Line).isEmpty()) << "passed today: due again later";
    EXPECT_EQ(studyStore.card(missed.item)->passes, 1);
    // Once through the lines, the review ends.
    run(400);
    EXPECT_EQ(state.activityMode, ActivityNone);
    EXPECT_FALSE(reading.reviewing());
    EXPECT_EQ(notices.shown.back().text, kReviewDoneNotice);
    EXPECT_FALSE(runs.running);

    reading.review(due);
    EXPECT_TRUE(reading.reviewing());
    reading.review(due); // a second press ends it
    EXPECT_EQ(state.activityMode, ActivityNone);
    EXPECT_FALSE(reading.reviewing());
}

// The recogniser says when an utterance has ended: the line is scored then,
// not on the practice's next tick.
TEST_F(Practice, AHeardLineIsScoredWithoutWaitingForATick)
{
    panel.boxes[PracticePanel::Script] = QStringLiteral("1: Hello there.\n2: How are you?");
    reading.toggle();
    untilListening();
    // Calling an empty std::function would throw, so the test stops here if the practice has not
    // registered its listener.
    ASSERT_TRUE(runs.listener);
    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    // The clock does not move between the words and the score, so the result can only come from
    // this call.
    runs.listener();
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
    reading.toggle();

    // Nothing is decided while no practice waits for the learner.
    panel.boxes[PracticePanel::Script] = kDialogue;
    frame.setUserRole(2);
    dialogue.toggle();
    run(100);
    runs.hear(QStringLiteral("hitom"), QStringLiteral("hh ay t aa m"));
    runs.listener();
    EXPECT_TRUE(panel.scores().isEmpty());
    untilListening();
    runs.hear(QStringLiteral("hitom"), QStringLiteral("hh ay t aa m"));
    runs.listener();
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
}

TEST_F(Practice, WhatIsHeardOfTheModelReadingIsThrownAway)
{
    reading.toggleDemonstration();
    // Three seconds of speech leave room to place the learner's words both inside the machine's
    // reading and across its end.
    voice.speakMs = 3000;
    panel.boxes[PracticePanel::Script] = QStringLiteral("Hello there.\nHow are you?\n");
    reading.toggle();
    run(200);
    ASSERT_EQ(sounds(), (QStringList{QStringLiteral("listen"), QStringLiteral("voice0:Hello there.")}));
    // The learner reads along, and the recogniser is still inside the
    // machine's utterance when the machine stops.
    run(1000);
    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(1000);
    runs.output[0] += QStringLiteral("INFO: Listening...\n");
    run(1200);
    // The machine has finished by now, about 3.2 s after the start at the latest, but the
    // utterance opened during its reading has not closed, so the pupil is not asked yet.
    EXPECT_FALSE(status.listening);
    // The utterance closes with exactly the expected line in both runs. It would score 100 if it
    // counted, so the empty score list proves that it was dropped because of when it began.
    runs.output[0] += QStringLiteral("xxxxxhellothere\nReady....\n");
    runs.output[1] += QStringLiteral("sil hh ah l ow dh eh r sil\n");
    run(400);
    EXPECT_TRUE(panel.scores().isEmpty());
    EXPECT_TRUE(status.listening);
    EXPECT_EQ(frame.sentenceIndex, 0);

    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(400);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
    EXPECT_EQ(frame.sentenceIndex, 1);
}

TEST_F(Practice, RunsThatBecomeReadyOneAfterTheOtherDuringTheModelReading)
{
    reading.toggleDemonstration();
    voice.speakMs = 3000;
    panel.boxes[PracticePanel::Script] = QStringLiteral("Hello there.\n");
    // Must be set before the start, since the runs write their first output as they start.
    runs.readyAtStart = false;
    reading.toggle();
    run(300);
    // The sentence run is ready first; its output is emptied while the
    // machine reads, before the phoneme run is ready.
    runs.output[0] += Runs::kReady;
    run(400);
    runs.output[1] += Runs::kReady;
    // This succeeds only if the sentence run's readiness is remembered after its text has been
    // emptied; waiting to see both Ready lines at once would never end.
    untilListening();
    runs.hear(QStringLiteral("hellothere"), QStringLiteral("hh ah l ow dh eh r"));
    run(400);
    EXPECT_EQ(panel.scores(), QStringList{QStringLiteral("Scores : 100分")});
}

TEST_F(Practice, ASelectiveConversation)
{
    store(PathId::MainTextStore,
          {QStringLiteral("A: Good morning, Lucy!\n早上好，露西！\nB: Good morning! I#m fine.\n早上好！我很好。\n"
                          "A: Let#s go to school.\n我们去上学吧。"),
           QStringLiteral("A: What#s the weather like?\nB: It#s sunny.")});
    // The options come in random order. The seed makes a run repeatable, and the checks below
    // still accept either numbering so that they do not depend on the shuffle.
    conversation.optionsBuilder().seed(7);
    conversation.toggle();
    EXPECT_EQ(state.activityMode, ActivitySelectiveConversation);
    run(300);
    const QStringList shown = panel.boxes[PracticePanel::Script].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(shown.size(), 2) << panel.boxes[PracticePanel::Script].toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("1: Good morning, Lucy!")) || shown.contains(QStringLiteral("2: Good morning, Lucy!")));
    EXPECT_TRUE(shown.contains(QStringLiteral("1: What's the weather like?")) || shown.contains(QStringLiteral("2: What's the weather like?")));
    EXPECT_EQ(sounds(), QStringList{QStringLiteral("listen")});
    untilListening();

    // Something that is none of the lines: the pupil is asked again.
    runs.output[0] += QStringLiteral("INFO: Listening...\nINFO: ngram_search.c(870): bestpath 0.00 CPU 0.000 xRT\n"
                                     "INFO: Ready....\n");
    run(100);
    EXPECT_EQ(notices.shown.back(), (testing::Notice{NoticeError, kNotHeardNotice, 5}));
    EXPECT_TRUE(panel.boxes[PracticePanel::Dialogue].isEmpty());

    runs.hear(QStringLiteral("goodmorninglucy"));
    run(100);
    EXPECT_EQ(panel.boxes[PracticePanel::Dialogue], QStringLiteral("Me:Good morning, Lucy!\n"));
    EXPECT_TRUE(panel.steps.contains(QStringLiteral("mark2:Me:")));
    // The machine answers with the line that follows.
    run(1000);
    EXPECT_EQ(sounds().last(), QStringLiteral("voice0:Good morning! I'm fine."));
    // While the machine speaks, the script box holds its line alone, without a number; the
    // numbered options return when it is the learner's turn.
    EXPECT_EQ(panel.boxes[PracticePanel::Script], QStringLiteral("Good morning! I'm fine."));
    EXPECT_TRUE(panel.boxes[PracticePanel::Dialogue].endsWith(QStringLiteral("Machine:Good morning! I'm fine.\n")));

    // Then the learner's next line comes first among the options.
    run(2500);
    EXPECT_TRUE(panel.boxes[PracticePanel::Script].startsWith(QStringLiteral("1: Let's go to school.\n")))
        << panel.boxes[PracticePanel::Script].toStdString();

    // A key that matches no option goes on with the first one, unlogged.
    untilListening();
    // Unlike the noise above, this prints a key line, so it counts as something said. It therefore
    // does not bring the not-heard notice; the conversation moves on.
    runs.hear(QStringLiteral("somethingelse"));
    run(1200);
    EXPECT_FALSE(panel.boxes[PracticePanel::Dialogue].contains(QStringLiteral("Me:Let's")));
    EXPECT_TRUE(state.activityMode == ActivitySelectiveConversation);
    EXPECT_NE(sounds().last(), QStringLiteral("voice0:Good morning! I'm fine."));
}

// As B the learner answers: the machine begins each conversation, its line
// said and written in the log after "Machine:", and the list offers the
// answer to it.
TEST_F(Practice, AsBTheMachineBeginsTheSelectiveConversationAndLogsItsLine)
{
    store(PathId::MainTextStore, {QStringLiteral("A: What#s the weather like?\nB: It#s sunny.\nA: Let#s go to school.")});
    frame.setUserRole(2);
    conversation.toggle();
    run(1500);
    ASSERT_FALSE(sounds().isEmpty());
    EXPECT_EQ(sounds().first(), QStringLiteral("voice0:What's the weather like?"));
    EXPECT_EQ(panel.boxes[PracticePanel::Dialogue], QStringLiteral("Machine:What's the weather like?\n"));
    untilListening();
    EXPECT_EQ(panel.boxes[PracticePanel::Script], QStringLiteral("1: It's sunny.\n"));

    runs.hear(MakeSentenceKey(QStringLiteral("It's sunny.")));
    run(1200);
    EXPECT_EQ(panel.boxes[PracticePanel::Dialogue],
              QStringLiteral("Machine:What's the weather like?\nMe:It's sunny.\nMachine:Let's go to school.\n"));
    // Its line ended the conversation: the machine begins one again.
    run(3000);
    EXPECT_TRUE(panel.boxes[PracticePanel::Dialogue].endsWith(
        QStringLiteral("Machine:Let's go to school.\nMachine:What's the weather like?\n")))
        << panel.boxes[PracticePanel::Dialogue].toStdString();
    EXPECT_EQ(sounds().filter(QStringLiteral("voice0:")).size(), 3);
}

TEST_F(Practice, OptionsNobodyCanSayEndTheConversationWithANotice)
{
    // Neither name is in the test dictionary, so no option can be given to the recogniser and it
    // is not even started.
    store(PathId::UserTxtStore, {QStringLiteral("A: Xiaoming!\nB: Lili!")});
    conversation.toggle();
    run(500);
    EXPECT_EQ(notices.shown.back().text, kNothingToRecogniseNotice);
    EXPECT_TRUE(sounds().isEmpty());

    // Without the keyword boxes nothing starts.
    frame.switchOff();
    ComboTable none;
    SelectiveConversation bare{clock, frame, none, paths.at(PathId::UserTxtStore), paths.at(PathId::MainTextStore)};
    bare.toggle();
    EXPECT_EQ(notices.shown.back(), (testing::Notice{NoticeError, kKeywordsMissingNotice, 5}));
    // TearDown waits only for the fixture's own conversation, so this local one must be idle
    // before it goes out of scope.
    bare.optionsBuilder().waitForIdle();
}

} // namespace
} // namespace lumo
