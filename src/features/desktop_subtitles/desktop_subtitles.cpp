/*
 * Keeps the settings of the desktop subtitles in its members and passes them on to a
 * SubtitleSurface, together with the text composed for the current mode. While the subtitles are
 * hidden, both show methods return at once and their text is dropped, not queued. A sentence also
 * arms a timer whose tick blanks the surface, while a followed line arms none. A change of mode
 * touches nothing on the surface and takes effect with the next text.
 */
#include "desktop_subtitles.h"

#include "core/command_ids.h"
#include "core/ui_settings.h"

namespace lumo {

// Two trailing breaks make three lines of a single text, the last two empty, so a surface that
// centres the block places the words above its middle. An unknown mode gives an empty text.
QString composeDesktopSentence(const QString& mode, const QString& english, const QString& chinese)
{
    if (mode == kSubtitlesBoth)
        return english + QLatin1Char('\n') + chinese;
    if (mode == kSubtitlesEnglish)
        return english + QStringLiteral("\n\n");
    if (mode == kSubtitlesChinese)
        return chinese + QStringLiteral("\n\n");
    return {};
}

QString composeDesktopLine(const QString& mode, const QString& english, const QString& chinese)
{
    if (mode == kSubtitlesBoth)
        return english + QLatin1Char('\n') + chinese;
    if (mode == kSubtitlesEnglish)
        return english;
    if (mode == kSubtitlesChinese)
        return chinese;
    return {};
}

DesktopSubtitles::DesktopSubtitles(TimerClock& clock, RibbonCombos& combos, SubtitleSurface& surface)
    : timers_(clock, *this), combos_(combos), surface_(surface)
{
}

void DesktopSubtitles::applyStartSettings()
{
    surface_.setTextFont(fontSize_);
    surface_.setTextColour(colour_);
    surface_.setShown(false);
    surface_.updateText(QString(), fontSize_);
}

void DesktopSubtitles::toggleShown()
{
    shown_ = !shown_;
    surface_.setShown(shown_);
}

void DesktopSubtitles::readFontSize()
{
    if (!combos_.has(command::SubtitleFontSize))
        return;
    fontSize_ = parseDecimal(combos_.text(command::SubtitleFontSize).trimmed().toLatin1());
    surface_.setTextFont(fontSize_);
}

void DesktopSubtitles::setColour(int colour)
{
    colour_ = colour;
    surface_.setTextColour(colour_);
}

// Whether the window is shown stays as it is.
void DesktopSubtitles::restoreDefaults()
{
    mode_ = kSubtitlesBoth;
    fontSize_ = kDefaultFontSize;
    surface_.setTextFont(fontSize_);
    setColour(kDefaultColour);
}

void DesktopSubtitles::showSentence(const QString& english, const QString& chinese)
{
    if (!shown_)
        return;
    surface_.updateText(composeDesktopSentence(mode_, english, chinese), fontSize_);
    timers_.arm(kClearTimer, kShowMs);
}

void DesktopSubtitles::showLine(const QString& english, const QString& chinese)
{
    if (!shown_)
        return;
    surface_.updateText(composeDesktopLine(mode_, english, chinese), 50);
}

void DesktopSubtitles::onTimer(int id)
{
    if (id != kClearTimer)
        return;
    // An armed timer goes on ticking until it is killed, so without this the surface would be
    // blanked again every ten seconds.
    timers_.kill(kClearTimer);
    surface_.updateText(QString(), fontSize_);
}

} // namespace lumo
