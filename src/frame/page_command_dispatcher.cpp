/*
 * Polls the shared state for a command word and turns it into one call on the target. The timer
 * path takes the word out of the state and passes it to dispatch(), which can also be called
 * directly and then leaves the state alone.
 */
#include "page_command_dispatcher.h"

#include "data/text_codec.h"

namespace lumo {

PageCommandDispatcher::PageCommandDispatcher(TimerClock& clock, AppState& state, PageCommandTarget& target)
    : timers_(clock, *this), state_(state), target_(target)
{
}

void PageCommandDispatcher::onTimer(int id)
{
    if (id != kTimer || ansiLength(state_.pendingPageCommand) <= 1)
        return;
    // The word is copied and cleared first, so a new word stored by the running command survives
    // for the next tick.
    const QString command = state_.pendingPageCommand;
    state_.pendingPageCommand.clear();
    dispatch(command);
}

// The first two words must match exactly, the others by prefix. Where a command is passed on, it
// keeps its prefix, so the target has to strip it.
bool PageCommandDispatcher::dispatch(const QString& command)
{
    if (command == QLatin1String("KaleoSoftPlayLocalFile")) {
        target_.playLocalFile();
    } else if (command == QLatin1String("MainWindMaxsize")) {
        target_.maximiseWindow();
    } else if (command.startsWith(QLatin1String("startsyscourse:"))) {
        // cleared only
    } else if (command.startsWith(QLatin1String("changewordselid:"))) {
        target_.selectCardWord(command);
    } else if (command.startsWith(QLatin1String("GetHanZiTextExerciseData:"))) {
        target_.countExercisePageRequest();
    } else if (command.startsWith(QLatin1String("CombineHanZiPage:"))) {
        target_.runGamePage(GamePage::CombineHanZi, command);
    } else if (command.startsWith(QLatin1String("HanZiJieLongPage:"))) {
        target_.runGamePage(GamePage::HanZiJieLong, command);
    } else if (command.startsWith(QLatin1String("CombineSentencePage:"))) {
        target_.runGamePage(GamePage::CombineSentence, command);
    } else if (command.startsWith(QLatin1String("BeginPlay"))) {
        target_.beginPlay();
    } else if (command.startsWith(QLatin1String("StopAllDialogTraining"))) {
        target_.stopDialogueTraining();
    } else {
        return false;
    }
    return true;
}

} // namespace lumo
