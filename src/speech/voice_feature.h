#pragma once
// The voices, the media players and recording as one part of the program:
// it creates the three players, the speech engine, the recorder and the voice
// pane's dialog, and adds their ribbon commands (voice tests, voice settings,
// playing speed, recording) to the router.

#include "app/app_paths.h"
#include "app/app_state.h"
#include "app/notice_sink.h"
#include "app/timer_host.h"
#include "app/ui_settings.h"
#include "frame/command_router.h"
#include "playback/media_players.h"
#include "speech/hanzi_voice_dlg.h"
#include "speech/ribbon_bar_combos.h"
#include "speech/sentence_speaker.h"
#include "speech/sr_engine.h"
#include "speech/synth_voice.h"
#include "speech/voice_commands.h"
#include "speech/voice_recording.h"
#include "speech/wave_recorder.h"

#include <QPointer>
#include <memory>

namespace lumo {

class CMainFrame;
class DockPane;
class RibbonBar;

class VoiceFeature {
public:
    VoiceFeature(TimerClock& clock, AppState& state, const UiSettings& settings, NoticeSink& notices,
                 CommandRouter& router, const AppPaths& paths, RibbonBar* ribbon, DockPane* voicePane,
                 CMainFrame* frame);
    ~VoiceFeature();

    // Starts the voice engine and fills the voice lists; the result is
    // VoiceEngineReady.
    bool startEngine();
    // Role A's voice becomes the current one.
    void applyStartVoice();

    CSREngine& engine() { return *engine_; }
    SentenceSpeaker& speaker() { return *speaker_; }
    MediaPlayers& players() { return *players_; }
    VoiceRecording& recording() { return *recording_; }
    CHanZiVoiceDlg* dialog() const { return dialog_; }

private:
    AppState& state_;
    // Shared with the frame's volume target, which must not outlive it.
    std::shared_ptr<MediaPlayers> players_;
    SynthVoice voice_;
    RibbonBarCombos combos_;
    std::unique_ptr<CSREngine> engine_;
    std::unique_ptr<SentenceSpeaker> speaker_;
    CWaveRecorder recorder_;
    std::unique_ptr<VoiceRecording> recording_;
    QPointer<CHanZiVoiceDlg> dialog_;
    // The dialog's text box through a guarded pointer, or a stand-in when no
    // pane hosts the dialog; the voice commands write here.
    std::unique_ptr<VoicePaneText> paneText_;
    std::unique_ptr<VoiceCommands> commands_;
};

} // namespace lumo
