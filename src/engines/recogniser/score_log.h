#pragma once
// The score log of the dialogue pane as the scoring writes to it. The pane
// implements it over its score box (a QTextEdit); tests use a plain text.

#include <QString>

namespace lumo {

struct HighlightColour {
    int red;
    int green;
    int blue;
};

// The orange every practice mode marks its results with.
inline constexpr HighlightColour kResultHighlight{255, 153, 18};

class ScoreLog {
public:
    virtual ~ScoreLog() = default;
    // Puts the caret at the end and inserts the text there.
    virtual void appendText(const QString& text) = 0;
    // Colours every occurrence of the text, found from the top, ignoring
    // case, also inside words; the search goes on one character after the
    // end of each occurrence (the pane's highlight of kind 3).
    virtual void highlightEvery(const QString& text, HighlightColour colour) = 0;
    virtual void scrollToEnd() = 0;
    // Appends a text in a colour of its own (the marks of the words).
    virtual void appendColoured(const QString& text, HighlightColour colour)
    {
        (void)colour;
        appendText(text);
    }
};

} // namespace lumo
