#pragma once
// The colouring run of the stroke window: one stroke per tick of timer 510,
// each coloured in eleven parts 50 ms apart by timer 520 ("037" is part 7
// of stroke 3, "0310" its last), at most 26 strokes ("00" to "25"); then the
// window hides. The parts are coloured on a `StrokeCanvas`, our own widget
// that draws the character from its stroke data.

#include "core/timer_host.h"

#include <QString>

namespace lumo {

class StrokeCanvas {
public:
    virtual ~StrokeCanvas() = default;
    // Colours part `partName` of the character (two-digit stroke number and
    // the step, 0 to 10) and the gap after it in the run's colour.
    virtual void colourPart(const QString& partName, int red, int green, int blue, int alpha) = 0;
    virtual void colourGap(const QString& partName, int red, int green, int blue, int alpha) = 0;
    virtual void hideWindow() = 0;
    // The keyboard goes back to the pane of the current mode.
    virtual void returnFocus() = 0;
};

// "037" → stroke 3, step 7; "0310" → stroke 3, step 10; false for anything else.
bool ParseMoviePart(const QString& partName, int* stroke, int* step);

class StrokeRun final : public TimerClient {
public:
    static constexpr int kStrokeTimer = 510;
    static constexpr int kPartTimer = 520;
    static constexpr int kStrokeMs = 700; // eleven parts of 50 ms, then a breath
    static constexpr int kPartMs = 50;
    static constexpr int kLastStrokeIndex = 25;
    static constexpr int kRed = 0, kGreen = 139, kBlue = 139, kAlpha = 255;

    StrokeRun(TimerClock& clock, StrokeCanvas& canvas);

    // A run from stroke 0 to `lastStroke` (0-based); the window is already shown.
    void start(int lastStroke);
    void stop();
    bool running() const { return running_; }

    void onTimer(int id) override;

private:
    TimerHost timers_;
    StrokeCanvas& canvas_;
    bool running_ = false;
    int strokeIndex_ = 0;
    int lastStroke_ = 0;
    int strokeStep_ = 0;
    QString strokeName_;
};

} // namespace lumo
