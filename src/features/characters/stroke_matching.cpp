/*
 * Judges a drawn stroke against the character's median: both are brought to the same number of
 * evenly spaced points in the pad's pixels and compared pair by pair.
 */
#include "features/characters/stroke_matching.h"

#include "features/characters/stroke_data.h"

#include <cmath>

namespace lumo {

namespace {

double length(const std::vector<QPointF>& line)
{
    double total = 0;
    for (std::size_t i = 1; i < line.size(); ++i)
        total += std::hypot(line[i].x() - line[i - 1].x(), line[i].y() - line[i - 1].y());
    return total;
}

double distance(const QPointF& a, const QPointF& b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// Walks along the line and sets a point at each multiple of step. For (0,0), (4,0), (10,0) and
// count 3 the step is 5: the first segment ends at 4, and the second gives t = 1/6 and the point
// (5,0).
std::vector<QPointF> Resampled(const std::vector<QPointF>& line, int count)
{
    std::vector<QPointF> out;
    if (line.empty() || count < 2)
        return out;
    const double total = length(line);
    if (total <= 0)
        return std::vector<QPointF>(count, line.front());
    const double step = total / (count - 1);
    out.push_back(line.front());
    double walked = 0, next = step;
    for (std::size_t i = 1; i < line.size() && int(out.size()) < count - 1; ++i) {
        const double segment = distance(line[i - 1], line[i]);
        while (segment > 0 && walked + segment >= next && int(out.size()) < count - 1) {
            const double t = (next - walked) / segment;
            out.push_back(line[i - 1] + (line[i] - line[i - 1]) * t);
            next += step;
        }
        walked += segment;
    }
    // The end is added here rather than reached by walking, so rounding cannot lose it and the
    // count is exact.
    while (int(out.size()) < count)
        out.push_back(line.back());
    return out;
}

StrokeCheck CheckStroke(const std::vector<QPointF>& track, const std::vector<QPointF>& median, double size)
{
    StrokeCheck check;
    if (size <= 0 || median.size() < 2)
        return check;
    if (track.size() < 2 || length(track) < kShortestStroke * size) {
        check.tooShort = true;
        return check;
    }
    std::vector<QPointF> expected;
    for (const QPointF& p : median)
        expected.push_back(StrokeBoxToSquare(p, size));
    constexpr int kSamples = 24;
    const std::vector<QPointF> a = Resampled(track, kSamples), b = Resampled(expected, kSamples);
    check.startError = distance(a.front(), b.front()) / size;
    check.endError = distance(a.back(), b.back()) / size;
    double way = 0;
    for (int i = 0; i < kSamples; ++i)
        way += distance(a[i], b[i]);
    // Sample i is compared with sample i, so the direction of drawing matters. Dividing by size
    // makes the errors fractions of the square, and the same tolerances fit any pad size.
    check.wayError = way / kSamples / size;
    check.right = check.startError <= kStrokeEndTolerance && check.endError <= kStrokeEndTolerance
        && check.wayError <= kStrokeWayTolerance;
    return check;
}

} // namespace lumo
