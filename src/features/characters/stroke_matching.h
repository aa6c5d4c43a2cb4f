#pragma once
// Whether a stroke the pupil drew is the stroke expected: it must start
// where the stroke starts, end where it ends and keep near its way between,
// within a tolerance a child's hand can meet (about a fifth of the square).
// A stroke drawn backwards fails at both ends; a stroke in the wrong place
// or another stroke of the character fails on its way.

#include <QPointF>
#include <vector>

namespace lumo {

struct StrokeCheck {
    bool right = false;
    bool tooShort = false; // a tap, not a stroke: not counted
    double startError = 0; // in parts of the square's side
    double endError = 0;
    double wayError = 0;   // mean distance of the two ways, evenly sampled
};

// `track`: the pointer's positions in a square of `size` pixels (y down);
// `median`: the stroke's median in the 1024 box of the stroke data.
StrokeCheck CheckStroke(const std::vector<QPointF>& track, const std::vector<QPointF>& median, double size);

// `count` points evenly spaced along a polyline (its ends included).
std::vector<QPointF> Resampled(const std::vector<QPointF>& line, int count);

inline constexpr double kStrokeEndTolerance = 0.2;
inline constexpr double kStrokeWayTolerance = 0.13;
inline constexpr double kShortestStroke = 0.02;

} // namespace lumo
