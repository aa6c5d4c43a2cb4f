#pragma once
// "播放" in "句法学习": the text is read sentence by sentence, each from its
// recorded clip or by the voice, highlighted, optionally followed by its
// Chinese translation, repeated and followed by a pause; at the end it
// starts over or, with auto-play, the next lesson follows. Timers: 12 (the
// two-second minimum of a sentence), 131 (watching the voice and the
// player), 132 (the next play).

#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/lesson_text_view.h"
#include "core/notice_sink.h"
#include "core/ribbon_combos.h"
#include "core/sentence_split.h"
#include "core/timer_host.h"
#include "engines/player/media_player.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/sr_engine.h"

#include <functional>

namespace lumo {

// "复读2次" → 2 …; nullopt for a text that is none of the items.
std::optional<int> repeatCountForText(const QString& text);
// "停顿2秒" → 6 …; nullopt for a text that is none of the items.
std::optional<int> pauseModeForText(const QString& text);
// The pause before the next sentence for a mode, with the recorded
// sentence's length (0 when it was spoken by the voice).
int pauseAfterSentence(int pauseMode, int sentenceLengthMs);

class SentencePlayback final : public TimerClient {
public:
    static constexpr int kGuardTimer = 12;
    static constexpr int kWatchTimer = 131;
    static constexpr int kNextTimer = 132;
    static constexpr int kGuardMs = 2000;
    static constexpr int kWatchMs = 100;
    static constexpr int kHighlightColour = 1219071; // 0x00BBGGRR

    SentencePlayback(TimerClock& clock, AppState& state, NoticeSink& notices, RibbonCombos& combos,
                     CSREngine& engine, SentenceSpeaker& speaker, MediaPlayer& sentencePlayer);

    void setView(LessonTextView* view) { view_ = view; }
    // Shows each sentence on the desktop subtitles (which keep it only while shown).
    void setDesktopSentence(std::function<void(const QString&, const QString&)> show) { desktop_ = std::move(show); }
    // Stops the speaking practice (dialogue, reading aloud) before playing.
    void setStopPractice(std::function<void()> stop) { stopPractice_ = std::move(stop); }

    // Command 32933: stop when playing, else start.
    void togglePlay();
    // From the first sentence of the current text ("BeginPlay").
    void beginPlay();
    void stopPlayback();
    void readPauseMode();
    void readRepeatCount();
    void togglePlayChinese() { playChinese_ = !playChinese_; }

    int repeatCount() const { return repeatCount_; }
    int pauseMode() const { return pauseMode_; }
    bool playChinese() const { return playChinese_; }
    int sentenceIndex() const { return sentenceIndex_; }

    void onTimer(int id) override;

private:
    // Plays the current sentence and starts watching it.
    void playSentence();
    void watch();
    void next();

    TimerHost timers_;
    AppState& state_;
    NoticeSink& notices_;
    RibbonCombos& combos_;
    CSREngine& engine_;
    SentenceSpeaker& speaker_;
    MediaPlayer& player_;
    LessonTextView* view_ = nullptr;
    std::function<void()> stopPractice_;
    std::function<void(const QString&, const QString&)> desktop_;

    int repeatCount_ = 1;
    int pauseMode_ = 1;
    bool playChinese_ = false;
    SentenceList sentences_;
    int sentenceIndex_ = 0;
    int repeatDone_ = 0;
    int sentenceLength_ = 0;
    bool chineseDone_ = false;
};

inline const QString kPauseComboFailedNotice = QStringLiteral("获取播放间隔失败！");
inline const QString kRepeatComboFailedNotice = QStringLiteral("获取复读次数失败！");

} // namespace lumo
