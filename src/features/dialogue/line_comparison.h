#pragma once
// "对比": the pupil hears the own recording of the last scored line, then
// the model reading of the same line. Timer 489 watches the recording play
// (every 100 ms) and starts the model reading once it has ended.

#include "core/timer_host.h"

#include <QByteArray>
#include <QString>

namespace lumo {

class MediaPlayer;
class NoticeSink;
class SentenceSpeaker;

inline const QString kNothingToCompareNotice = QStringLiteral("还没有可以对比的录音：请先说一句，得到分数后再对比。");
inline const QString kCompareFailedNotice = QStringLiteral("录音无法保存，不能对比。");

class LineComparison final : public TimerClient {
public:
    static constexpr int kPlaybackTimer = 489;
    static constexpr int kTickMs = 100;
    // A recording that has not begun to play by then is given up.
    static constexpr int kStartLimitMs = 3000;

    LineComparison(TimerClock& clock, QString wavPath, MediaPlayer& player, SentenceSpeaker& speaker,
                   NoticeSink& notices);

    // Plays `recording` (16 kHz mono, 16-bit) from the WAV file, then the
    // model reading of `line`. Tells the pupil when there is nothing to play.
    void compare(const QString& line, const QByteArray& recording);
    bool running() const { return timers_.isArmed(kPlaybackTimer); }
    void stop();

    void onTimer(int id) override;

private:
    TimerHost timers_;
    QString wavPath_;
    MediaPlayer& player_;
    SentenceSpeaker& speaker_;
    NoticeSink& notices_;
    QString line_;
    bool started_ = false;
    int waitedMs_ = 0;
};

} // namespace lumo
