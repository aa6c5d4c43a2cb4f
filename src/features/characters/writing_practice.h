#pragma once
// Writing a character on the pad: each stroke the pupil draws is checked
// against the next stroke of the character; a right stroke is kept (the pad
// draws it neatly), a wrong one is not, and after three misses of the same
// stroke the pad shows it as a hint; after any miss it marks where the
// stroke starts. From memory, the character's strokes are not shown faint
// before they are written. At the end the pad says how many strokes were
// right at the first try.

#include "core/study_result.h"
#include "features/characters/stroke_data.h"

#include <QPointF>
#include <QString>
#include <optional>

namespace lumo {

class WritingPractice {
public:
    enum class Outcome { Ignored, Right, Wrong, Hint, Finished };
    static constexpr int kMissesBeforeHint = 3;

    void start(CharacterStrokes strokes);
    // Writing from memory: the strokes not yet written are not shown.
    void setFromMemory(bool fromMemory) { fromMemory_ = fromMemory; }
    bool fromMemory() const { return fromMemory_; }
    // Whether the stroke `i` is drawn faint before it is written.
    bool showsOutline(int i) const { return !fromMemory_ && i >= next_; }
    bool active() const { return strokes_.has_value(); }
    const CharacterStrokes* strokes() const { return strokes_ ? &*strokes_ : nullptr; }

    // A stroke drawn in a square of `size` pixels.
    Outcome addTrack(const std::vector<QPointF>& track, double size);

    int nextStroke() const { return next_; }       // 0-based; the count when finished
    int missesOfThisStroke() const { return misses_; }
    bool hintShown() const { return misses_ >= kMissesBeforeHint; }
    // After a miss: where the next stroke starts, in a square of `size`
    // pixels (y down); none before a miss or once the character is written.
    std::optional<QPointF> startPoint(double size) const;
    int rightAtFirstTry() const { return firstTry_; }
    bool finished() const { return strokes_ && next_ >= strokes_->count(); }
    // Wrong strokes drawn for the whole character so far.
    int misses() const { return allMisses_; }
    // The study record's result of the character written to its end: the
    // character of the pad ("写字板") and the wrong strokes drawn on the way.
    std::optional<StudyResult> writtenResult() const;

    // What the pad says after an outcome.
    QString message(Outcome outcome) const;

private:
    std::optional<CharacterStrokes> strokes_;
    int next_ = 0;
    int misses_ = 0;
    int firstTry_ = 0;
    bool fromMemory_ = false;
    int allMisses_ = 0;
};

inline const QString kWritingPadStudySource = QStringLiteral("写字板");

inline const QString kPadRightText = QStringLiteral("第%1笔写对了！");
inline const QString kPadWrongText = QStringLiteral("第%1笔不对，从绿点开始再写一次。");
inline const QString kPadHintText = QStringLiteral("看橙色的笔画，照着写第%1笔。");
inline const QString kPadDoneText = QStringLiteral("写完了！%1笔中有%2笔一次就写对了。");
inline const QString kPadStartText = QStringLiteral("请写“%1”的第1笔。");
inline const QString kPadFromMemoryStartText = QStringLiteral("默写“%1”：请写第1笔。");
inline const QString kPadNoCharacterText = QStringLiteral("先在汉字卡片中选一个汉字。");

} // namespace lumo
