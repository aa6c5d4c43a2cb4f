/*
 * Decides what a loaded lesson does to the text area, the remembered state and auto-play. It uses
 * no widget or timer: the pane acts on the answers.
 */
#include "lesson_loading.h"

#include "core/app_state.h"
#include "core/text_codec.h"

namespace lumo {

LessonAreaText AreaTextOfLesson(const QString& lessonText, const QString& areaText, bool appendText)
{
    return {lessonText + QLatin1Char('\n'), appendText && !areaText.trimmed().isEmpty()};
}

bool TakeLoadedLesson(AppState& state, const QString& key, const QString& text)
{
    state.loadedKey = apostropheToStore(key, QLatin1Char('#'));
    state.loadedText = text;
    return state.playing && ansiLength(text) > 1;
}

std::optional<QString> NextLessonName(const QStringList& names, const QString& current)
{
    const qsizetype at = names.indexOf(current);
    // A missing name gives -1. Of three names the last is at 2, and 2 + 1 >= 3 yields none.
    if (at < 0 || at + 1 >= names.size())
        return std::nullopt;
    return names.at(at + 1);
}

bool TakeTextToFollow(AppState& state, const QString& trimmedText)
{
    if (state.autoPlay || trimmedText == state.textCopy)
        return false;
    state.textCopy = trimmedText;
    return true;
}

} // namespace lumo
