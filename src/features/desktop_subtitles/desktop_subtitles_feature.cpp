/*
 * Connects the desktop subtitles to the ribbon and to sentence playback. Commands and the offered
 * sentence service both end in the one DesktopSubtitles object, which holds the settings and draws
 * on the window made before it. Check marks are read from that object at each query, so no second
 * copy of the state has to be kept in step.
 */
#include "desktop_subtitles_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"

#include <QColorDialog>

namespace lumo {

namespace {
// Red is the lowest byte: 0x1299FF opens the dialog at red 255, green 153, blue 18, and is put
// together again the same way. A cancelled dialog gives -1, which no colour can equal.
int chooseWithDialog(int current)
{
    const QColor start(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, nullptr, QStringLiteral("字幕颜色"));
    if (!chosen.isValid())
        return -1;
    return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
}
} // namespace

DesktopSubtitlesFeature::DesktopSubtitlesFeature(FeatureContext& context)
    : context_(context), window_(std::make_unique<CLyricsWindow>()),
      subtitles_(std::make_unique<DesktopSubtitles>(context.clock, context.combos, *window_)),
      chooseColour_(chooseWithDialog)
{
}

void DesktopSubtitlesFeature::registerCommands(CommandRouter& router)
{
    DesktopSubtitles& s = *subtitles_;
    router.add(command::DesktopSubtitles, [&s] { s.toggleShown(); }, [&s] { return CommandState{true, s.shown()}; });
    const std::pair<int, QString> modes[] = {{command::SubtitlesBoth, kSubtitlesBoth},
                                             {command::SubtitlesEnglish, kSubtitlesEnglish},
                                             {command::SubtitlesChinese, kSubtitlesChinese}};
    // The mode is captured by value because the array ends with this method while the handlers
    // live on.
    for (const auto& [id, mode] : modes)
        router.add(id, [&s, mode] { s.setMode(mode); }, [&s, mode] { return CommandState{true, s.mode() == mode}; });
    router.add(command::SubtitleFontSize, [&s] { s.readFontSize(); });
    router.add(command::SubtitleColour, [this, &s] {
        const int chosen = chooseColour_ ? chooseColour_(s.colour()) : -1;
        if (chosen >= 0)
            s.setColour(chosen);
    }, [&s] { return CommandState{s.shown(), false}; });
    router.add(command::SubtitleDefaults, [&s] { s.restoreDefaults(); });
}

void DesktopSubtitlesFeature::offerServices(ServiceRegistry& services)
{
    services.offer<SentenceDisplay>(this);
}

void DesktopSubtitlesFeature::showSentence(const QString& english, const QString& chinese)
{
    subtitles_->showSentence(english, chinese);
}

void DesktopSubtitlesFeature::initialise()
{
    subtitles_->applyStartSettings();
}

// The window was made without a parent, so it would not disappear along with the main window.
void DesktopSubtitlesFeature::shutDown()
{
    window_->hide();
}

} // namespace lumo
