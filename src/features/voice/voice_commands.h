#pragma once
// The ribbon commands of the voices: the three voice tests, the nine voice
// setting combos (applied 300 ms after a change by timer 210) and the playing
// speed of recorded sentences.

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "core/command_router.h"
#include "engines/player/media_players.h"
#include "core/ribbon_combos.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/sr_engine.h"
#include "features/voice/voice_pane_text.h"

namespace lumo {

class VoiceCommands final : public TimerClient {
public:
    static constexpr int kVoiceSettingsTimer = 210;
    static constexpr int kVoiceSettingsDelayMs = 300;

    VoiceCommands(TimerClock& clock, const AppState& state, NoticeSink& notices, CSREngine& engine,
                  SentenceSpeaker& speaker, MediaPlayers& players, RibbonCombos& combos, VoicePaneText& pane);

    void registerWith(CommandRouter& router);

    // Sets the role, applies its voice, shows the sample in the voice pane
    // and speaks it on one line.
    void testVoice(int role);
    // A voice setting combo changed.
    void voiceSettingChanged();
    // The speed combo changed.
    void speedChanged();

    void onTimer(int id) override;

private:
    TimerHost timers_;
    const AppState& state_;
    NoticeSink& notices_;
    CSREngine& engine_;
    SentenceSpeaker& speaker_;
    MediaPlayers& players_;
    RibbonCombos& combos_;
    VoicePaneText& pane_;
};

// The sample texts of the voice tests: shown one sentence a line, spoken as one line.
inline const QString kEnglishSampleShown = QStringLiteral(
    "How are you doing?\nWhat type of movie is that?\nI can't believe you are watching movies.\nThe weather is "
    "great.\nYou should be outside.");
inline const QString kEnglishSampleSpoken = QStringLiteral(
    "How are you doing? What type of movie is that? I can't believe you are watching movies. The weather is "
    "great. You should be outside.");
inline const QString kChineseSampleShown =
    QStringLiteral("你好吗？\n那是什么类型的电影？\n我不敢相信你在看电影。\n天气很好。\n你应该出去走走。");
inline const QString kChineseSampleSpoken =
    QStringLiteral("你好吗？那是什么类型的电影？我不敢相信你在看电影。天气很好。你应该出去走走。");

} // namespace lumo
