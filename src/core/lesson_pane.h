#pragma once
// What the sentence-learning pane ("句法学习") offers the others: its text, a
// place for a panel in place of the lesson tree and text, and the mark of
// the course medium playing in its course list. (Playback reads the text
// through LessonTextView.)

class QWidget;

namespace lumo {

class TextArea;

class LessonPane {
public:
    virtual ~LessonPane() = default;
    // Null while the pane has no dialog.
    virtual TextArea* lessonText() = 0;
    // Shows `panel` (the test paper) in place of the lesson tree and text;
    // null brings the lessons back.
    virtual void showPanel(QWidget* panel) = 0;
    // Marks the medium at an index of AppState::courseMedia as the one playing.
    virtual void markPlayingCourse(int index) = 0;
};

// The text of `pane`, null without it.
inline TextArea* lessonTextOf(LessonPane* pane) { return pane ? pane->lessonText() : nullptr; }

} // namespace lumo
