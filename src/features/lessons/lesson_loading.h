#pragma once
// The rules of loading a lesson of the sentence-learning catalogue: where its
// text goes in the area, what the program remembers of it, whether playback
// begins, which lesson auto-play takes next, and when the area's text
// follows into the dialogue pane.

#include <QString>
#include <QStringList>
#include <optional>

namespace lumo {

struct AppState;

// A lesson's text for the area, with a line break after it: appended to the
// area's text when the pupil asked for appending and the area holds text
// (not blanks only), else in the area's place.
struct LessonAreaText {
    QString text;
    bool append = false;
};
LessonAreaText AreaTextOfLesson(const QString& lessonText, const QString& areaText, bool appendText);

// Remembers the loaded lesson in the state — its key in the stores' form
// (an apostrophe as "#") and its text — and says whether playback begins:
// while the pupil is playing, with a text longer than one byte.
bool TakeLoadedLesson(AppState& state, const QString& key, const QString& text);

// The name after `current` among the names of the level loaded last; none
// when `current` is not among them or is the last.
std::optional<QString> NextLessonName(const QStringList& names, const QString& current);

// Whether the area's text (trimmed) goes on to the dialogue pane's script
// box: not during auto-play, and only when it differs from the text sent
// last (AppState::textCopy), which it then becomes.
bool TakeTextToFollow(AppState& state, const QString& trimmedText);

} // namespace lumo
