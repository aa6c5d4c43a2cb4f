/*
 * Connects the ribbon's voice, speed and volume boxes to a speech voice. start opens the voice and
 * fills the voice boxes; applyVoice reads the boxes of the current role and sets the voice;
 * speakText applies nothing itself and speaks with whatever was set last. A name's position in
 * voiceList_ is its token index, which is how a choice in a box is turned back into a voice.
 */
#include "sr_engine.h"

#include "core/text_codec.h"
#include "engines/voice/voice_names.h"

namespace lumo {

CSREngine::CSREngine(SpeechVoice& voice, RibbonCombos& combos, NoticeSink& notices)
    : voice_(voice), combos_(combos), notices_(notices)
{
}

bool CSREngine::start()
{
    // When opening fails the boxes are left as they are, and speaking, stopping and state queries
    // do not reach the voice.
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
    voiceList_.clear();
    // One name for each token, in the same order and with none skipped, or applyVoice would pick
    // the wrong voice.
    for (const QString& token : tokens)
        voiceList_ << voiceDisplayName(voiceTokenName(token));
    for (const QString& name : voiceList_) {
        if (isEnglishVoiceName(name)) {
            combos_.add(command::VoiceEngineA, name);
            combos_.add(command::VoiceEngineB, name);
        } else {
            combos_.add(command::VoiceEngineChinese, name);
        }
    }
    for (int id : engines)
        if (combos_.count(id) > 0)
            combos_.selectFirst(id);
}

bool CSREngine::applyVoice()
{
    const auto controls = voiceRoleControls(speakerRole_);
    // A role without controls leaves the voice as it is and counts as success.
    if (!controls)
        return true;
    if (!combos_.has(controls->engine) || !combos_.has(controls->speed) || !combos_.has(controls->volume)) {
        notices_.showNotice(NoticeError, kComboFailedNotice, 5);
        return false;
    }
    // All three texts are read and checked before the voice is touched, so an empty setting or an
    // unknown engine changes nothing.
    const QString engine = combos_.text(controls->engine);
    const QString speed = combos_.text(controls->speed).trimmed();
    const QString volume = combos_.text(controls->volume);
    if (engine.isEmpty()) {
        notices_.showNotice(NoticeError, kEmptyEngineNotice, 5);
        return false;
    }
    if (speed.isEmpty()) {
        notices_.showNotice(NoticeError, kEmptySpeedNotice, 5);
        return false;
    }
    if (volume.isEmpty()) {
        notices_.showNotice(NoticeError, kEmptyVolumeNotice, 5);
        return false;
    }
    // An exact match; voices that share a display name resolve to the first of them.
    const qsizetype index = voiceList_.indexOf(engine);
    if (index < 0) {
        notices_.showNotice(NoticeError, kUnknownVoiceNotice, 5);
        return false;
    }
    if (!voice_.setVoice(static_cast<int>(index))) {
        notices_.showNotice(NoticeError, kVoiceInfoFailedNotice, 5);
        return false;
    }
    voice_.setRate(voiceRateForSpeed(speed));
    voice_.setVolume(voiceVolumeFromText(volume));
    return true;
}

void CSREngine::speakText(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Measured after trimming, so a single letter with blanks around it is dropped too.
    if (ansiLength(trimmed) < 2 || !ready_)
        return;
    voice_.speak(trimmed);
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
