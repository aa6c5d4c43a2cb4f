#pragma once
// The stroke window: the character drawn from its stroke data in light
// grey; the colouring run fills each stroke along its median in the run's
// colour, part by part.

#include "features/characters/stroke_data.h"
#include "features/characters/stroke_run.h"

#include <QWidget>
#include <functional>
#include <map>

namespace lumo {

class StrokeWindow final : public QWidget, public StrokeCanvas {
public:
    explicit StrokeWindow(std::function<void()> returnFocus, QWidget* parent = nullptr);

    // Shows the character at a side of `size` pixels with no stroke coloured.
    void showCharacter(const CharacterStrokes& strokes, int size);

    // StrokeCanvas
    void colourPart(const QString& partName, int red, int green, int blue, int alpha) override;
    void colourGap(const QString& partName, int red, int green, int blue, int alpha) override;
    void hideWindow() override;
    void returnFocus() override;

    // How far each stroke is coloured (0 to 1), for tests.
    double colouredPart(int stroke) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> returnFocus_;
    CharacterStrokes strokes_;
    std::map<int, double> coloured_;
    QColor colour_{0, 139, 139};
};

} // namespace lumo
