/*
 * Keeps playback, layout and messages in memory, so that a test can read back what the code under
 * test did as plain values. Advancing the shared ManualClock is what moves playback: the player
 * has no timer and works out its position and its end from the clock whenever it is asked. Seeks,
 * marks, scrolling and notices land in public fields, which tests read and sometimes set. The
 * clock must outlive the player, which holds only a reference to it.
 */
#pragma once
// Stand-ins for the course view's tests: a player whose position moves with
// the manual clock, a text surface that keeps paragraphs and marks, and the
// notices shown.

#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "engines/player/media_player.h"
#include "features/course_media/course_view.h"
#include "features/course_media/script_editor.h"

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

namespace lumo {

struct ShownNotices final : NoticeSink {
    QStringList texts;
    std::vector<int> kinds;
    void showNotice(int kind, const QString& text, int) override
    {
        kinds.push_back(kind);
        texts.append(text);
    }
};

// Like libVLC: a finished medium reports no time, and moving a medium that
// is neither playing nor paused does nothing.
struct ClockPlayer final : MediaPlayer {
    explicit ClockPlayer(ManualClock& c, qint64 length = 20000) : clock(c), length_(length) {}
    ManualClock& clock;
    qint64 length_;
    int state_ = MediaNothing;
    // The position at clock time since while playing, and the whole position otherwise.
    qint64 base = 0;
    std::int64_t since = 0;
    QString opened;
    int plays = 0;
    // Only seeks that took effect are listed; a setTime() that was ignored leaves no entry.
    std::vector<qint64> seeks;

    // With base 1000, since 500 and the clock at 2000 this gives 2500. It may run past the length;
    // state() turns that into the end.
    qint64 position() const { return state_ == MediaPlaying ? base + (clock.now() - since) : base; }
    void open(const QString& path) override
    {
        opened = path;
        state_ = MediaNothing;
        base = 0;
    }
    void play() override
    {
        if (opened.isEmpty())
            return;
        if (state() == MediaEnded || state_ == MediaStopped || state_ == MediaNothing)
            base = 0;
        if (state() != MediaPlaying) {
            // A seek is stored unclamped, so a paused medium can stand past its length; clamped,
            // it starts at the end and state() reports MediaEnded at once.
            base = std::min(base, length_);
            state_ = MediaPlaying;
            since = clock.now();
        }
        ++plays;
    }
    void pause() override
    {
        if (state() != MediaPlaying)
            return;
        // Read before state_ changes, since position() counts the elapsed time only while state_
        // is MediaPlaying.
        base = position();
        state_ = MediaPaused;
    }
    void stop() override
    {
        state_ = MediaStopped;
        base = 0;
    }
    // The end is never stored in state_, so the methods must ask state() to notice it. A length of
    // 0 ends as soon as it plays.
    int state() const override
    {
        if (state_ == MediaPlaying && position() >= length_)
            return MediaEnded;
        return state_;
    }
    qint64 time() const override { return state() == MediaEnded ? -1 : position(); }
    void setTime(qint64 ms) override
    {
        const int st = state();
        if (st != MediaPlaying && st != MediaPaused)
            return;
        seeks.push_back(ms);
        base = ms;
        since = clock.now();
    }
    qint64 length() const override { return opened.isEmpty() ? -1 : length_; }
    void setRate(float) override {}
    void setVolume(int) override {}
};

// Paragraphs of 40-pixel lines in a 400-pixel window.
struct TextSurface final : CourseViewSurface {
    QString text;
    // Keyed by start, so a second mark at the same start replaces the first, whatever its kind.
    std::map<int, std::pair<int, Mark>> marks; // start -> (end, kind)
    int selStart = 0;
    int selEnd = 0;
    int scrolledLines = 0;
    int caret = -1;
    QString face;
    int points = 0;
    // Text colour first, then background.
    int colours[2] = {-1, -1};

    QStringList blocks() const { return text.split(QLatin1Char('\n')); }
    void showText(const QString& t) override
    {
        text = t;
        marks.clear();
        scrolledLines = 0;
    }
    // Counts one character for each line break: with paragraphs of 13 and 12 characters the third
    // starts at 14 + 13 = 27.
    int blockStart(int block) const override
    {
        const QStringList b = blocks();
        if (block < 0 || block >= b.size())
            return -1;
        int pos = 0;
        for (int i = 0; i < block; ++i)
            pos += static_cast<int>(b[i].size()) + 1;
        return pos;
    }
    int blockLength(int block) const override
    {
        return block >= 0 && block < blocks().size() ? static_cast<int>(blocks()[block].size()) : -1;
    }
    // The line break belongs to the paragraph before it: after a first paragraph of 13 characters,
    // position 13 is still block 0 and 14 is block 1.
    int blockAt(int position) const override
    {
        const QStringList b = blocks();
        for (int i = 0; i < b.size(); ++i)
            if (position <= blockStart(i) + blockLength(i))
                return i;
        return -1;
    }
    int lineHeight() const override { return 40; }
    int clientHeight() const override { return 400; }
    // Every paragraph counts as a single line, with no wrapping. Block 8 with 6 lines scrolled
    // away is at 80; blocks above the window come out negative.
    int lineTop(int position) const override { return (blockAt(position) - scrolledLines) * 40; }
    void scrollLines(int lines) override
    {
        scrolledLines = std::clamp(scrolledLines + lines, 0, std::max(0, static_cast<int>(blocks().size()) - 1));
    }
    void setCaret(int position) override
    {
        caret = position;
        selStart = selEnd = position;
    }
    void mark(int start, int end, Mark kind) override { marks[start] = {end, kind}; }
    // Removes whole marks of either kind that overlap the range. One that only touches it stays:
    // unmarking 14 to 27 keeps a mark from 0 to 14.
    void unmark(int start, int end) override
    {
        for (auto it = marks.begin(); it != marks.end();)
            it = it->first < end && it->second.first > start ? marks.erase(it) : std::next(it);
    }
    int selectionStart() const override { return selStart; }
    int selectionEnd() const override { return selEnd; }
    QString selectedText() const override { return text.mid(selStart, selEnd - selStart); }
    void applyFont(const QString& f, int p) override
    {
        face = f;
        points = p;
    }
    void applyColours(int t, int b) override
    {
        colours[0] = t;
        colours[1] = b;
    }
    // The paragraph marked as heard, -1 for none.
    int heardBlock() const
    {
        for (const auto& [start, m] : marks)
            if (m.second == Mark::Heard)
                return blockAt(start);
        return -1;
    }
    // Looks only at the block's start, so one mark across several paragraphs counts for each of
    // them.
    bool passageMarked(int block) const
    {
        for (const auto& [start, m] : marks)
            if (m.second == Mark::Passage && start <= blockStart(block) && m.first >= blockStart(block))
                return true;
        return false;
    }
    void selectBlocks(int first, int last)
    {
        selStart = blockStart(first);
        selEnd = blockStart(last) + blockLength(last);
    }
};

// A subtitle editor on the stand-in player, with a folder for its files.
struct EditorParts {
    // Declaration order matters: the editor is built from the clock, notices and player above it.
    QTemporaryDir dir;
    ManualClock clock;
    ShownNotices notices;
    ClockPlayer player{clock, 120000};
    ScriptEditor editor{clock, notices, player};
};

} // namespace lumo
