#pragma once
// "语音库": the voices, the media players and recording as one feature. It
// owns the three players, the speech engine, the recorder and the voice
// pane's dialog, and adds their ribbon commands (voice tests, voice
// settings, playing speed, recording). It offers the others "朗读".

#include "core/speaker.h"
#include "core/voice_pane_controls.h"
#include "core/voice_start.h"
#include "engines/audio_in/wave_recorder.h"
#include "engines/player/media_players.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/sr_engine.h"
#include "engines/voice/synth_voice.h"
#include "features/voice/ui/hanzi_voice_dlg.h"
#include "features/voice/voice_commands.h"
#include "features/voice/voice_recording.h"
#include "shell/feature.h"

#include <QPointer>
#include <memory>

namespace lumo {

inline const QString kVoicesSilentNote = QStringLiteral(
    "语音引擎初始化失败！没有可用的声音输出（请检查音箱或耳机是否接好、系统的声音服务是否运行），软件现在无法朗读。");

class VoiceFeature final : public Feature, public Speaker, public VoicePaneControls, public VoiceStart {
public:
    explicit VoiceFeature(FeatureContext& context);
    ~VoiceFeature() override;

    // Starts the voice engine and fills the voice lists; the result is
    // VoiceEngineReady.
    bool startEngine();
    // Role A's voice becomes the current one.
    void applyStartVoice() override;

    CSREngine& engine() { return *engine_; }
    SentenceSpeaker& speaker() { return *speaker_; }
    MediaPlayers& players() { return *players_; }
    VoiceRecording& recording() { return *recording_; }
    // Null before createPaneDialog() and after the pane deleted the dialog.
    CHanZiVoiceDlg* dialog() const { return dialog_; }

    // Feature
    void registerCommands(CommandRouter& router) override;
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(ServiceRegistry& services) override;
    void applyVolume(int volume) override;
    void shutDown() override;

    // Speaker: "朗读" with the current voice.
    void speakSentence(const QString& text) override;
    // VoicePaneControls
    void addControls(QWidget* controls) override;
    // VoiceStart
    bool startVoiceEngine() override;

private:
    // The dialog's text box through a guarded pointer: the pane deletes its
    // dialog when it is given another one, and the voice commands then
    // write into a text of their own instead.
    struct PaneText final : VoicePaneText {
        const QPointer<CHanZiVoiceDlg>& dialog; // the feature's
        QString text;
        explicit PaneText(const QPointer<CHanZiVoiceDlg>& d) : dialog(d) {}
        void setPaneText(const QString& t) override;
        QString paneText() const override;
    };

    // The dialog's text box for dictation, through a guarded pointer too.
    struct DictationBox final : DictationTextBox {
        const QPointer<CHanZiVoiceDlg>& dialog; // the feature's
        explicit DictationBox(const QPointer<CHanZiVoiceDlg>& d) : dialog(d) {}
        QString dictationText() const override { return dialog ? dialog->dictationText() : QString(); }
        void setDictationText(const QString& text) override;
        void setReadOnly(bool readOnly) override;
        QString selectLine(int line) override { return dialog ? dialog->selectLine(line) : QString(); }
        void setTextHidden(bool hidden) override;
        void setKeyHandler(std::function<bool(Key)> handler) override;
    };

    FeatureContext& context_;
    std::unique_ptr<MediaPlayers> players_;
    SynthVoice voice_;
    std::unique_ptr<CSREngine> engine_;
    std::unique_ptr<SentenceSpeaker> speaker_;
    CWaveRecorder recorder_;
    std::unique_ptr<VoiceRecording> recording_;
    QPointer<CHanZiVoiceDlg> dialog_;
    PaneText paneText_{dialog_};
    DictationBox dictationBox_{dialog_};
    std::unique_ptr<VoiceCommands> commands_;
};

} // namespace lumo
