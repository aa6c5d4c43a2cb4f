/*
 * Carries out the colouring, appending and scrolling of a pane's text box on top of QTextEdit.
 * Colours are character formats laid over the text, and defaultFormat_ is what resetting goes back
 * to; applyPaneFormat replaces it, and new, reset and replaced text then takes it. Placing the
 * caret can scroll the view, so the methods that keep the view read the scroll bar first and
 * restore it last.
 */
#include "rich_text_box.h"

#include "uikit/interface_font.h"

#include <QScrollBar>
#include <algorithm>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace lumo {

QColor colourFromColorref(int colorref)
{
    const auto c = static_cast<unsigned>(colorref);
    // Red is the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    defaultFormat_ = currentCharFormat();
}

void RichTextBox::applyPaneFormat(double pointSize, const QColor& text, const QColor& background)
{
    QFont font(kInterfaceFontFamily);
    // Qt accepts only point sizes above zero, so 12 stands in for anything else.
    font.setPointSizeF(pointSize > 0 ? pointSize : 12);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
    defaultFormat_ = QTextCharFormat();
    defaultFormat_.setFont(font);
    defaultFormat_.setForeground(text);
    setCurrentCharFormat(defaultFormat_);
    // Text already in the box is reformatted too, which also removes its highlights.
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.setCharFormat(defaultFormat_);
}

void RichTextBox::colourRange(int start, int end, const QColor& colour)
{
    QTextCursor c(document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setForeground(colour);
    // Merging changes the foreground alone; the font of the range stays.
    c.mergeCharFormat(f);
}

void RichTextBox::highlightForward(HighlightRange& range, const QString& text, const QColor& colour)
{
    // The text may have become shorter since the range was stored. characterCount includes the
    // final paragraph mark, so the count less one is the last position a cursor can take.
    if (!range.empty()) {
        QTextCursor previous(document());
        previous.setPosition(std::min(range.start, document()->characterCount() - 1));
        previous.setPosition(std::min(range.end, document()->characterCount() - 1), QTextCursor::KeepAnchor);
        previous.setCharFormat(defaultFormat_);
    }
    const QTextCursor found = text.isEmpty() ? QTextCursor() : document()->find(text, range.start);
    if (found.isNull()) {
        const int caret = textCursor().position();
        // After a miss the range is empty and sits at the caret, so the next search starts there
        // and has no colour to take back.
        range = {caret, caret};
        return;
    }
    colourRange(found.selectionStart(), found.selectionEnd(), colour);
    range = {found.selectionStart(), found.selectionEnd()};
    QTextCursor caret(document());
    caret.setPosition(range.start);
    setTextCursor(caret);
}

void RichTextBox::highlightAll(const QString& text, const QColor& colour)
{
    if (text.isEmpty())
        return;
    int from = 0;
    QTextCursor last;
    for (;;) {
        const QTextCursor found = document()->find(text, from);
        if (found.isNull())
            break;
        colourRange(found.selectionStart(), found.selectionEnd(), colour);
        last = found;
        from = found.selectionEnd() + 1;
    }
    if (!last.isNull()) {
        const int top = verticalScrollBar()->value();
        setTextCursor(last);
        verticalScrollBar()->setValue(top);
    }
}

void RichTextBox::appendKeepingView(const QString& text)
{
    const int top = verticalScrollBar()->value();
    insertAtEnd(text);
    verticalScrollBar()->setValue(top);
}

void RichTextBox::appendColouredKeepingView(const QString& text, const QColor& colour)
{
    const int top = verticalScrollBar()->value();
    // An empty document has a characterCount of 1, so the start is 0; after "abc" is added the
    // count is 4 and positions 0 to 3 are coloured.
    const int start = document()->characterCount() - 1;
    insertAtEnd(text);
    colourRange(start, document()->characterCount() - 1, colour);
    verticalScrollBar()->setValue(top);
}

void RichTextBox::scrollToEnd()
{
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void RichTextBox::scrollDownLines(int lines)
{
    // The scroll bar counts pixels, hence the line height; setValue stops at the end of its range.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + lines * fontMetrics().lineSpacing());
}

void RichTextBox::clearHighlight(int caret)
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.setCharFormat(defaultFormat_);
    QTextCursor c(document());
    c.setPosition(std::clamp(caret, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

QString RichTextBox::text() const
{
    return toPlainText();
}

QString RichTextBox::selectedText() const
{
    QString s = textCursor().selectedText();
    // A text cursor marks line ends with Unicode separators instead of "\n", so they are turned
    // back into plain line breaks.
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

void RichTextBox::setText(const QString& text)
{
    setPlainText(text);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.setCharFormat(defaultFormat_);
    setCurrentCharFormat(defaultFormat_);
}

void RichTextBox::insertAtEnd(const QString& text)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    // The format is given explicitly; otherwise the new text would take on the colour of a
    // highlight at the end.
    c.insertText(text, defaultFormat_);
    setTextCursor(c);
}

void RichTextBox::scrollToTop()
{
    verticalScrollBar()->setValue(0);
}

} // namespace lumo
