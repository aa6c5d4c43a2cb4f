/*
 * Paints a character in grey with the coloured share of its strokes on top. The run's calls only
 * record a fraction per stroke in coloured_ and ask for a repaint; paintEvent builds the picture
 * anew from that map and the stored stroke data. showCharacter must come before a run, since it
 * sets the strokes and empties the map.
 */
#include "features/characters/ui/stroke_window.h"

#include "features/characters/ui/stroke_paths.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace lumo {

StrokeWindow::StrokeWindow(std::function<void()> returnFocus, QWidget* parent)
    : QWidget(parent, Qt::Tool), returnFocus_(std::move(returnFocus))
{
    setObjectName(QStringLiteral("CShowHanZiStrokeDlg"));
    setWindowTitle(QStringLiteral("笔顺"));
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void StrokeWindow::showCharacter(const CharacterStrokes& strokes, int size)
{
    strokes_ = strokes;
    coloured_.clear();
    resize(size, size);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(size / 2, size / 2));
    show();
    raise();
    // show() doesn't repaint a window that is already visible, so a new character needs this.
    update();
}

void StrokeWindow::colourPart(const QString& partName, int red, int green, int blue, int alpha)
{
    int stroke = 0, step = 0;
    if (!ParseMoviePart(partName, &stroke, &step))
        return;
    colour_ = QColor(red, green, blue, alpha);
    // Step 0 gives 1/11 and step 10 gives 1; the maximum keeps a repeated earlier part from
    // shrinking the colour.
    coloured_[stroke] = std::max(coloured_[stroke], (step + 1) / 11.0);
    update();
}

void StrokeWindow::colourGap(const QString&, int, int, int, int)
{
    // Our strokes have no gaps between their parts: the part already fills them.
}

void StrokeWindow::hideWindow()
{
    hide();
}

void StrokeWindow::returnFocus()
{
    if (returnFocus_)
        returnFocus_();
}

double StrokeWindow::colouredPart(int stroke) const
{
    const auto it = coloured_.find(stroke);
    return it == coloured_.end() ? 0.0 : it->second;
}

void StrokeWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const double size = std::min(width(), height());
    DrawTianGrid(p, size);
    p.setPen(Qt::NoPen);
    const std::vector<QPainterPath> paths = StrokePaths(strokes_, size);
    p.setBrush(QColor(221, 221, 221));
    for (const QPainterPath& path : paths)
        p.drawPath(path);
    p.setBrush(colour_);
    // A finished stroke uses its full outline, because the pen's band along the median may not
    // reach the edges of a wide stroke. An index without a stroke gives an empty path.
    for (const auto& [stroke, fraction] : coloured_)
        p.drawPath(fraction >= 1.0 && stroke < int(paths.size()) ? paths[stroke]
                                                                   : PartialStroke(strokes_, stroke, fraction, size));
}

} // namespace lumo
