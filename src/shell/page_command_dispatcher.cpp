/*
 * Polls the shared state for a command word, matches it against a fixed table and calls the
 * handler registered for it. Handlers are added with handle(), and polling begins with start().
 * dispatch() can also be called directly, without touching the pending word.
 */
#include "page_command_dispatcher.h"

#include "core/text_codec.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace lumo {

namespace {
struct WordSpelling {
    PageWord word;
    const char* text;
    bool prefix; // the word starts the command; otherwise the whole command is the word
};

// The first match wins, so a prefix that also begins a longer word must stand after that word.
constexpr WordSpelling kWords[] = {
    {PageWord::PlayLocalFile, "KaleoSoftPlayLocalFile", false},
    {PageWord::MaximiseWindow, "MainWindMaxsize", false},
    {PageWord::StartSystemCourse, "startsyscourse:", true},
    {PageWord::SelectCardWord, "changewordselid:", true},
    {PageWord::ExerciseData, "GetHanZiTextExerciseData:", true},
    {PageWord::CombineHanZiPage, "CombineHanZiPage:", true},
    {PageWord::HanZiJieLongPage, "HanZiJieLongPage:", true},
    {PageWord::CombineSentencePage, "CombineSentencePage:", true},
    {PageWord::BeginPlay, "BeginPlay", true},
    {PageWord::StopDialogueTraining, "StopAllDialogTraining", true},
};

std::optional<PageWord> wordOf(const QString& command)
{
    for (const WordSpelling& w : kWords) {
        const QLatin1String text(w.text);
        // "startsyscourse:7" matches by its prefix, while "MainWindMaxsize7" matches nothing
        // because that word must be the whole command.
        if (w.prefix ? command.startsWith(text) : command == text)
            return w.word;
    }
    return std::nullopt;
}
} // namespace

PageCommandDispatcher::PageCommandDispatcher(TimerClock& clock, AppState& state)
    : timers_(clock, *this), state_(state)
{
}

void PageCommandDispatcher::handle(PageWord word, Handler handler)
{
    // emplace leaves an existing entry alone and reports false, so the first handler survives the
    // exception.
    if (!handlers_.emplace(word, std::move(handler)).second)
        throw std::logic_error("page word " + std::to_string(static_cast<int>(word)) + " has two handlers");
}

void PageCommandDispatcher::onTimer(int id)
{
    if (id != kTimer || ansiLength(state_.pendingPageCommand) <= 1)
        return;
    const QString command = state_.pendingPageCommand;
    // Cleared before the handler runs, so a new word left by the handler itself is kept for the
    // next tick.
    state_.pendingPageCommand.clear();
    dispatch(command);
}

bool PageCommandDispatcher::dispatch(const QString& command)
{
    const auto word = wordOf(command);
    if (!word)
        return false;
    const auto it = handlers_.find(*word);
    if (it != handlers_.end() && it->second)
        it->second(command);
    return true;
}

} // namespace lumo
