/*
 * Connects the play commands and a page word to one playback controller, and lets other features
 * stop it through a service. The controller is built in useServices, once the voice engine, the
 * speaker and the media players have been found. The handlers therefore look at playback_ when
 * they run instead of capturing it, and can be registered before it exists. Whether playback is
 * running is read from the shared context_.state.
 */
#include "sentence_playback_feature.h"

#include "core/command_router.h"
#include "core/lesson_text_view.h"
#include "core/sentence_display.h"
#include "core/speaking_practice.h"
#include "engines/player/media_players.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/sr_engine.h"
#include "shell/page_command_dispatcher.h"

namespace lumo {

SentencePlaybackFeature::SentencePlaybackFeature(FeatureContext& context) : context_(context) {}

void SentencePlaybackFeature::registerCommands(CommandRouter& router)
{
    router.add(command::PlaySentences, [this] {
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
        // Needs no controller, since it only changes shared state. Turning it on clears
        // appendText, so this command does not leave both on; turning it off does not bring
        // appendText back.
        context_.state.autoPlay = !context_.state.autoPlay;
        if (context_.state.autoPlay)
            context_.state.appendText = false;
    }, [this] { return CommandState{true, context_.state.autoPlay}; });
}

void SentencePlaybackFeature::registerPageWords(PageCommandDispatcher& dispatcher)
{
    // The lesson pane asks for this after loading a lesson while playing.
    dispatcher.handle(PageWord::BeginPlay, [this](const QString&) {
        if (playback_ && context_.state.playing)
            playback_->beginPlay();
    });
}

void SentencePlaybackFeature::offerServices(ServiceRegistry& services)
{
    services.offer<SentencePlaybackControl>(this);
}

void SentencePlaybackFeature::useServices(const ServiceRegistry& services)
{
    CSREngine* engine = services.find<CSREngine>();
    SentenceSpeaker* speaker = services.find<SentenceSpeaker>();
    MediaPlayers* players = services.find<MediaPlayers>();
    // The controller needs all three; with one absent playback_ stays null, and the handlers that
    // test it do nothing.
    if (!engine || !speaker || !players)
        return;
    playback_ = std::make_unique<SentencePlayback>(context_.clock, context_.state, context_.notices, context_.combos,
                                                   *engine, *speaker, players->sentence());
    playback_->setView(services.find<LessonTextView>());
    playback_->setDesktopSentence(showingOn(services.find<SentenceDisplay>()));
    // Optional: without a practice service no callback is set. The callback keeps the raw pointer,
    // so the practice object must live as long as the callback can be called.
    if (SpeakingPractice* practice = services.find<SpeakingPractice>())
        playback_->setStopPractice([practice] { practice->stopPractice(); });
}

void SentencePlaybackFeature::stopSentencePlayback()
{
    if (playback_ && context_.state.playing)
        playback_->stopPlayback();
}

void SentencePlaybackFeature::shutDown()
{
    if (playback_ && context_.state.playing)
        playback_->stopPlayback();
}

} // namespace lumo
