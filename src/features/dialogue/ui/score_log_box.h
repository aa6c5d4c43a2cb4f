#pragma once
// The dialogue pane's score log as the scoring writes to it.

#include "engines/recogniser/score_log.h"
#include "uikit/rich_text_box.h"

namespace lumo {

class ScoreLogBox final : public ScoreLog {
public:
    explicit ScoreLogBox(RichTextBox& box) : box_(box) {}

    // The score log scrolls only when asked to.
    void appendText(const QString& text) override { box_.appendKeepingView(text); }
    void highlightEvery(const QString& text, HighlightColour colour) override
    {
        box_.highlightAll(text, QColor(colour.red, colour.green, colour.blue));
    }
    void scrollToEnd() override { box_.scrollToEnd(); }
    void appendColoured(const QString& text, HighlightColour colour) override
    {
        box_.appendColouredKeepingView(text, QColor(colour.red, colour.green, colour.blue));
    }

private:
    RichTextBox& box_;
};

} // namespace lumo
