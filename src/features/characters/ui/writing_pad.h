#pragma once
// The handwriting pad (笔画手写板): the character faint in a 田 grid; the
// pupil writes it stroke by stroke with the mouse. The pointer's track is
// drawn as dots while the button is down; a right stroke is then drawn
// neatly in black, a wrong one stays in light red until the next stroke
// with a green dot where the stroke starts, and a hint shows the expected
// stroke in orange. "默写" hides the faint character: written from memory.

#include "features/characters/ink_recorder.h"
#include "features/characters/writing_practice.h"

#include <QCheckBox>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <memory>

namespace lumo {

class WritingPad final : public QWidget {
public:
    WritingPad(TimerClock& clock, QWidget* parent = nullptr);

    void startCharacter(const CharacterStrokes& strokes);
    void showWithoutCharacter();
    // Called with the result of each character written to its end.
    void setOnWritten(std::function<void(const StudyResult&)> onWritten) { onWritten_ = std::move(onWritten); }

    const WritingPractice& practice() const { return practice_; }
    QString message() const { return message_->text(); }
    QCheckBox* fromMemoryBox() const { return fromMemory_; }
    // The square the character is written in, in the pad's coordinates.
    QRectF writingSquare() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void strokeEnded(const std::vector<QPointF>& track);

    WritingPractice practice_;
    std::unique_ptr<InkRecorder> ink_;
    QLabel* message_;
    QCheckBox* fromMemory_;
    QPointF pointer_;
    std::vector<QPointF> dots_;       // the stroke being written, in pad coordinates
    std::vector<QPointF> wrongTrack_; // the last wrong stroke
    bool showHint_ = false;
    std::function<void(const StudyResult&)> onWritten_;
};

} // namespace lumo
