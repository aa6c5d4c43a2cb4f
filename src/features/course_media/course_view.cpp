/*
 * Keeps a shown course text in step with a media player by polling. Loading a script fills the
 * course table and shows its English lines; a delayed layout then stores in each record where its
 * paragraph lies, and marking, scrolling and passage selection rely on those positions. A
 * repeating tick compares the player's time with the table, and from that marks the sentence,
 * repeats a passage, skips a gap or reports an unplayable medium. Jumps asked for elsewhere are
 * only begun there; the tick completes them, since a player may need time to show its new
 * position.
 */
#include "course_view.h"

#include "core/text_codec.h"
#include "features/course_media/subtitle_files.h"
#include "features/course_media/subtitle_readers.h"

#include <algorithm>

namespace lumo {

int RecordAtTime(const CourseTable& table, qint64 ms)
{
    // The end of a span is exclusive, so when one record ends at 5000 and the next starts at 5000,
    // the time 5000 belongs to the next. With spans 0–5000 and 3000–8000, 4000 gives the second;
    // of two equal starts the higher index wins.
    int found = -1;
    for (int i = 0; i < table.count; ++i) {
        const CourseSentence& r = table.records[static_cast<std::size_t>(i)];
        if (r.starttime <= ms && ms < r.endtime
            && (found < 0 || r.starttime >= table.records[static_cast<std::size_t>(found)].starttime))
            found = i;
    }
    return found;
}

int NextRecordAfter(const CourseTable& table, qint64 ms)
{
    // The whole table is scanned, so records need not be in time order. Of equal starts the lower
    // index is kept.
    int found = -1;
    for (int i = 0; i < table.count; ++i) {
        const qint32 start = table.records[static_cast<std::size_t>(i)].starttime;
        if (start > ms && (found < 0 || start < table.records[static_cast<std::size_t>(found)].starttime))
            found = i;
    }
    return found;
}

std::optional<int> ParseFontSize(const QString& text)
{
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double twentieths = points * 20;
    if (twentieths < 50 || twentieths > 32760)
        return std::nullopt;
    // The fraction is dropped, not rounded: "10.5" passes as 210 twentieths and gives 10.
    return std::max(1, static_cast<int>(points));
}

CourseView::CourseView(TimerClock& clock, AppState& state, UiSettings& settings, NoticeSink& notices,
                       MediaPlayer& course, CourseViewSurface& surface)
    : timers_(clock, *this), state_(state), settings_(settings), notices_(notices), course_(course), surface_(surface)
{
}

void CourseView::ShowCourseText(const QString& scriptPath)
{
    // Must come before the load: ending a repetition unmarks ranges of the old text and reads the
    // old table through heard_.
    if (repeating())
        endRepetition();
    heard_ = -1;
    LoadSubtitleScript(scriptPath, table_, notices_);
    // One course line to a paragraph, so that paragraph i is record i.
    const QString text = table_.english.join(QLatin1Char('\n'));
    hasSubtitles_ = ansiLength(text.trimmed()) > 1;
    surface_.showText(hasSubtitles_ ? text : kNoSubtitleText);
    timers_.arm(kLayoutTimer, kLayoutMs);
}

void CourseView::follow(int mode)
{
    // State left from an earlier medium is cleared, so a jump still waiting for that one cannot
    // move this one.
    inSightMode_ = mode;
    pendingSeek_ = -1;
    seekTicks_ = 0;
    played_ = false;
    unplayableTold_ = false;
    timers_.arm(kFollowTimer, kFollowMs);
}

void CourseView::leave()
{
    // The follow timer is not killed here. While the mode differs, further ticks come back to this
    // method, so left_ must bear repeated calls; following resumes once the mode matches again.
    if (course_.isPlaying())
        course_.pause();
    if (repeating())
        endRepetition();
    if (left_)
        left_();
}

void CourseView::layOut()
{
    timers_.kill(kLayoutTimer);
    lineHeight_ = surface_.lineHeight();
    // Both the page size and keepInSight divide by this height, so it must stay positive.
    if (lineHeight_ <= 0)
        lineHeight_ = 10;
    linesPerPage_ = std::max(1, surface_.clientHeight() / lineHeight_);
    const int count = hasSubtitles_ ? table_.count : 0;
    // Runs over the full capacity, not just the count, so unused records hold empty ranges instead
    // of positions from a longer text.
    for (int i = 0; i < CourseTable::kCapacity; ++i) {
        CourseSentence& r = table_.records[static_cast<std::size_t>(i)];
        const int start = i < count ? surface_.blockStart(i) : -1;
        // The Chinese texts are not in the view (the desktop subtitles show them).
        r.chnstartpos = 0;
        r.chntxtlen = 0;
        r.fgnstartpos = std::max(0, start);
        // The extra one counts the line break. "Hello" at position 0 gets length 6, and the next
        // record starts at 6.
        r.fgntxtlen = start < 0 ? 0 : surface_.blockLength(i) + 1;
    }
    surface_.setCaret(0);
    timers_.arm(kTopTimer, kTopMs);
}

int CourseView::recordStart(int record) const
{
    return table_.records[static_cast<std::size_t>(record)].fgnstartpos;
}

int CourseView::recordEnd(int record) const
{
    // Takes the line break off again, giving an exclusive end: start 0 and length 6 end at 5. An
    // empty record ends where it starts.
    const CourseSentence& r = table_.records[static_cast<std::size_t>(record)];
    return r.fgnstartpos + std::max(0, r.fgntxtlen - 1);
}

void CourseView::onTimer(int id)
{
    switch (id) {
    case kLayoutTimer:
        layOut();
        break;
    case kTopTimer:
        timers_.kill(kTopTimer);
        surface_.scrollLines(-5000);
        break;
    case kFollowTimer:
        tick();
        break;
    default:
        break;
    }
}

void CourseView::playFrom(qint64 ms)
{
    const int st = course_.state();
    if (st == MediaPlaying || st == MediaPaused) {
        course_.setTime(ms);
        if (st == MediaPaused)
            course_.play();
    } else {
        // A finished medium starts again from its beginning, then moves.
        course_.stop();
        course_.play();
        pendingSeek_ = ms;
    }
    // Five ticks of 300 ms give the player about 1.5 seconds to show the new time.
    seekTicks_ = 5;
}

void CourseView::tick()
{
    if (state_.appMode != inSightMode_) {
        leave();
        return;
    }
    // Until the restarted medium plays and is moved, its time says nothing about the wanted place,
    // so the rest of the tick is held back.
    if (pendingSeek_ >= 0) {
        if (!course_.isPlaying())
            return;
        course_.setTime(pendingSeek_);
        pendingSeek_ = -1;
        seekTicks_ = 5;
        return;
    }
    const int st = course_.state();
    qint64 t = course_.time();
    if (st == MediaPlaying && t > 0)
        played_ = true;
    // played_ is only sampled once a tick, so a very short clip may end unseen; its known length
    // keeps it from being reported as unplayable.
    const bool unplayable = st == MediaError || (st == MediaEnded && !played_ && course_.length() <= 0);
    if (unplayable && !unplayableTold_) {
        unplayableTold_ = true;
        notices_.showNotice(NoticeError, kCannotPlayMedium.arg(FileNameOfPath(state_.mediaPath)), 8);
    }
    if (repeating()) {
        // A finished medium reports no useful time: it is past every end.
        const bool ended = st == MediaEnded || st == MediaStopped;
        const bool pastEnd = ended || (t >= 0 && t >= passageEnd_);
        // Until the player shows the time it was moved to, it may still
        // report the old one past the passage's end.
        if (seekTicks_ > 0 && pastEnd && !ended) {
            --seekTicks_;
            return;
        }
        // Reached once a time before the passage's end is seen, the grace ticks run out or the
        // medium ends. From here the next time past the end counts as real.
        seekTicks_ = 0;
        if (pastEnd) {
            // The count excludes the first playing: with kRepeats at 6 the passage is heard seven
            // times, and then the course plays on.
            if (repeatsLeft_ > 0) {
                --repeatsLeft_;
                playFrom(passageStart_);
                notices_.showNotice(NoticeInformation, kRepeatsLeft.arg(repeatsLeft_), 2);
                return;
            }
            endRepetition();
        }
    }
    if (t < 0)
        return;
    if (!course_.isPlaying())
        return;
    // Gaps inside a repeated passage are left alone. The gap is measured from the current time: at
    // 4200 with the next start at 9000, 4800 ms remain, so it jumps; at 8500 it plays through.
    if (settings_.skipBlank && hasSubtitles_ && !repeating() && RecordAtTime(table_, t) < 0) {
        const int next = NextRecordAfter(table_, t);
        if (next >= 0) {
            const qint32 start = table_.records[static_cast<std::size_t>(next)].starttime;
            if (start - t > kShortGapMs) {
                course_.setTime(start);
                seekTicks_ = 5;
                // Lets the sentence jumped to be marked in this same tick.
                t = start;
            }
        }
    }
    if (!hasSubtitles_)
        return;
    const int record = RecordAtTime(table_, t);
    // In a gap the last sentence stays marked, as heard_ changes only when another record begins.
    if (record >= 0 && record != heard_)
        markHeard(record);
}

void CourseView::markHeard(int record)
{
    // Unmarking restores the default format and so also wipes the passage mark beneath. The
    // passage is therefore marked again first, and the new sentence goes on top of it.
    if (heard_ >= 0 && heard_ < table_.count) {
        surface_.unmark(recordStart(heard_), recordEnd(heard_));
        if (repeating())
            surface_.mark(passageFrom_, passageTo_, CourseViewSurface::Mark::Passage);
    }
    heard_ = record;
    surface_.mark(recordStart(record), recordEnd(record), CourseViewSurface::Mark::Heard);
    keepInSight(recordStart(record));
    if (showLine_)
        showLine_(table_.english.value(record), table_.chinese.value(record));
}

void CourseView::keepInSight(int position)
{
    const int top = surface_.lineTop(position);
    const int height = surface_.clientHeight();
    // Division truncates toward zero, hence the extra line: with 20-pixel lines, a top of -50
    // scrolls by -2 - 1 = -3 lines.
    if (top < 0)
        surface_.scrollLines(top / lineHeight_ - 1);
    else if (height - top < 3 * lineHeight_)
        surface_.scrollLines(std::max(1, linesPerPage_ - 4));
}

void CourseView::repeatSelection()
{
    if (repeating()) {
        endRepetition();
        notices_.showNotice(NoticeInformation, kRepeatCancelled, 2);
        return;
    }
    const QString selected = surface_.selectedText().trimmed();
    const int from = surface_.selectionStart();
    const int to = surface_.selectionEnd();
    int first = -1;
    int last = -1;
    if (!selected.isEmpty() && hasSubtitles_) {
        for (int i = 0; i < table_.count; ++i) {
            const CourseSentence& r = table_.records[static_cast<std::size_t>(i)];
            // Touching a line partly selects all of it, but a selection that ends exactly at a
            // line's start leaves that line out.
            if (r.fgntxtlen > 0 && recordStart(i) < to && recordEnd(i) > from) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
    }
    if (first < 0) {
        notices_.showNotice(NoticeError, kSelectPassage, 5);
        return;
    }
    qint64 start = table_.records[static_cast<std::size_t>(first)].starttime;
    qint64 end = table_.records[static_cast<std::size_t>(first)].endtime;
    // The earliest start and latest end are sought because neighbouring lines need not be in time
    // order.
    for (int i = first; i <= last; ++i) {
        start = std::min<qint64>(start, table_.records[static_cast<std::size_t>(i)].starttime);
        end = std::max<qint64>(end, table_.records[static_cast<std::size_t>(i)].endtime);
    }
    // A passage that runs to the medium's end ("10,000,000 ms" of an LRC's
    // last line) ends a little before it, where the player can still go back.
    const qint64 length = course_.length();
    // With a length of 60000, an end of 10,000,000 becomes 59750. A passage starting at 59900 ends
    // at 59901, so it never becomes empty. An unknown length leaves the end as it is.
    if (length > 0 && end > length - 250)
        end = std::max(start + 1, length - 250);
    passageStart_ = start;
    passageEnd_ = end;
    passageFrom_ = recordStart(first);
    passageTo_ = recordEnd(last);
    repeatsLeft_ = kRepeats;
    surface_.mark(passageFrom_, passageTo_, CourseViewSurface::Mark::Passage);
    if (heard_ >= 0)
        surface_.mark(recordStart(heard_), recordEnd(heard_), CourseViewSurface::Mark::Heard);
    // The passage shows marked, not selected.
    surface_.setCaret(passageFrom_);
    playFrom(passageStart_);
    inSightMode_ = state_.appMode;
    timers_.arm(kFollowTimer, kFollowMs);
    notices_.showNotice(NoticeInformation, kRepeatsLeft.arg(repeatsLeft_), 2);
}

void CourseView::endRepetition()
{
    // The passage's range goes first, as clearing it also removes the mark of a heard sentence
    // inside it.
    surface_.unmark(passageFrom_, passageTo_);
    if (heard_ >= 0 && heard_ < table_.count)
        surface_.mark(recordStart(heard_), recordEnd(heard_), CourseViewSurface::Mark::Heard);
    repeatsLeft_ = 0;
    passageStart_ = -1;
    // repeating() tests this value, so the reset is what ends the repetition.
    passageEnd_ = -1;
}

void CourseView::clicked(int position)
{
    if (!clickToRead_ || !hasSubtitles_ || state_.appMode != ModeNone)
        return;
    inSightMode_ = ModeNone;
    const int block = surface_.blockAt(position);
    if (block < 0 || block >= table_.count)
        return;
    // Paragraph and record numbers are the same, so the block indexes the table directly.
    playFrom(table_.records[static_cast<std::size_t>(block)].starttime);
    timers_.arm(kFollowTimer, kFollowMs);
}

void CourseView::setFontSize(const QString& text)
{
    const auto points = ParseFontSize(text);
    if (!points) {
        notices_.showNotice(NoticeError, kFontSizeRange, 5);
        return;
    }
    settings_.fontSize = *points;
    surface_.applyFont(face_, *points);
}

void CourseView::setTextColour(int colorref)
{
    settings_.textColour = colorref;
    surface_.applyColours(settings_.textColour, settings_.backgroundColour);
}

void CourseView::setBackgroundColour(int colorref)
{
    settings_.backgroundColour = colorref;
    surface_.applyColours(settings_.textColour, settings_.backgroundColour);
}

void CourseView::restoreDefaults()
{
    const UiSettings defaults;
    // The face lives only in this object, whereas size and colours are written to the settings.
    face_ = kDefaultFace;
    settings_.fontSize = kDefaultPoints;
    settings_.textColour = defaults.textColour;
    settings_.backgroundColour = defaults.backgroundColour;
    applySettings();
}

void CourseView::applySettings()
{
    surface_.applyFont(face_, settings_.fontSize);
    surface_.applyColours(settings_.textColour, settings_.backgroundColour);
}

} // namespace lumo
