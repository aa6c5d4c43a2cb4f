#pragma once
// "桌面字幕" in "句法学习": the desktop subtitle window and its commands; it
// offers sentence playback the sentence to show.

#include "core/sentence_display.h"
#include "features/desktop_subtitles/desktop_subtitles.h"
#include "features/desktop_subtitles/ui/lyrics_window.h"
#include "shell/feature.h"

#include <memory>

namespace lumo {

class DesktopSubtitlesFeature final : public Feature, public SentenceDisplay {
public:
    explicit DesktopSubtitlesFeature(FeatureContext& context);

    DesktopSubtitles& subtitles() { return *subtitles_; }
    CLyricsWindow* window() const { return window_.get(); }
    // Replaces the colour dialog (tests): returns the chosen 0x00BBGGRR, or -1.
    void setColourChooser(std::function<int(int)> chooser) { chooseColour_ = std::move(chooser); }

    // Feature
    void registerCommands(CommandRouter& router) override;
    void offerServices(ServiceRegistry& services) override;

    // SentenceDisplay: shown if the subtitles are.
    void showSentence(const QString& english, const QString& chinese) override;
    void initialise() override;
    void shutDown() override;

private:
    FeatureContext& context_;
    std::unique_ptr<CLyricsWindow> window_;
    std::unique_ptr<DesktopSubtitles> subtitles_; // goes before the window it draws on
    std::function<int(int)> chooseColour_;
};

} // namespace lumo
