#pragma once
// The speech engine of the program: the voice list shown in the ribbon, the
// settings of the current speaker role applied before speaking, and
// speaking texts without blocking the user-interface thread.

#include "core/notice_sink.h"
#include "core/ribbon_combos.h"
#include "engines/voice/speech_voice.h"
#include "engines/voice/voice_settings.h"

#include <QStringList>
#include <optional>

namespace lumo {

class CSREngine {
public:
    CSREngine(SpeechVoice& voice, RibbonCombos& combos, NoticeSink& notices);

    // Creates the voice and its audio output, then fills the voice lists.
    // Returns whether the engine is ready (VoiceEngineReady).
    bool start();
    bool ready() const { return ready_; }

    // Fills VoiceList and the three engine combo boxes: English voices go to
    // both English roles, every other voice to the Chinese one.
    void enumerateVoices();
    const QStringList& voiceList() const { return voiceList_; }

    int speakerRole() const { return speakerRole_; }
    void setSpeakerRole(int role) { speakerRole_ = role; }
    // Applies the engine, speed and volume of the current role; false (and
    // the learner is told) when a setting is missing or unknown.
    bool applyVoice();

    // Speaks the trimmed text on a worker; texts shorter than two bytes (one
    // ASCII letter) are not spoken. A new text cuts the previous one off.
    // Chinese characters in the text of an English role are read by the
    // Chinese voice, the rest by the role's.
    void speakText(const QString& text);
    // Cuts off whatever the voice is still speaking.
    void stopSpeaking();
    VoiceRunningState runningState() const;
    bool isSpeaking() const { return runningState() == VoiceRunningState::Speaking; }

    SpeechVoice& voice() { return voice_; }

private:
    // The voice, rate and volume of a role's settings; nullopt when one is
    // missing or unknown. `tell`: say so to the learner.
    std::optional<VoicedRun> roleVoice(int role, bool tell);

    SpeechVoice& voice_;
    RibbonCombos& combos_;
    NoticeSink& notices_;
    bool ready_ = false;
    QStringList voiceList_;
    int speakerRole_ = SpeakerRoleA;
    // What the voice was last set to (a new voice: the first, normal speed, full volume).
    VoicedRun applied_{QString(), 0, 0, 100};
};

inline const QString kComboInfoFailedNotice = QStringLiteral("获取控件信息失败！");
inline const QString kNoVoicesNotice = QStringLiteral("您的机器没有安装语音包!");
inline const QString kComboFailedNotice = QStringLiteral("获取控件失败！");
inline const QString kEmptyEngineNotice = QStringLiteral("语音引擎不能为空！");
inline const QString kEmptySpeedNotice = QStringLiteral("语音速度不能为空！");
inline const QString kEmptyVolumeNotice = QStringLiteral("语音音量不能为空！");
inline const QString kUnknownVoiceNotice = QStringLiteral("指定的语音库不存在。");
inline const QString kVoiceInfoFailedNotice = QStringLiteral("获取语音库信息失败！");

} // namespace lumo
