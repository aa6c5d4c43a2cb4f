/*
 * Builds the voice objects in dependency order and connects them to the command router, the voice
 * pane and the frame's volume control. The engine is given the voice and the ribbon combos, the
 * speaker and the recording share the sentence player, and the commands are handed references to
 * the engine, the speaker, the players and the pane text. Because of those references, teardown
 * follows a fixed order too.
 */
#include "voice_feature.h"

#include "frame/dock_pane.h"
#include "frame/main_frame.h"
#include "playback/vlc_player.h"
#include "speech/hanzi_voice_dlg.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumo {

namespace {
// Stands in for the pane's text box when no pane hosts the dialog.
struct PaneTextHolder final : VoicePaneText {
    QString text;
    void setPaneText(const QString& t) override { text = t; }
    QString paneText() const override { return text; }
};

// The pane deletes its dialog when it is given another one; the voice
// commands then write into nothing instead of into a deleted dialog.
struct DialogPaneText final : VoicePaneText {
    explicit DialogPaneText(CHanZiVoiceDlg* d) : dialog(d) {}
    QPointer<CHanZiVoiceDlg> dialog;
    void setPaneText(const QString& t) override
    {
        if (dialog)
            dialog->setPaneText(t);
    }
    QString paneText() const override { return dialog ? dialog->paneText() : QString(); }
};
} // namespace

VoiceFeature::VoiceFeature(TimerClock& clock, AppState& state, const UiSettings& settings, NoticeSink& notices,
                           CommandRouter& router, const AppPaths& paths, RibbonBar* ribbon, DockPane* voicePane,
                           CMainFrame* frame)
    : state_(state), players_(createVlcPlayers(paths)), combos_(ribbon)
{
    engine_ = std::make_unique<CSREngine>(voice_, combos_, notices);
    speaker_ = std::make_unique<SentenceSpeaker>(paths, players_->sentence(), *engine_);
    recording_ = std::make_unique<VoiceRecording>(paths, recorder_, players_->sentence(), notices);
    recording_->registerWith(router);

    if (voicePane) {
        auto* dialog = new CHanZiVoiceDlg;
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Text is scaled relative to a screen 1080 high: a height of 1440 gives a factor of about
        // 1.33, and without a screen the factor is 1.
        dialog->applyTextFormat(settings, screen ? screen->geometry().height() / 1080.0 : 1.0);
        voicePane->setDialog(dialog);
        dialog_ = dialog;
        paneText_ = std::make_unique<DialogPaneText>(dialog);
    } else {
        paneText_ = std::make_unique<PaneTextHolder>();
    }
    // The commands take a reference to the pane text, so both branches above must have set
    // paneText_ before this point.
    commands_ = std::make_unique<VoiceCommands>(clock, state, notices, *engine_, *speaker_, *players_, combos_,
                                                *paneText_);
    commands_->registerWith(router);

    players_->applyVolume(settings.volume);
    // The frame's callback holds a weak pointer, so a volume change after the players are gone
    // does nothing.
    if (frame)
        frame->addVolumeTarget([players = std::weak_ptr<MediaPlayers>(players_)](int volume) {
            if (const auto p = players.lock())
                p->applyVolume(volume);
        });
}

VoiceFeature::~VoiceFeature()
{
    // Ends a running recording while the recorder and the players still exist; when none is
    // running it returns at once.
    recording_->stopRecording();
    // Timers and the voice's workers end before the players they may use.
    commands_.reset();
    voice_.cutOff();
}

bool VoiceFeature::startEngine()
{
    const bool ready = engine_->start();
    // The result is stored on failure as well, so a failed start also clears an earlier true.
    state_.voiceEngineReady = ready;
    return ready;
}

void VoiceFeature::applyStartVoice()
{
    engine_->setSpeakerRole(SpeakerRoleA);
    engine_->applyVoice();
}

} // namespace lumo
