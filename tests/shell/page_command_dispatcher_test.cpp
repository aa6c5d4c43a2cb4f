/*
 * Checks which words the page command dispatcher accepts, who receives them and when. A manual
 * clock replaces real waiting: the polling tests put a word into the shared AppState, advance the
 * clock, then look at the recorded calls and at whether the pending word was cleared. The
 * dispatcher reads the state once every 300 clock units from start(), so a word set between ticks
 * waits for the next one. The last test calls dispatch() directly and needs neither start() nor
 * the clock.
 */
#include "shell/page_command_dispatcher.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <stdexcept>

namespace lumo {
namespace {

// A started dispatcher whose handlers record which got which word, as the
// features would.
struct Target {
    // The clock and the state stand before the dispatcher because members are initialised in
    // declaration order and the dispatcher is built from both.
    ManualClock clock;
    AppState state;
    PageCommandDispatcher d{clock, state};
    QStringList calls;
    Target()
    {
        d.handle(PageWord::PlayLocalFile, [this](const QString&) { calls << "play"; });
        d.handle(PageWord::MaximiseWindow, [this](const QString&) { calls << "maximise"; });
        d.handle(PageWord::SelectCardWord, [this](const QString& c) { calls << "card:" + c; });
        d.handle(PageWord::ExerciseData, [this](const QString&) { calls << "exercise"; });
        d.handle(PageWord::CombineHanZiPage, [this](const QString& c) { calls << "game0:" + c; });
        d.handle(PageWord::HanZiJieLongPage, [this](const QString& c) { calls << "game1:" + c; });
        d.handle(PageWord::CombineSentencePage, [this](const QString& c) { calls << "game2:" + c; });
        d.handle(PageWord::BeginPlay, [this](const QString&) { calls << "beginPlay"; });
        d.handle(PageWord::StopDialogueTraining, [this](const QString&) { calls << "stopDialogue"; });
        d.start();
    }
};

TEST(PageCommandDispatcher, EachWordReachesItsHandler)
{
    // A handler gets the whole word, prefix included, not just the part after the colon. An empty
    // argument, as in "CombineSentencePage:", still matches, and "BeginPlay" also matches with
    // text behind it.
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
        // A new target for each case begins with no calls and a full period ahead, so advancing by
        // 300 reaches exactly one tick.
        Target target;
        target.state.setPageCommand(QString::fromUtf8(word));
        target.clock.advance(300);
        EXPECT_EQ(target.calls, QStringList{QString::fromUtf8(call)}) << word;
        EXPECT_TRUE(target.state.pendingPageCommand.isEmpty());
    }
}

TEST(PageCommandDispatcher, ExactWordsDoNotMatchByPrefixAndUnknownWordsAreDropped)
{
    Target target;
    // One extra character is enough to miss an exact word, and matching is case-sensitive, so
    // "beginplay" is unknown.
    for (const char* word : {"KaleoSoftPlayLocalFile2", "MainWindMaxsizeX", "startsyscourse:abc", "beginplay",
                             "nonsense", "clickanswer:1"}) {
        target.state.setPageCommand(QString::fromUtf8(word));
        target.clock.advance(300);
        EXPECT_TRUE(target.state.pendingPageCommand.isEmpty()) << word;
    }
    EXPECT_TRUE(target.calls.isEmpty()) << target.calls.join(',').toStdString();
}

TEST(PageCommandDispatcher, WaitsForItsTickAndIgnoresOneByteWords)
{
    Target target;
    // 100 + 200 reaches the tick at 300, which leaves "B" alone. The next tick is at 600, so 299
    // more is one short and the final 1 delivers the word.
    target.clock.advance(100);
    target.state.setPageCommand(QStringLiteral("B"));
    target.clock.advance(200);
    EXPECT_TRUE(target.calls.isEmpty());
    EXPECT_EQ(target.state.pendingPageCommand, QStringLiteral("B")); // too short to be read, so it stays
    target.state.setPageCommand(QStringLiteral("BeginPlay"));
    target.clock.advance(299);
    EXPECT_TRUE(target.calls.isEmpty());
    target.clock.advance(1);
    EXPECT_EQ(target.calls, QStringList{"beginPlay"});
}

TEST(PageCommandDispatcher, AWordHasOneHandlerAndAKnownWordWithoutOneIsStillCleared)
{
    ManualClock clock;
    AppState state;
    PageCommandDispatcher d(clock, state);
    d.handle(PageWord::BeginPlay, [](const QString&) {});
    EXPECT_THROW(d.handle(PageWord::BeginPlay, [](const QString&) {}), std::logic_error);
    // The result tells whether the word is known, not whether somebody handled it: no handler is
    // registered here, yet it is true. One missing letter makes it false.
    EXPECT_TRUE(d.dispatch(QStringLiteral("MainWindMaxsize")));
    EXPECT_FALSE(d.dispatch(QStringLiteral("MainWindMaxsiz")));
}

} // namespace
} // namespace lumo
