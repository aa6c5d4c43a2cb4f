#pragma once
// The desktop subtitles: the sentence being played, large on the desktop in
// a window of its own. The settings (shown, language mode, font size,
// colour) start at their defaults on every start; timer 13 clears a
// sentence ten seconds after it was shown.

#include "core/ribbon_combos.h"
#include "core/timer_host.h"

#include <QString>

namespace lumo {

// The window as the rules drive it.
class SubtitleSurface {
public:
    virtual ~SubtitleSurface() = default;
    virtual void setShown(bool shown) = 0;
    // The text (empty: nothing drawn) and the share of it, 0 to 100, drawn
    // again in the highlight layer.
    virtual void updateText(const QString& text, int percent) = 0;
    // Em size in pixels; the next text shows it.
    virtual void setTextFont(int pixels) = 0;
    // 0x00BBGGRR, for the text and the highlight; redraws.
    virtual void setTextColour(int colour) = 0;
};

inline const QString kSubtitlesBoth = QStringLiteral("EngChn");
inline const QString kSubtitlesEnglish = QStringLiteral("Eng");
inline const QString kSubtitlesChinese = QStringLiteral("Chn");

// What sentence playback shows: both lines, or one followed by two line breaks.
QString composeDesktopSentence(const QString& mode, const QString& english, const QString& chinese);
// What the text view shows while it follows a medium.
QString composeDesktopLine(const QString& mode, const QString& english, const QString& chinese);

class DesktopSubtitles final : public TimerClient {
public:
    static constexpr int kClearTimer = 13;
    static constexpr int kShowMs = 10000;
    static constexpr int kDefaultFontSize = 50;
    static constexpr int kDefaultColour = 0x1299FF; // red 255, green 153, blue 18

    DesktopSubtitles(TimerClock& clock, RibbonCombos& combos, SubtitleSurface& surface);

    // Start-up: the defaults on the window, hidden and empty.
    void applyStartSettings();
    void toggleShown();
    void setMode(const QString& mode) { mode_ = mode; }
    // 32836: the leading digits of the font size box (none: 0).
    void readFontSize();
    void setColour(int colour);
    void restoreDefaults();
    // While shown: the sentence for ten seconds.
    void showSentence(const QString& english, const QString& chinese);
    void showLine(const QString& english, const QString& chinese);

    bool shown() const { return shown_; }
    const QString& mode() const { return mode_; }
    int fontSize() const { return fontSize_; }
    int colour() const { return colour_; }

    void onTimer(int id) override;

private:
    TimerHost timers_;
    RibbonCombos& combos_;
    SubtitleSurface& surface_;
    bool shown_ = false;
    QString mode_ = kSubtitlesBoth;
    int fontSize_ = kDefaultFontSize;
    int colour_ = kDefaultColour;
};

} // namespace lumo
