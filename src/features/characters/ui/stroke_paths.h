#pragma once
// Stroke outlines (SVG path data of the stroke store) as painter paths.

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <vector>

namespace lumo {

struct CharacterStrokes;

// One outline ("M x y Q … Z" in the 1024 box) in a square of `size` pixels.
QPainterPath StrokePath(const QString& svg, double size);
std::vector<QPainterPath> StrokePaths(const CharacterStrokes& strokes, double size);
// The part of stroke `index` written up to `fraction` (0 to 1) of its median.
QPainterPath PartialStroke(const CharacterStrokes& strokes, int index, double fraction, double size);
// Draws the grid of a writing square (a 田 grid in light red).
void DrawTianGrid(QPainter& painter, double size);

} // namespace lumo
