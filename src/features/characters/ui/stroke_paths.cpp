/*
 * Turns stroke data into painter paths scaled to a square of the given side. Outlines are parsed
 * from their text, and a partly written stroke is made by drawing a wide pen along the median and
 * cutting it to the outline. Both go through StrokeBoxToSquare, so full and partial strokes fall
 * on the same place.
 */
#include "features/characters/ui/stroke_paths.h"

#include "features/characters/stroke_data.h"

#include <QPainter>
#include <QStringList>

#include <cmath>

namespace lumo {

QPainterPath StrokePath(const QString& svg, double size)
{
    QPainterPath path;
    const QStringList t = svg.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto at = [&](int i) { return StrokeBoxToSquare(QPointF(t.value(i).toDouble(), t.value(i + 1).toDouble()), size); };
    for (int i = 0; i < t.size();) {
        const QString c = t[i];
        if (c == QLatin1String("M")) {
            path.moveTo(at(i + 1));
            i += 3;
        } else if (c == QLatin1String("L")) {
            path.lineTo(at(i + 1));
            i += 3;
        } else if (c == QLatin1String("Q")) {
            path.quadTo(at(i + 1), at(i + 3));
            i += 5;
        } else if (c == QLatin1String("C")) {
            path.cubicTo(at(i + 1), at(i + 3), at(i + 5));
            i += 7;
        } else if (c == QLatin1String("Z")) {
            path.closeSubpath();
            ++i;
        } else {
            // A token that isn't one of the five letters gives up the whole outline, lower-case
            // commands included.
            return {};
        }
    }
    return path;
}

std::vector<QPainterPath> StrokePaths(const CharacterStrokes& strokes, double size)
{
    std::vector<QPainterPath> out;
    for (const QString& s : strokes.outlines)
        out.push_back(StrokePath(s, size));
    return out;
}

// With median segments of 100 and 300 and a fraction of 0.5, 200 of 400 are to be drawn: the first
// segment whole, then 100 / 300 of the second. The median must have at least one point.
QPainterPath PartialStroke(const CharacterStrokes& strokes, int index, double fraction, double size)
{
    if (index < 0 || index >= strokes.count())
        return {};
    const auto& median = strokes.medians[index];
    double total = 0;
    for (std::size_t k = 1; k < median.size(); ++k)
        total += std::hypot(median[k].x() - median[k - 1].x(), median[k].y() - median[k - 1].y());
    QPainterPath pen;
    pen.moveTo(StrokeBoxToSquare(median[0], size));
    double left = total * std::clamp(fraction, 0.0, 1.0);
    for (std::size_t k = 1; k < median.size() && left > 0; ++k) {
        const double len = std::hypot(median[k].x() - median[k - 1].x(), median[k].y() - median[k - 1].y());
        // left is above 0 here, so a segment of length 0 takes 1.0 and nothing is divided by zero.
        const double t = len > left ? left / len : 1.0;
        pen.lineTo(StrokeBoxToSquare(median[k - 1] + (median[k] - median[k - 1]) * t, size));
        left -= len;
    }
    QPainterPathStroker stroker;
    stroker.setWidth(size * 150.0 / 1024.0);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(pen).intersected(StrokePath(strokes.outlines[index], size));
}

void DrawTianGrid(QPainter& p, double size)
{
    const QColor grid(230, 150, 150);
    p.setPen(QPen(grid, 2));
    p.setBrush(Qt::NoBrush);
    // Set in by 1 so that the pen, 2 wide, stays inside the square.
    p.drawRect(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(grid, 1, Qt::DashLine));
    p.drawLine(QPointF(size / 2, 0), QPointF(size / 2, size));
    p.drawLine(QPointF(0, size / 2), QPointF(size, size / 2));
}

} // namespace lumo
