/*
 * A read-only text view that its callers address by character position: they ask for the place of
 * paragraphs and lines, scroll, and colour ranges with mark() and unmark(). format_ is the base
 * look that these methods share. showText(), unmark() and applyColours() put text back to it,
 * which removes marks, while mark() and applyFont() merge into what is there. Clicks and context
 * menus go out through clicked_ and menuFactory_.
 */
#include "lumo_hanzi_view.h"

#include "uikit/rich_text_box.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>
#include <memory>

namespace lumo {

namespace {
// The sentence being heard: the playback highlight, 0x00BBGGRR 1219071.
const QColor kHeardColour(255, 153, 18);
const QColor kPassageBackground(40, 70, 120);

QTextCursor rangeCursor(QTextDocument* document, int start, int end)
{
    QTextCursor c(document);
    c.setPosition(start);
    // characterCount() includes the closing paragraph separator, so the last valid position is one
    // less: "abc" counts 4 and ends at 3. Only end is limited; start has to be valid already.
    c.setPosition(std::min(end, document->characterCount() - 1), QTextCursor::KeepAnchor);
    return c;
}
} // namespace

CLumoHanZiView::CLumoHanZiView(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("CLumoHanZiView"));
    setMinimumWidth(1);
    // The course lines are positions of the course: the text is read, not edited.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QTextEdit::WidgetWidth);
    format_.setFontFamilies({QStringLiteral("微软雅黑")});
    format_.setFontPointSize(30);
}

void CLumoHanZiView::showText(const QString& text)
{
    setPlainText(text);
    applyDefaultFormat();
}

void CLumoHanZiView::applyDefaultFormat()
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Replaces the whole format instead of merging, so the colours set by mark() go too.
    all.setCharFormat(format_);
    QTextCursor c = textCursor();
    c.setCharFormat(format_);
    setCurrentCharFormat(format_);
}

int CLumoHanZiView::blockStart(int block) const
{
    const QTextBlock b = document()->findBlockByNumber(block);
    return b.isValid() ? b.position() : -1;
}

int CLumoHanZiView::blockLength(int block) const
{
    const QTextBlock b = document()->findBlockByNumber(block);
    // A block's length includes its separator, hence the - 1: an empty paragraph gives 0, and -1
    // means there is no such block.
    return b.isValid() ? b.length() - 1 : -1;
}

int CLumoHanZiView::blockAt(int position) const
{
    const QTextBlock b = document()->findBlock(position);
    return b.isValid() ? b.blockNumber() : -1;
}

int CLumoHanZiView::lineHeight() const
{
    // Measured from the top of the first paragraph to that of the second; without a second one the
    // font's line spacing serves. The result is at least 1.
    const int first = lineTop(0);
    const int second = blockStart(1) >= 0 ? lineTop(blockStart(1)) : first;
    if (second > first)
        return second - first;
    return std::max(1, QFontMetrics(format_.font()).lineSpacing());
}

int CLumoHanZiView::clientHeight() const
{
    return viewport()->height();
}

int CLumoHanZiView::lineTop(int position) const
{
    QTextCursor c(document());
    c.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
    // cursorRect() is in viewport coordinates, so the value changes with scrolling and is negative
    // for lines above the visible part.
    return cursorRect(c).top();
}

void CLumoHanZiView::scrollLines(int lines)
{
    QScrollBar* bar = verticalScrollBar();
    // The scroll bar counts pixels, so lines are multiplied by their height; setValue() keeps the
    // result within the bar's range.
    bar->setValue(bar->value() + lines * lineHeight());
}

void CLumoHanZiView::setCaret(int position)
{
    QTextCursor c = textCursor();
    // Moves the anchor along with the position, so an existing selection is dropped.
    c.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
    setTextCursor(c);
}

void CLumoHanZiView::mark(int start, int end, Mark kind)
{
    if (end <= start)
        return;
    QTextCharFormat f;
    // Each kind sets one property, foreground or background, and the merge keeps the other, so a
    // range can carry both marks.
    if (kind == Mark::Heard)
        f.setForeground(kHeardColour);
    else
        f.setBackground(kPassageBackground);
    rangeCursor(document(), start, end).mergeCharFormat(f);
}

void CLumoHanZiView::unmark(int start, int end)
{
    if (end <= start)
        return;
    // Sets the full base format, which takes off both kinds of mark at once.
    rangeCursor(document(), start, end).setCharFormat(format_);
}

int CLumoHanZiView::selectionStart() const
{
    return textCursor().selectionStart();
}

int CLumoHanZiView::selectionEnd() const
{
    return textCursor().selectionEnd();
}

QString CLumoHanZiView::selectedText() const
{
    // Paragraph separators become line feeds.
    return textCursor().selectedText().replace(QChar(0x2029), QLatin1Char('\n'));
}

void CLumoHanZiView::applyFont(const QString& face, int points)
{
    format_.setFontFamilies({face});
    format_.setFontPointSize(points);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    // Carries only family and size, so the merge leaves the colours of marked ranges in place;
    // format_ is updated as well, so that a later unmark() does not bring back the old font.
    QTextCharFormat font;
    font.setFontFamilies({face});
    font.setFontPointSize(points);
    all.mergeCharFormat(font);
    setCurrentCharFormat(format_);
}

void CLumoHanZiView::applyColours(int textColorref, int backgroundColorref)
{
    const QColor text = colourFromColorref(textColorref);
    const QColor background = colourFromColorref(backgroundColorref);
    format_.setForeground(text);
    QPalette pal = palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
    // Rewrites the whole text, so marks are lost and have to be set again after a change of
    // colours.
    applyDefaultFormat();
}

void CLumoHanZiView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!menuFactory_)
        return;
    // The menu belongs to this function and is deleted after exec(), so the factory has to hand
    // over a new one each time; null shows no menu.
    const std::unique_ptr<QMenu> menu(menuFactory_(this));
    if (menu)
        menu->exec(event->globalPos());
    event->accept();
}

void CLumoHanZiView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first so that the selection is up to date when tested: a drag that
    // selected text is not reported as a click.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && clicked_ && !textCursor().hasSelection())
        clicked_(cursorForPosition(event->position().toPoint()).position());
}

void CLumoHanZiView::wheelEvent(QWheelEvent* event)
{
    // Three lines a notch, down for a notch towards the user.
    const int notches = event->angleDelta().y() / 120;
    // The division drops fractions, so a delta below 120 does not scroll. A delta of -120 is one
    // notch towards the user and gives scrollLines(3).
    if (notches != 0)
        scrollLines(-3 * notches);
    event->accept();
}

} // namespace lumo
