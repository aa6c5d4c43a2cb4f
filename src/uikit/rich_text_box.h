#pragma once
// A text box of the panes: plain text with coloured ranges, the pane colours
// and font, and the TextArea operations the text commands use.

#include "core/text_area.h"

#include <QTextCharFormat>
#include <QTextEdit>

namespace lumo {

// 0x00BBGGRR as stored in the settings.
QColor colourFromColorref(int colorref);

struct HighlightRange {
    int start = 0;
    int end = 0;
    bool empty() const { return start >= end; }
};

class RichTextBox final : public QTextEdit, public TextArea {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Face, size in points and the two pane colours; becomes the default format.
    void applyPaneFormat(double pointSize, const QColor& text, const QColor& background);
    const QTextCharFormat& defaultFormat() const { return defaultFormat_; }
    // Moves the text right of the box's left edge.
    void setLeftMargin(int pixels) { setViewportMargins(pixels, 0, 0, 0); }

    // One occurrence, moving forward: the previous range loses its colour, the
    // search starts at its start (so the same text twice marks the same place)
    // and ignores case; the found range becomes the new one.
    void highlightForward(HighlightRange& range, const QString& text, const QColor& colour);
    // Every occurrence from the top; the search goes on one character after
    // the end of each match. The last match is selected; the view stays.
    void highlightAll(const QString& text, const QColor& colour);
    // Appends at the end without moving the view (the caret goes there).
    void appendKeepingView(const QString& text);
    // The same, the text in its own colour.
    void appendColouredKeepingView(const QString& text, const QColor& colour);
    void scrollToEnd();
    void scrollDownLines(int lines);
    // All colouring removed; the caret goes to `caret`.
    void clearHighlight(int caret);

    // TextArea
    QString text() const override;
    QString selectedText() const override;
    void setText(const QString& text) override;
    void insertAtEnd(const QString& text) override;
    void scrollToTop() override;

private:
    void colourRange(int start, int end, const QColor& colour);
    QTextCharFormat defaultFormat_;
};

} // namespace lumo
