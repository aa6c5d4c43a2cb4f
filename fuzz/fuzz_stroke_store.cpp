// One row of the stroke store (SWF.data) as a damaged store may hold it:
// the JSON read into outlines and medians, the outlines drawn as painter
// paths (whole, and written up to part of their median, as the stroke
// window colours them), and each median checked as a drawn stroke, as the
// writing pad checks the pupil's. A row that reads has as many outlines as
// medians, each median of two points or more.
#include "features/characters/stroke_data.h"
#include "features/characters/stroke_matching.h"
#include "features/characters/ui/stroke_paths.h"
#include "features/characters/writing_practice.h"
#include "fuzz_files.h"

#include <cstdlib>

using lumo::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto strokes = lumo::ReadCharacterStrokes(lumo::fuzz::bytesOf(data, size), QStringLiteral("永"));
    if (!strokes)
        return 0;
    check(strokes->count() > 0 && strokes->outlines.size() == strokes->count());
    for (const auto& median : strokes->medians)
        check(median.size() >= 2);

    constexpr double kSize = 200;
    check(lumo::StrokePaths(*strokes, kSize).size() == std::size_t(strokes->count()));
    for (int i = 0; i < strokes->count() && i < 8; ++i)
        (void)lumo::PartialStroke(*strokes, i, 0.5, kSize);

    lumo::WritingPractice practice;
    practice.start(*strokes);
    for (int i = 0; i < strokes->count() && !practice.finished(); ++i) {
        std::vector<QPointF> track;
        for (const QPointF& p : lumo::Resampled(strokes->medians[std::size_t(i)], 16))
            track.push_back(lumo::StrokeBoxToSquare(p, kSize));
        (void)practice.message(practice.addTrack(track, kSize));
    }
    return 0;
}
