/*
 * Builds the players, engine, speaker, recorder and commands, and offers them to other features as
 * services. The pane's dialog is made later and may be deleted by the pane, so access goes through
 * dialog_, a guarded pointer that turns null by itself. PaneText and DictationBox refer to that
 * same pointer and therefore follow each new dialog.
 */
#include "voice_feature.h"

#include "core/command_ids.h"
#include "engines/player/vlc_player.h"

namespace lumo {

void VoiceFeature::PaneText::setPaneText(const QString& t)
{
    // The copy is kept even while a dialog exists, so paneText() can still return the last text
    // set here once the dialog is gone. Edits typed in the box are not copied back.
    text = t;
    if (dialog)
        dialog->setPaneText(t);
}

QString VoiceFeature::PaneText::paneText() const
{
    return dialog ? dialog->paneText() : text;
}

void VoiceFeature::DictationBox::setDictationText(const QString& text)
{
    // Unlike PaneText, this box keeps no text of its own: without a dialog the call has no effect
    // and dictationText() returns an empty string.
    if (dialog)
        dialog->setDictationText(text);
}

void VoiceFeature::DictationBox::setReadOnly(bool readOnly)
{
    if (dialog)
        dialog->setReadOnly(readOnly);
}

void VoiceFeature::DictationBox::setTextHidden(bool hidden)
{
    if (dialog)
        dialog->setTextHidden(hidden);
}

void VoiceFeature::DictationBox::setKeyHandler(std::function<bool(Key)> handler)
{
    // The dialog holds the handler, so each new dialog needs it set again.
    if (dialog)
        dialog->setKeyHandler(std::move(handler));
}

VoiceFeature::VoiceFeature(FeatureContext& context)
    : context_(context), players_(createVlcPlayers(context.paths))
{
    // The order matters: the speaker needs the engine and the sentence player, and the commands
    // need the engine, speaker and players.
    engine_ = std::make_unique<CSREngine>(voice_, context.combos, context.notices);
    speaker_ = std::make_unique<SentenceSpeaker>(context.paths, players_->sentence(), *engine_);
    recording_ = std::make_unique<VoiceRecording>(context.paths, recorder_, players_->sentence(), context.notices);
    commands_ = std::make_unique<VoiceCommands>(context.clock, context.state, context.notices, *engine_, *speaker_,
                                                *players_, context.combos, paneText_);
    players_->applyVolume(context.settings.volume);
}

VoiceFeature::~VoiceFeature()
{
    shutDown();
    // Timers and the voice's workers end before the players they may use.
    commands_.reset();
}

void VoiceFeature::shutDown()
{
    // Ending a running recording here finishes its file and moves it into place. With none running
    // the call returns at once, so shutDown() may run before the destructor calls it again.
    recording_->stopRecording();
    voice_.cutOff();
}

void VoiceFeature::registerCommands(CommandRouter& router)
{
    recording_->registerWith(router);
    commands_->registerWith(router);
}

int VoiceFeature::paneId() const
{
    return pane::Voice;
}

QWidget* VoiceFeature::createPaneDialog()
{
    // Created without a parent, since the pane that receives it takes ownership; this class never
    // deletes it.
    auto* dialog = new CHanZiVoiceDlg;
    dialog->applyTextFormat(context_.settings, context_.scaleY);
    dialog_ = dialog;
    return dialog;
}

void VoiceFeature::offerServices(ServiceRegistry& services)
{
    services.offer<Speaker>(this);
    services.offer<VoicePaneControls>(this);
    services.offer<VoiceStart>(this);
    services.offer<CSREngine>(engine_.get());
    services.offer<SentenceSpeaker>(speaker_.get());
    services.offer<MediaPlayers>(players_.get());
    // The wrapper is offered rather than the dialog, so the service stays valid when the dialog is
    // replaced.
    services.offer<DictationTextBox>(&dictationBox_);
}

void VoiceFeature::speakSentence(const QString& text)
{
    speaker_->speakSentence(text);
}

void VoiceFeature::addControls(QWidget* controls)
{
    // Ownership passes in either case: without a dialog the controls are deleted, and the caller
    // must not use them afterwards.
    if (dialog_)
        dialog_->addControls(controls);
    else
        delete controls;
}

bool VoiceFeature::startVoiceEngine()
{
    return startEngine();
}

void VoiceFeature::applyVolume(int volume)
{
    players_->applyVolume(volume);
}

bool VoiceFeature::startEngine()
{
    const bool ready = engine_->start();
    // VoiceCommands::onTimer() checks this flag before applying a changed setting.
    context_.state.voiceEngineReady = ready;
    // The reason stays where the pupil looks for the voices.
    context_.status.setVoiceProblem(ready ? QString() : kVoicesSilentNote);
    if (!ready)
        paneText_.setPaneText(kVoicesSilentNote);
    return ready;
}

void VoiceFeature::applyStartVoice()
{
    engine_->setSpeakerRole(SpeakerRoleA);
    engine_->applyVoice();
}

} // namespace lumo
