/*
 * Saves a recording as a WAV file, plays it and has the speaker read the same line afterwards. The
 * end of the recording is found by polling the player from a repeating timer, and that armed timer
 * is also what counts as running.
 */
#include "line_comparison.h"

#include "core/notice_sink.h"
#include "engines/audio_in/wave_writer.h"
#include "engines/player/media_player.h"
#include "engines/voice/sentence_speaker.h"

#include <QDir>
#include <QFileInfo>

namespace lumo {

LineComparison::LineComparison(TimerClock& clock, QString wavPath, MediaPlayer& player, SentenceSpeaker& speaker,
                               NoticeSink& notices)
    : timers_(clock, *this), wavPath_(std::move(wavPath)), player_(player), speaker_(speaker), notices_(notices)
{
}

void LineComparison::compare(const QString& line, const QByteArray& recording)
{
    // Ends an earlier comparison before its file is overwritten, and also when there turns out to
    // be nothing to compare.
    stop();
    if (line.trimmed().isEmpty() || recording.isEmpty()) {
        notices_.showNotice(NoticeInformation, kNothingToCompareNotice, 3);
        return;
    }
    QDir().mkpath(QFileInfo(wavPath_).absolutePath());
    CWaveWriter writer;
    const bool written = writer.open(wavPath_) && writer.write(recording.constData(), size_t(recording.size()));
    // Runs after a failed write too, and ahead of the player's open, so that the file is complete
    // when it is read.
    writer.finish();
    if (!written) {
        notices_.showNotice(NoticeError, kCompareFailedNotice, 3);
        return;
    }
    line_ = line;
    started_ = false;
    waitedMs_ = 0;
    player_.open(wavPath_);
    player_.play();
    timers_.arm(kPlaybackTimer, kTickMs);
}

void LineComparison::stop()
{
    // The player is handed in from outside and may be playing something else, so it is stopped
    // just while a comparison runs.
    if (!running())
        return;
    timers_.kill(kPlaybackTimer);
    player_.stop();
}

void LineComparison::onTimer(int id)
{
    if (id != kPlaybackTimer)
        return;
    waitedMs_ += kTickMs;
    // Playing seen at tick 3 sets started_; if tick 25 finds the player silent, the reading starts
    // there, at about 2500 ms. If it never plays, tick 30 reaches the limit of 3000 ms and the
    // model reading starts all the same.
    if (player_.isPlaying()) {
        started_ = true;
        return;
    }
    // The player opens the file on its own thread: not playing yet is not
    // the end, until it has played or the start limit has passed.
    if (!started_ && waitedMs_ < kStartLimitMs)
        return;
    // Killed before speaking, since a further tick would start the reading again.
    timers_.kill(kPlaybackTimer);
    speaker_.speakSentence(line_);
}

} // namespace lumo
