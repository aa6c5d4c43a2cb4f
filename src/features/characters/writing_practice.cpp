/*
 * Judges the strokes of one character in order and counts the misses. addTrack moves next_ forward
 * only on a right stroke, and hints, start point, messages and the final result are all read from
 * the counters it leaves. start must come first; until then tracks are ignored.
 */
#include "features/characters/writing_practice.h"

#include "features/characters/stroke_matching.h"

namespace lumo {

void WritingPractice::start(CharacterStrokes strokes)
{
    strokes_ = std::move(strokes);
    next_ = 0;
    misses_ = 0;
    firstTry_ = 0;
    allMisses_ = 0;
}

WritingPractice::Outcome WritingPractice::addTrack(const std::vector<QPointF>& track, double size)
{
    if (!strokes_ || finished())
        return Outcome::Ignored;
    // finished() was ruled out above, so next_ is a valid index here.
    const StrokeCheck check = CheckStroke(track, strokes_->medians[next_], size);
    if (check.tooShort)
        return Outcome::Ignored;
    if (!check.right) {
        ++misses_;
        ++allMisses_;
        // The first two misses of a stroke give Wrong, the third and later ones Hint.
        return misses_ >= kMissesBeforeHint ? Outcome::Hint : Outcome::Wrong;
    }
    // Must be tested before misses_ is reset for the next stroke.
    if (misses_ == 0)
        ++firstTry_;
    ++next_;
    misses_ = 0;
    return finished() ? Outcome::Finished : Outcome::Right;
}

std::optional<QPointF> WritingPractice::startPoint(double size) const
{
    if (!strokes_ || finished() || misses_ == 0 || strokes_->medians[std::size_t(next_)].empty())
        return std::nullopt;
    return StrokeBoxToSquare(strokes_->medians[std::size_t(next_)].front(), size);
}

std::optional<StudyResult> WritingPractice::writtenResult() const
{
    if (!finished())
        return std::nullopt;
    StudyResult result;
    result.item = {StudyKind::Character, strokes_->character, kWritingPadStudySource};
    result.misses = allMisses_;
    return result;
}

QString WritingPractice::message(Outcome outcome) const
{
    switch (outcome) {
    case Outcome::Right:
        // addTrack has already moved next_ on, so it is the 1-based number of the stroke just
        // written; after a miss it has not moved, hence the + 1 below.
        return kPadRightText.arg(next_);
    case Outcome::Wrong:
        return kPadWrongText.arg(next_ + 1);
    case Outcome::Hint:
        return kPadHintText.arg(next_ + 1);
    case Outcome::Finished:
        return kPadDoneText.arg(strokes_ ? strokes_->count() : 0).arg(firstTry_);
    case Outcome::Ignored:
        break;
    }
    if (!strokes_)
        return kPadNoCharacterText;
    return (fromMemory_ ? kPadFromMemoryStartText : kPadStartText).arg(strokes_->character);
}

} // namespace lumo
