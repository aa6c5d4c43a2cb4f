/*
 * Turns the ribbon settings of a speaker role into calls on a SpeechVoice. start() opens the voice
 * and fills the engine boxes; applyVoice() reads the current role's boxes, sets the voice and
 * remembers the settings in applied_; speakText() speaks with them and brings in the Chinese
 * role's settings for Han characters. A changed role or box therefore reaches the role's own voice
 * once applyVoice() has run, not before.
 */
#include "sr_engine.h"

#include "core/text_codec.h"
#include "engines/voice/script_runs.h"
#include "engines/voice/voice_names.h"

#include <algorithm>

namespace lumo {

CSREngine::CSREngine(SpeechVoice& voice, RibbonCombos& combos, NoticeSink& notices)
    : voice_(voice), combos_(combos), notices_(notices)
{
}

bool CSREngine::start()
{
    ready_ = voice_.open();
    if (ready_) {
        // A new voice starts at normal speed and full volume.
        voice_.setRate(0);
        voice_.setVolume(100);
        enumerateVoices();
    }
    return ready_;
}

void CSREngine::enumerateVoices()
{
    // The early returns below leave voiceList_ as it was; when there are no tokens, the boxes have
    // already been emptied by then.
    const QStringList tokens = voice_.tokenNames();
    const int engines[] = {command::VoiceEngineA, command::VoiceEngineB, command::VoiceEngineChinese};
    for (int id : engines) {
        if (!combos_.has(id)) {
            notices_.showNotice(NoticeError, kComboInfoFailedNotice, 5);
            return;
        }
        combos_.clear(id);
    }
    if (tokens.isEmpty()) {
        notices_.showNotice(NoticeError, kNoVoicesNotice, 5);
        return;
    }
    // One entry per token, in the same order: roleVoice() takes a name's position in this list as
    // the token index.
    voiceList_.clear();
    for (const QString& token : tokens)
        voiceList_ << voiceDisplayName(voiceTokenName(token));
    QStringList english;
    for (const QString& name : voiceList_) {
        if (isEnglishVoiceName(name)) {
            english << name;
            combos_.add(command::VoiceEngineA, name);
            combos_.add(command::VoiceEngineB, name);
        } else {
            combos_.add(command::VoiceEngineChinese, name);
        }
    }
    // The two roles of a dialogue in two voices, so that the pupil hears who speaks.
    const auto [roleA, roleB] = dialogueRoleDefaults(english);
    combos_.select(command::VoiceEngineA, roleA);
    combos_.select(command::VoiceEngineB, roleB);
    combos_.select(command::VoiceEngineChinese, 0);
}

std::optional<VoicedRun> CSREngine::roleVoice(int role, bool tell)
{
    const auto say = [&](const QString& notice) {
        if (tell)
            notices_.showNotice(NoticeError, notice, 5);
        return std::nullopt;
    };
    const auto controls = voiceRoleControls(role);
    // A role without controls gives nullopt and no notice, even with `tell`.
    if (!controls)
        return std::nullopt;
    if (!combos_.has(controls->engine) || !combos_.has(controls->speed) || !combos_.has(controls->volume))
        return say(kComboFailedNotice);
    const QString engine = combos_.text(controls->engine);
    const QString speed = combos_.text(controls->speed).trimmed();
    const QString volume = combos_.text(controls->volume);
    if (engine.isEmpty())
        return say(kEmptyEngineNotice);
    if (speed.isEmpty())
        return say(kEmptySpeedNotice);
    if (volume.isEmpty())
        return say(kEmptyVolumeNotice);
    const qsizetype index = voiceList_.indexOf(engine);
    if (index < 0)
        return say(kUnknownVoiceNotice);
    return VoicedRun{QString(), static_cast<int>(index), voiceRateForSpeed(speed), voiceVolumeFromText(volume)};
}

bool CSREngine::applyVoice()
{
    // A role without controls has nothing to apply: the voice keeps its last settings, and that
    // counts as success.
    if (!voiceRoleControls(speakerRole_))
        return true;
    const auto settings = roleVoice(speakerRole_, true);
    if (!settings)
        return false;
    // The voice comes first: when it is refused, the rate, the volume and applied_ stay as they
    // were and still agree with each other.
    if (!voice_.setVoice(settings->voice)) {
        notices_.showNotice(NoticeError, kVoiceInfoFailedNotice, 5);
        return false;
    }
    voice_.setRate(settings->rate);
    voice_.setVolume(settings->volume);
    applied_ = *settings;
    return true;
}

void CSREngine::speakText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (ansiLength(trimmed) < 2 || !ready_)
        return;
    // "Say 你好 now" gives the runs "Say ", "你好 " and "now"; the outer two are read with applied_,
    // the middle one with the Chinese role's settings.
    std::vector<ScriptRun> runs = splitByScript(trimmed);
    const bool chineseInEnglish = speakerRole_ != SpeakerChinese
                                  && std::any_of(runs.begin(), runs.end(), [](const ScriptRun& r) { return r.chinese; });
    // Asked without telling the learner: when the Chinese settings are not usable, the whole text
    // goes to the voice as it is set.
    const auto chinese = chineseInEnglish ? roleVoice(SpeakerChinese, false) : std::nullopt;
    if (!chinese) {
        voice_.speak(trimmed);
        return;
    }
    std::vector<VoicedRun> voiced;
    for (ScriptRun& run : runs) {
        VoicedRun v = run.chinese ? *chinese : applied_;
        v.text = std::move(run.text);
        voiced.push_back(std::move(v));
    }
    voice_.speakRuns(voiced);
}

void CSREngine::stopSpeaking()
{
    if (ready_)
        voice_.cutOff();
}

VoiceRunningState CSREngine::runningState() const
{
    return ready_ ? voice_.runningState() : VoiceRunningState::Done;
}

} // namespace lumo
