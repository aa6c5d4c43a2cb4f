#pragma once
// Every 300 ms, hands the command word that a page or pane left in
// AppState::pendingPageCommand to the part that runs it. The word is cleared
// before acting; words nobody knows are dropped, and a known word whose
// feature is not built yet is cleared without effect.

#include "core/app_state.h"
#include "core/timer_host.h"

#include <functional>
#include <map>

namespace lumo {

// The words pages and panes may leave.
enum class PageWord {
    PlayLocalFile,     // "KaleoSoftPlayLocalFile"
    MaximiseWindow,    // "MainWindMaxsize"
    StartSystemCourse, // "startsyscourse:…"
    SelectCardWord,    // "changewordselid:…"
    ExerciseData,      // "GetHanZiTextExerciseData:…"
    CombineHanZiPage,  // "CombineHanZiPage:…"
    HanZiJieLongPage,  // "HanZiJieLongPage:…"
    CombineSentencePage, // "CombineSentencePage:…"
    BeginPlay,         // "BeginPlay…"
    StopDialogueTraining, // "StopAllDialogTraining…"
};

class PageCommandDispatcher final : public TimerClient {
public:
    static constexpr int kTimer = 666;
    static constexpr int kPeriodMs = 300;
    // Gets the whole word as the page left it.
    using Handler = std::function<void(const QString&)>;

    PageCommandDispatcher(TimerClock& clock, AppState& state);

    // Throws std::logic_error when the word already has a handler.
    void handle(PageWord word, Handler handler);
    void start() { timers_.arm(kTimer, kPeriodMs); }
    void onTimer(int id) override;
    // Runs one command word now; returns whether it was recognised.
    bool dispatch(const QString& command);

private:
    TimerHost timers_;
    AppState& state_;
    std::map<PageWord, Handler> handlers_;
};

} // namespace lumo
