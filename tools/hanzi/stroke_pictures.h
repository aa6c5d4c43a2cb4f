#pragma once
// Pictures drawn from the stroke data: the stroke-order pictures (the
// character up to stroke k, stroke k in red) and the stroke animation, an
// animated GIF in which each stroke is written along its median.

#include "hanzi/hanzi_sources.h"

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <vector>

namespace lumo {

// One stroke outline ("M 191 698 Q 190 699 189 700 … Z", a 1024 box with y
// up, baseline at 900) as a path in a `size` square with y down. Commands M,
// L, Q, C and Z; an empty path for anything else.
QPainterPath StrokeOutline(const QString& svg, double size);

// Strokes of a character (outlines as StrokeOutline reads them) drawn at the
// size a character has in a picture of `look`, centred: the picture of a
// component that is no character.
struct PictureLook;
QPainterPath PlacedStrokes(const PictureLook& look, const std::vector<QString>& outlines);

// Every stroke's outline in a `size` square.
std::vector<QPainterPath> StrokeOutlines(const StrokeData& data, double size);

// The character with strokes before `step` (1-based) in black, stroke
// `step` in red and the rest in light grey, on white with a 田 grid.
QImage DrawStrokeStep(const std::vector<QPainterPath>& strokes, int step, int size);

// The animation's frames as drawn: every stroke in light grey, then each
// written in red along its median and turning black.
std::vector<QImage> StrokeAnimationFrames(const StrokeData& data, int size);
// The colour of the animation's palette a drawn colour is shown in.
QRgb AnimationColour(QRgb drawn);

// The animation: those frames, then a pause; it loops. GIF89a bytes, empty
// when it cannot be encoded.
QByteArray StrokeAnimationGif(const StrokeData& data, int size);

// The stroke data as our own stroke widget reads it (JSON: strokes, medians).
QByteArray StrokeDataJson(const StrokeData& data);

} // namespace lumo
