/*
 * Turns ribbon commands into calls on the speech engine, the sentence speaker and the players.
 * Voice tests and speed changes act at once, while a changed voice setting arms a timer and is
 * applied in onTimer(). The objects passed in are held by reference and must outlive this one.
 */
#include "voice_commands.h"

#include "core/notice_sink.h"
#include "engines/player/playback_speed.h"

#include <optional>

namespace lumo {

VoiceCommands::VoiceCommands(TimerClock& clock, const AppState& state, NoticeSink& notices, CSREngine& engine,
                             SentenceSpeaker& speaker, MediaPlayers& players, RibbonCombos& combos,
                             VoicePaneText& pane)
    : timers_(clock, *this), state_(state), notices_(notices), engine_(engine), speaker_(speaker),
      players_(players), combos_(combos), pane_(pane)
{
}

void VoiceCommands::registerWith(CommandRouter& router)
{
    router.add(command::VoiceTestA, [this] { testVoice(SpeakerRoleA); });
    router.add(command::VoiceTestB, [this] { testVoice(SpeakerRoleB); });
    router.add(command::VoiceTestChinese, [this] { testVoice(SpeakerChinese); });
    // The range includes both ends, and the handler is not told which combo changed.
    for (int id = command::VoiceSettingsFirst; id <= command::VoiceSettingsLast; ++id)
        router.add(id, [this] { voiceSettingChanged(); });
    router.add(command::PlaybackSpeed, [this] { speedChanged(); });
}

void VoiceCommands::testVoice(int role)
{
    // The role must be set before applyVoice(), which then applies that role's voice. The previous
    // role is not put back afterwards.
    engine_.setSpeakerRole(role);
    // A failed setting is told to the learner; the sample is still spoken
    // with the voice in force.
    engine_.applyVoice();
    const bool chinese = role == SpeakerChinese;
    pane_.setPaneText(chinese ? kChineseSampleShown : kEnglishSampleShown);
    speaker_.speakSentence(chinese ? kChineseSampleSpoken : kEnglishSampleSpoken);
}

void VoiceCommands::voiceSettingChanged()
{
    timers_.arm(kVoiceSettingsTimer, kVoiceSettingsDelayMs);
}

void VoiceCommands::speedChanged()
{
    // A missing combo gives nullopt, which applySpeed() can tell from a combo with empty text.
    const std::optional<QString> text =
        combos_.has(command::PlaybackSpeed) ? std::optional<QString>(combos_.text(command::PlaybackSpeed)) : std::nullopt;
    players_.applySpeed(text, notices_);
}

void VoiceCommands::onTimer(int id)
{
    if (id != kVoiceSettingsTimer)
        return;
    // Killing the timer first makes it fire once per arming instead of every 300 ms.
    timers_.kill(kVoiceSettingsTimer);
    // The flag is read when the timer fires, not when the combo changed.
    if (state_.voiceEngineReady)
        engine_.applyVoice();
    else
        notices_.showNotice(NoticeError, kVoiceEngineFailedNotice, 1);
}

} // namespace lumo
