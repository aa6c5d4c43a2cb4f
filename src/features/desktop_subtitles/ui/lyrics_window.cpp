/*
 * Draws the subtitle text as outlined letters on a translucent tool window and lets the mouse drag
 * it about. The setters store text, share, font and colour, and paintEvent works the whole layout
 * out again from them on each repaint. Changes of text and colour ask for a repaint themselves; a
 * new font waits for the next one.
 */
#include "lyrics_window.h"

#include "uikit/interface_font.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>

namespace lumo {

CLyricsWindow::CLyricsWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CLyricsWindow"));
    setAttribute(Qt::WA_TranslucentBackground);
    // Showing the window leaves the keyboard focus where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    font_ = QFont(kInterfaceFontFamily);
    font_.setPixelSize(40);
    font_.setBold(true);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect::bottom() is the last row inside the area, hence the + 1: a work area of rows 0 to
        // 1039 puts the top at 1039 + 1 - 300 = 740.
        setGeometry(area.left(), area.bottom() + 1 - kHeight, area.width(), kHeight);
    } else {
        resize(1920, kHeight);
    }
}

void CLyricsWindow::setShown(bool shown)
{
    setVisible(shown);
}

void CLyricsWindow::updateText(const QString& text, int percent)
{
    text_ = text;
    percent_ = std::clamp(percent, 0, 100);
    update();
}

void CLyricsWindow::setTextFont(int pixels)
{
    // A size the font system refuses (0 or less) draws at one pixel: the
    // window stays usable until a valid size or the defaults come.
    font_ = QFont(kInterfaceFontFamily);
    font_.setPixelSize(std::max(pixels, 1));
}

void CLyricsWindow::setTextColour(int colour)
{
    colour_ = QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    update();
}

void CLyricsWindow::paintEvent(QPaintEvent*)
{
    if (text_.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF metrics(font_);
    const QStringList lines = text_.split(QLatin1Char('\n'));
    qreal blockWidth = 0;
    for (const QString& line : lines)
        blockWidth = std::max(blockWidth, metrics.horizontalAdvance(line));
    const qreal blockHeight = metrics.lineSpacing() * lines.size();
    // Centred; a block wider than the window starts at its left edge and is clipped.
    const qreal x = std::max<qreal>(0, (width() - blockWidth) / 2);
    // addText wants the baseline, not the top of the line, so the ascent is added. With a height
    // of 300, one line of spacing 60 and an ascent of 45, y is 120 + 45 = 165.
    qreal y = (height() - blockHeight) / 2 + metrics.ascent();
    QPainterPath path;
    for (const QString& line : lines) {
        // Each line is centred within the block: with x = 300, a block of 400 and a line of 200,
        // it starts at 300 + 100 = 400.
        const qreal lineX = x + (std::min<qreal>(blockWidth, width()) - metrics.horizontalAdvance(line)) / 2;
        path.addText(QPointF(std::max<qreal>(0, lineX), y), font_, line);
        y += metrics.lineSpacing();
    }
    const QPen outline(Qt::black, kOutlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The outline goes first, so the fill covers the inner half of the 5 pixel pen and about 2.5
    // pixels stay visible around the letters.
    p.strokePath(path, outline);
    p.fillPath(path, colour_);
    // The highlight layer is the same picture over the left part of the block.
    if (percent_ > 0) {
        // A block of 400 at x = 300 with 50 percent is clipped to 300 to 500. Both passes use the
        // same colour, so the second one merely strengthens the soft edges there.
        p.setClipRect(QRectF(x, 0, std::min<qreal>(blockWidth, width()) * percent_ / 100.0, height()));
        p.strokePath(path, outline);
        p.fillPath(path, colour_);
    }
}

void CLyricsWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        // The grip point relative to the frame is kept, so the window does not jump to the pointer
        // on the first move.
        dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
    }
}

void CLyricsWindow::mouseMoveEvent(QMouseEvent* event)
{
    // No release handler exists; a drag ends at the first move that arrives without the left
    // button held.
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
    else
        dragging_ = false;
}

} // namespace lumo
