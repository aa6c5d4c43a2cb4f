#pragma once
// Dictation in "语音库": the voice announces how many sentences the text of
// the voice pane has, reads each line several times with a pause between the
// readings, and ends with a closing phrase. Timers: 1100 (next line), 1200
// (after a reading), 1300 (the next reading of the same line).

#include "core/dictation_text.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "engines/voice/sr_engine.h"

namespace lumo {

// Readings and pause for a spoken text of `bytes` (GBK widths) at smart
// interval level `level` (1 to 5).
struct DictationPace {
    int repeats;
    int intervalMs;
};
DictationPace smartDictationPace(int level, int bytes);

class Dictation final : public TimerClient {
public:
    static constexpr int kLineTimer = 1100;
    static constexpr int kReadingTimer = 1200;
    static constexpr int kRepeatTimer = 1300;

    Dictation(TimerClock& clock, NoticeSink& notices, CSREngine& engine);

    void setTextBox(DictationTextBox* box);

    // Command 32774: start, or stop when running.
    void toggle();
    void togglePause() { paused_ = !paused_; }
    // 32959: a level above 0 becomes 0, otherwise 2; 32960–32964: levels 1 to 5.
    void toggleSmartInterval() { smartLevel_ = smartLevel_ > 0 ? 0 : 2; }
    void setSmartLevel(int level) { smartLevel_ = level; }
    // 32953 and 32954: the texts of their combo boxes, "3秒" and "3次".
    void setIntervalText(const QString& text);
    void setRepeatsText(const QString& text);
    // The keypad's plus: no further readings of the current line.
    void skipLine() { readings_ = 10000; }
    // "隐藏原文": while dictating the box hides its text; it shows it again
    // when every line has been read or the dictation is stopped, for checking.
    void setHideText(bool hide);
    bool hideText() const { return hideText_; }

    bool running() const { return running_; }
    // Every line has been read; the dictation runs until it is stopped.
    bool finished() const { return finished_; }
    bool paused() const { return paused_; }
    int smartLevel() const { return smartLevel_; }
    int repeats() const { return repeats_; }
    int intervalMs() const { return intervalMs_; }

    void onTimer(int id) override;

private:
    void start();
    void stop();
    void nextLine();
    void afterReading();
    void repeatReading();

    TimerHost timers_;
    NoticeSink& notices_;
    CSREngine& engine_;
    DictationTextBox* box_ = nullptr;

    bool running_ = false;
    bool finished_ = false; // every line read; running until stopped
    bool paused_ = false;
    bool hideText_ = false;
    int lineCount_ = 0;
    int line_ = 0;
    int readings_ = 0;
    int repeats_ = 3;
    int intervalMs_ = 3000;
    int smartLevel_ = 2;
};

inline const QString kDictationNoTextNotice = QStringLiteral("没有输入文本！");
// %1: the number of lines.
inline const QString kDictationStartText = QStringLiteral("现在开始听写。一共有%1句。");
// %1: the line's number from 1.
inline const QString kDictationLineText = QStringLiteral("第%1句。");
inline const QString kDictationDoneText = QStringLiteral("听写已经完成。");

} // namespace lumo
