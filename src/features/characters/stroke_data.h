#pragma once
// A character's strokes as the stroke store keeps them: SVG outlines and
// medians in a 1024 box with y up and the baseline at 900 (the stroke data
// of hanzi-writer-data). Pads and windows map them into their own squares.

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lumo {

struct CharacterStrokes {
    QString character;
    QStringList outlines;
    std::vector<std::vector<QPointF>> medians;
    int count() const { return int(medians.size()); }
};

// The strokes of `character` in the stroke store; nullopt when the store or
// the character is missing or the row does not read.
std::optional<CharacterStrokes> LoadCharacterStrokes(const QString& storePath, const QString& character);
// The strokes of one row's JSON ({"strokes": [outline, …], "medians":
// [[[x, y], …], …]}); nullopt when it does not read: no stroke, a median of
// fewer than two points, or not as many outlines as medians.
std::optional<CharacterStrokes> ReadCharacterStrokes(const QByteArray& json, const QString& character);

// A point of the 1024 box in a square of `size` pixels with y down.
inline QPointF StrokeBoxToSquare(const QPointF& p, double size)
{
    return {p.x() * size / 1024.0, (900.0 - p.y()) * size / 1024.0};
}

} // namespace lumo
