/*
 * Checks how words left in AppState reach a page command target. setPageCommand stores a pending
 * word, and the dispatcher, once started, looks at it every 300 ms of the manual clock, calls the
 * matching handler and empties the pending word. The target writes its calls to a list, which the
 * tests compare.
 */
#include "frame/page_command_dispatcher.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace lumo {
namespace {

// Handlers that receive the word log it too, so a test can see that it arrives whole, with its
// prefix.
struct Target : PageCommandTarget {
    QStringList calls;
    void playLocalFile() override { calls << "play"; }
    void maximiseWindow() override { calls << "maximise"; }
    void selectCardWord(const QString& c) override { calls << "card:" + c; }
    void countExercisePageRequest() override { calls << "exercise"; }
    // The page is logged as its enum number: "HanZiJieLongPage:2" becomes
    // "game1:HanZiJieLongPage:2".
    void runGamePage(GamePage g, const QString& c) override { calls << QStringLiteral("game%1:%2").arg(int(g)).arg(c); }
    void beginPlay() override { calls << "beginPlay"; }
    void stopDialogueTraining() override { calls << "stopDialogue"; }
};

TEST(PageCommandDispatcher, EachWordReachesItsHandler)
{
    // "BeginPlay now" shows a match by prefix, as do the words that carry a value after a colon.
    const std::pair<const char*, const char*> cases[] = {
        {"KaleoSoftPlayLocalFile", "play"},
        {"MainWindMaxsize", "maximise"},
        {"changewordselid:好", "card:changewordselid:好"},
        {"GetHanZiTextExerciseData:3", "exercise"},
        {"CombineHanZiPage:1", "game0:CombineHanZiPage:1"},
        {"HanZiJieLongPage:2", "game1:HanZiJieLongPage:2"},
        {"CombineSentencePage:", "game2:CombineSentencePage:"},
        {"BeginPlay", "beginPlay"},
        {"BeginPlay now", "beginPlay"},
        {"StopAllDialogTraining", "stopDialogue"},
    };
    for (const auto& [word, call] : cases) {
        ManualClock clock;
        AppState state;
        Target target;
        PageCommandDispatcher d(clock, state, target);
        d.start();
        state.setPageCommand(QString::fromUtf8(word));
        clock.advance(300);
        EXPECT_EQ(target.calls, QStringList{QString::fromUtf8(call)}) << word;
        EXPECT_TRUE(state.pendingPageCommand.isEmpty());
    }
}

// One dispatcher serves all the words, so a single wrong match shows in the list at the end.
// "beginplay" is dropped because case counts.
TEST(PageCommandDispatcher, ExactWordsDoNotMatchByPrefixAndUnknownWordsAreDropped)
{
    ManualClock clock;
    AppState state;
    Target target;
    PageCommandDispatcher d(clock, state, target);
    d.start();
    for (const char* word : {"KaleoSoftPlayLocalFile2", "MainWindMaxsizeX", "startsyscourse:abc", "beginplay",
                             "nonsense", "clickanswer:1"}) {
        state.setPageCommand(QString::fromUtf8(word));
        clock.advance(300);
        EXPECT_TRUE(state.pendingPageCommand.isEmpty()) << word;
    }
    EXPECT_TRUE(target.calls.isEmpty()) << target.calls.join(',').toStdString();
}

// The ticks count from start(), not from the moment a word is set. "B" is set at 100 and passed
// over at 300; "BeginPlay" then replaces it, is still waiting at 599 and is delivered at 600.
TEST(PageCommandDispatcher, WaitsForItsTickAndIgnoresOneByteWords)
{
    ManualClock clock;
    AppState state;
    Target target;
    PageCommandDispatcher d(clock, state, target);
    d.start();
    clock.advance(100);
    state.setPageCommand(QStringLiteral("B"));
    clock.advance(200);
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_EQ(state.pendingPageCommand, QStringLiteral("B")); // too short to be read, so it stays
    state.setPageCommand(QStringLiteral("BeginPlay"));
    clock.advance(299);
    EXPECT_TRUE(target.calls.isEmpty());
    clock.advance(1);
    EXPECT_EQ(target.calls, QStringList{"beginPlay"});
}

} // namespace
} // namespace lumo
