#pragma once
// Every 300 ms, hands the command word that a page or pane left in
// AppState::pendingPageCommand to the part that runs it. The word is cleared
// before acting; words nobody knows are dropped.

#include "app/app_state.h"
#include "app/timer_host.h"

namespace lumo {

enum class GamePage { CombineHanZi, HanZiJieLong, CombineSentence };

class PageCommandTarget {
public:
    virtual ~PageCommandTarget() = default;
    virtual void playLocalFile() = 0;
    virtual void maximiseWindow() = 0;
    virtual void selectCardWord(const QString& command) = 0;
    virtual void countExercisePageRequest() = 0;
    virtual void runGamePage(GamePage game, const QString& command) = 0;
    virtual void beginPlay() = 0;
    virtual void stopDialogueTraining() = 0;
};

class PageCommandDispatcher final : public TimerClient {
public:
    static constexpr int kTimer = 666;
    static constexpr int kPeriodMs = 300;

    PageCommandDispatcher(TimerClock& clock, AppState& state, PageCommandTarget& target);

    void start() { timers_.arm(kTimer, kPeriodMs); }
    void onTimer(int id) override;
    // Runs one command word now; returns whether it was recognised.
    bool dispatch(const QString& command);

private:
    TimerHost timers_;
    AppState& state_;
    PageCommandTarget& target_;
};

} // namespace lumo
