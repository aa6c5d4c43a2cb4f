#pragma once
// The sentence-learning text as sentence playback uses it: the text, the
// highlight of the current sentence, scrolling, and the next lesson of the
// lesson tree. The lesson pane provides it.

#include <QString>

namespace lumo {

class LessonTextView {
public:
    virtual ~LessonTextView() = default;
    virtual QString lessonText() const = 0;
    // Restores the previous sentence's format, finds `sentence` searching
    // forward from the previous start, colours it and puts the caret there.
    virtual void highlightSentence(const QString& sentence) = 0;
    // The default format on the whole text, the caret at its start and the
    // highlight range back to (0, 0).
    virtual void resetHighlight() = 0;
    virtual void scrollToTop() = 0;
    virtual void scrollDownLines(int lines) = 0;
    // Selects the lesson after the selected one and loads it (which issues
    // "BeginPlay" while playback runs); false when there is none.
    virtual bool selectNextLesson() = 0;
};

} // namespace lumo
