/*
 * Connects sentence playback to its commands, to the "BeginPlay" page word and to the services of
 * other features. The controller is made in useServices, and only when the voice engine, the
 * sentence speaker and the sentence player are all there, so the handlers look at playback_ each
 * time they run.
 */
#include "sentence_playback_feature.h"

#include "core/command_router.h"
#include "shell/page_command_dispatcher.h"

namespace lumo {

SentencePlaybackFeature::SentencePlaybackFeature(FeatureContext& context) : context_(context) {}

void SentencePlaybackFeature::registerCommands(CommandRouter& router)
{
    router.add(command::PlaySentences, [this] {
        // The second function reports the command as enabled once the controller exists, and as
        // checked while playing.
        if (playback_)
            playback_->togglePlay();
    }, [this] { return CommandState{playback_ != nullptr, context_.state.playing}; });
    router.add(command::PauseModeCombo, [this] {
        if (playback_)
            playback_->readPauseMode();
    });
    router.add(command::RepeatCountCombo, [this] {
        if (playback_)
            playback_->readRepeatCount();
    });
    router.add(command::PlayChinese, [this] {
        if (playback_)
            playback_->togglePlayChinese();
    }, [this] { return CommandState{playback_ != nullptr, playback_ && playback_->playChinese()}; });
    router.add(command::AutoPlay, [this] {
        context_.state.autoPlay = !context_.state.autoPlay;
        // Appending would leave the old lesson on top, and beginPlay starts at the first sentence
        // of the text, so auto-play would read the old lesson again. Switching auto-play off does
        // not bring appending back.
        if (context_.state.autoPlay)
            context_.state.appendText = false;
    }, [this] { return CommandState{true, context_.state.autoPlay}; });
}

void SentencePlaybackFeature::registerPageWords(PageCommandDispatcher& dispatcher)
{
    // The lesson pane asks for this after loading a lesson while playing.
    dispatcher.handle(PageWord::BeginPlay, [this](const QString&) {
        // Playback may have been stopped between the command being issued and handled, so the flag
        // is checked again.
        if (playback_ && context_.state.playing)
            playback_->beginPlay();
    });
}

void SentencePlaybackFeature::offerServices(FeatureServices& services)
{
    // The function looks up playback_ when it is called, so it can be offered before the
    // controller exists.
    services.stopSentencePlayback = [this] {
        if (playback_ && context_.state.playing)
            playback_->stopPlayback();
    };
}

void SentencePlaybackFeature::useServices(const FeatureServices& services)
{
    if (!services.voiceEngine || !services.sentenceSpeaker || !services.sentencePlayer)
        return;
    // The controller keeps references to the three engines, so they must live longer than it does.
    playback_ = std::make_unique<SentencePlayback>(context_.clock, context_.state, context_.notices, context_.combos,
                                                   *services.voiceEngine, *services.sentenceSpeaker,
                                                   *services.sentencePlayer);
    playback_->setView(services.lessonView);
    playback_->setDesktopSentence(services.showDesktopSentence);
    playback_->setStopPractice(services.stopPractice);
}

void SentencePlaybackFeature::shutDown()
{
    if (playback_ && context_.state.playing)
        playback_->stopPlayback();
}

} // namespace lumo
