#pragma once
// "播放" and its settings in "句法学习": the sentence playback controller
// over the lesson pane's text, the voice and the sentence player.

#include "core/sentence_playback_control.h"
#include "features/sentence_playback/sentence_playback.h"
#include "shell/feature.h"

#include <memory>

namespace lumo {

class SentencePlaybackFeature final : public Feature, public SentencePlaybackControl {
public:
    explicit SentencePlaybackFeature(FeatureContext& context);

    // Null until the voice feature offered the engines.
    SentencePlayback* playback() const { return playback_.get(); }

    // Feature
    void registerCommands(CommandRouter& router) override;
    void registerPageWords(PageCommandDispatcher& dispatcher) override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void shutDown() override;

    // SentencePlaybackControl
    void stopSentencePlayback() override;

private:
    FeatureContext& context_;
    std::unique_ptr<SentencePlayback> playback_;
};

} // namespace lumo
