/*
 * Reads the lesson text aloud one sentence at a time, driven by three timers. beginPlay splits the
 * text and playSentence starts a sentence; the watch timer then polls until player and voice are
 * both silent, and watch chooses between the translation, a repeat and the next sentence. The next
 * timer starts the following play after its pause, while the guard timer holds off that choice for
 * two seconds. The view supplies the text, so it must be set before playing.
 */
#include "sentence_playback.h"

#include <array>

namespace lumo {

namespace {
struct Item {
    const char* text;
    int value;
};

constexpr std::array kRepeatItems{
    Item{"不复读", 0},     Item{"复读1次", 1},   Item{"复读2次", 2},   Item{"复读4次", 4},    Item{"复读6次", 6},
    Item{"复读8次", 8},    Item{"复读10次", 10}, Item{"复读20次", 20}, Item{"复读100次", 100},
};

// The values are modes, not times: "停顿2秒" gives 6, which pauseAfterSentence turns into 2100 ms.
constexpr std::array kPauseItems{
    Item{"句间不停顿", 1}, Item{"停顿1倍对白时长", 2}, Item{"停顿2倍对白时长", 3}, Item{"停顿3倍对白时长", 4},
    Item{"停顿1秒", 5},    Item{"停顿2秒", 6},         Item{"停顿4秒", 7},         Item{"停顿6秒", 8},
    Item{"停顿10秒", 9},
};

template <std::size_t N>
std::optional<int> valueOf(const std::array<Item, N>& items, const QString& text)
{
    for (const Item& item : items)
        if (text == QString::fromUtf8(item.text))
            return item.value;
    return std::nullopt;
}
} // namespace

std::optional<int> repeatCountForText(const QString& text)
{
    return valueOf(kRepeatItems, text.trimmed());
}

std::optional<int> pauseModeForText(const QString& text)
{
    return valueOf(kPauseItems, text.trimmed());
}

// A clip of 3000 ms in mode 3 gives 2 * 3000 + 100 = 6100 ms. With length 0, modes 2 to 4 come
// down to the basic 100 ms.
int pauseAfterSentence(int pauseMode, int sentenceLengthMs)
{
    const int l = sentenceLengthMs;
    switch (pauseMode) {
    case 2: return l + 100;
    case 3: return 2 * l + 100;
    case 4: return 3 * l + 100;
    case 5: return 1100;
    case 6: return 2100;
    case 7: return 4100;
    case 8: return 6100;
    case 9: return 10100;
    default: return 100;
    }
}

SentencePlayback::SentencePlayback(TimerClock& clock, AppState& state, NoticeSink& notices, RibbonCombos& combos,
                                   CSREngine& engine, SentenceSpeaker& speaker, MediaPlayer& sentencePlayer)
    : timers_(clock, *this), state_(state), notices_(notices), combos_(combos), engine_(engine), speaker_(speaker),
      player_(sentencePlayer)
{
}

void SentencePlayback::readPauseMode()
{
    if (!combos_.has(command::PauseModeCombo)) {
        notices_.showNotice(NoticeError, kPauseComboFailedNotice, 5);
        return;
    }
    // An unknown text means mode 1, no extra pause; a missing combo box, above, leaves the mode as
    // it was.
    pauseMode_ = pauseModeForText(combos_.text(command::PauseModeCombo)).value_or(1);
}

void SentencePlayback::readRepeatCount()
{
    if (!combos_.has(command::RepeatCountCombo)) {
        notices_.showNotice(NoticeError, kRepeatComboFailedNotice, 5);
        return;
    }
    repeatCount_ = repeatCountForText(combos_.text(command::RepeatCountCombo)).value_or(1);
}

void SentencePlayback::togglePlay()
{
    if (state_.playing) {
        stopPlayback();
        return;
    }
    // A speaking practice in progress stops first.
    if (state_.activityMode >= ActivitySingleDialogue && state_.activityMode <= ActivityWritingExercise
        && stopPractice_)
        stopPractice_();
    if (view_)
        view_->resetHighlight();
    // Also read when a lesson is loaded: one chosen while this is set starts playing by itself.
    state_.playing = true;
    beginPlay();
}

void SentencePlayback::beginPlay()
{
    sentences_ = SplitSentences(view_ ? view_->lessonText() : QString());
    if (sentences_.english.isEmpty()) {
        // Playing stays set until the next press of "播放".
        notices_.showNotice(NoticeError, kNoSentencesNotice, 5);
        return;
    }
    if (sentences_.translationsDropped)
        notices_.showNotice(NoticeError, kTranslationsDroppedNotice, 5);
    sentenceIndex_ = 0;
    repeatDone_ = 0;
    sentenceLength_ = 0;
    playSentence();
}

// Used for first plays and repeats alike, so a repeat also reads the translation again when that
// is switched on.
void SentencePlayback::playSentence()
{
    // The English voice, then the watch and the two-second minimum.
    engine_.setSpeakerRole(SpeakerRoleA);
    engine_.applyVoice();
    const QString sentence = sentences_.english.value(sentenceIndex_);
    speaker_.speakSentence(sentence);
    // value() gives an empty string where the sentence has no translation.
    if (desktop_)
        desktop_(sentence, sentences_.chinese.value(sentenceIndex_));
    chineseDone_ = false;
    if (view_)
        view_->highlightSentence(sentence);
    timers_.arm(kWatchTimer, kWatchMs);
    timers_.arm(kGuardTimer, kGuardMs);
    // Until the guard fires, silence does not count as the end; otherwise a clip or voice slow to
    // start would seem finished at the first tick, after 100 ms.
    state_.speechGuard = false;
}

void SentencePlayback::onTimer(int id)
{
    switch (id) {
    case kGuardTimer:
        // stopPlayback leaves this timer running. The isArmed test below keeps a late tick from
        // moving on after a stop, when the watch is already killed.
        timers_.kill(kGuardTimer);
        state_.speechGuard = true;
        // The watch need not wait for its next tick: a sentence that ended
        // within the two seconds is followed by exactly its pause.
        if (timers_.isArmed(kWatchTimer))
            watch();
        break;
    case kWatchTimer:
        watch();
        break;
    case kNextTimer:
        next();
        break;
    default:
        break;
    }
}

void SentencePlayback::watch()
{
    const bool playerPlaying = player_.isPlaying();
    if (playerPlaying || engine_.isSpeaking()) {
        // The length is taken once, while the clip plays; a negative one counts as 0. Speech from
        // the voice leaves it at 0.
        if (playerPlaying && sentenceLength_ == 0)
            sentenceLength_ = static_cast<int>(std::max<qint64>(0, player_.length()));
        return;
    }
    if (!state_.speechGuard)
        return;
    // Stops the polling, or each tick during the pause would count the same sentence again.
    timers_.kill(kWatchTimer);
    // The translation is a second round of watch and guard; chineseDone_ makes the next silence go
    // on to the repeats.
    if (playChinese_ && !chineseDone_) {
        chineseDone_ = true;
        timers_.arm(kWatchTimer, kWatchMs);
        engine_.setSpeakerRole(SpeakerChinese);
        engine_.applyVoice();
        engine_.speakText(sentences_.chinese.value(sentenceIndex_));
        timers_.arm(kGuardTimer, kGuardMs);
        state_.speechGuard = false;
        return;
    }
    // Counts finished plays: for 2, the first gives 1 < 2 and repeats, the second moves on. Both 0
    // and 1 mean a single play.
    if (++repeatDone_ < repeatCount_) {
        timers_.arm(kNextTimer, 100);
        return;
    }
    // Worked out before the length is cleared for the next sentence.
    const int pause = pauseAfterSentence(pauseMode_, sentenceLength_);
    ++sentenceIndex_;
    repeatDone_ = 0;
    sentenceLength_ = 0;
    if (sentenceIndex_ >= sentences_.english.size()) {
        if (state_.autoPlay && view_) {
            // The lesson pane loads the next lesson and issues "BeginPlay".
            view_->selectNextLesson();
            return;
        }
        // Without auto-play the text starts over from its first sentence, after the usual pause.
        sentenceIndex_ = 0;
        if (view_) {
            view_->resetHighlight();
            view_->scrollToTop();
        }
    }
    timers_.arm(kNextTimer, pause);
}

void SentencePlayback::next()
{
    timers_.kill(kNextTimer);
    if (sentenceIndex_ < 0 || sentenceIndex_ >= sentences_.english.size())
        return;
    playSentence();
    // Index 5 is the sixth sentence; the first five leave the view where it is.
    if (sentenceIndex_ >= 5 && view_)
        view_->scrollDownLines(2);
}

// Both timers that lead to another sentence are killed, then the player and the voice are
// silenced. The position returns to the first sentence, so the next start is no resumption.
void SentencePlayback::stopPlayback()
{
    state_.playing = false;
    timers_.kill(kWatchTimer);
    timers_.kill(kNextTimer);
    if (view_)
        view_->resetHighlight();
    player_.stop();
    // A pupil who presses stop expects silence: what the voice still has goes too.
    engine_.stopSpeaking();
    sentenceIndex_ = 0;
    repeatDone_ = 0;
}

} // namespace lumo
