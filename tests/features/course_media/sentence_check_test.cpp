/*
 * Runs the sentence check on a three-sentence course, with a listener whose answers the test sets
 * by hand. The check lets the player run to the end of a sentence, pauses it and waits. As the
 * clock moves on, it takes what was heard, gives a notice and plays on only after the right
 * sentence. A test must therefore set an answer first and then advance the clock, or nothing is
 * judged.
 */
#include "features/course_media/sentence_check.h"
#include "features/course_media/subtitle_readers.h"
#include "tests/features/course_media/course_fakes.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

struct ScriptedListener final : AnswerListener {
    QStringList phrases;
    bool listening = false;
    bool starts = true;
    QString heard;
    bool other = false;
    bool listen(const QStringList& p) override
    {
        phrases = p;
        listening = starts;
        return starts;
    }
    void stop() override { listening = false; }
    // Taking a phrase empties it, so one answer is judged once and not again at the next look.
    QString takePhrase() override { return std::exchange(heard, QString()); }
    bool takeFalseRecognition() override { return std::exchange(other, false); }
};

struct SentenceCheckTest : ::testing::Test {
    ManualClock clock;
    ShownNotices notices;
    ClockPlayer player{clock, 12000};
    CourseTable table;
    ScriptedListener listener;
    // Built while the table is still empty; SetUp fills it afterwards. The check works only
    // because it refers to this table instead of holding a copy.
    SentenceCheck check{clock, notices, player, table, listener};

    void SetUp() override
    {
        // The first and third sentences are equal and contain a full-width space, which tests both
        // the removal of duplicates and the change to a plain space.
        ReadSubRip(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nGood\u3000morning.\n\n"
                                  "2\n00:00:03,000 --> 00:00:04,000\nHow are you?\n\n"
                                  "3\n00:00:05,000 --> 00:00:06,000\nGood\u3000morning.\n"),
                   table);
        player.open(QStringLiteral("lesson.mp3"));
        player.play();
    }
};

TEST_F(SentenceCheckTest, PausesAfterEachSentenceAndGoesOnOnlyWhenItIsSaid)
{
    ASSERT_TRUE(check.start(0));
    // Every sentence once, as the learner says it.
    EXPECT_EQ(listener.phrases, (QStringList{QStringLiteral("Good morning."), QStringLiteral("How are you?")}));

    listener.heard = QStringLiteral("How are you?"); // said while the course plays: not counted
    clock.advance(2100);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_EQ(check.target(), QStringLiteral("Good morning."));
    // Silence brings no notice, however long the pause lasts here.
    clock.advance(1000);
    EXPECT_TRUE(notices.texts.isEmpty());

    listener.other = true;
    clock.advance(500);
    EXPECT_EQ(notices.texts.last(), kCheckNotHeard);
    listener.heard = QStringLiteral("How are you?");
    clock.advance(500);
    EXPECT_EQ(notices.texts.last(), kCheckWrong);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_EQ(check.sentenceIndex(), 0);

    listener.heard = QStringLiteral("Good morning.");
    clock.advance(500);
    EXPECT_EQ(notices.texts.last(), kCheckRight);
    EXPECT_EQ(notices.kinds.back(), NoticeInformation);
    EXPECT_EQ(player.state(), MediaPlaying);
    EXPECT_EQ(check.sentenceIndex(), 1);

    // Next pause at the end of the second sentence.
    clock.advance(1500);
    // Playback went on from the pause near 2 s. Had it jumped to the second sentence at 3 s, its
    // end at 4 s would have been reached by now.
    EXPECT_EQ(player.state(), MediaPlaying);
    clock.advance(600);
    EXPECT_EQ(player.state(), MediaPaused);
    EXPECT_EQ(check.target(), QStringLiteral("How are you?"));

    check.stop();
    EXPECT_FALSE(listener.listening);
    EXPECT_FALSE(check.running());
}

TEST_F(SentenceCheckTest, AfterTheLastSentenceItStartsAgainFromTheFirst)
{
    ASSERT_TRUE(check.start(2));
    clock.advance(6100);
    ASSERT_EQ(check.target(), QStringLiteral("Good morning."));
    listener.heard = QStringLiteral("Good morning.");
    clock.advance(400); // the answer is judged at 6.5 s
    // The index first stands one past the last sentence; the return to the first, with its seek to
    // 1000, comes in a later step.
    EXPECT_EQ(check.sentenceIndex(), 3);
    clock.advance(100);
    EXPECT_EQ(check.sentenceIndex(), 0);
    EXPECT_EQ(player.seeks.back(), 1000);
}

TEST_F(SentenceCheckTest, NothingStartsWithoutSentencesOrAListener)
{
    listener.starts = false;
    EXPECT_FALSE(check.start(0));
    EXPECT_FALSE(check.running());
    // The listener is willing again, so the emptied table is the only reason left for the refusal.
    listener.starts = true;
    table.clear();
    EXPECT_FALSE(check.start(0));
}

} // namespace
} // namespace lumo
