#pragma once
// The text of an opened course medium, following the medium: the course's
// English texts one to a line, the sentence being heard marked, a selected
// passage repeated, gaps without text skipped on request, a click on a line
// playing it. The widget that shows the text is behind CourseViewSurface.

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "core/ui_settings.h"
#include "engines/player/media_player.h"
#include "stores/course_table.h"

#include <QString>
#include <functional>
#include <optional>

namespace lumo {

inline const QString kNoSubtitleText = QStringLiteral("No Subtitle!");
inline const QString kRepeatCancelled = QStringLiteral("已取消复读。");
inline const QString kSelectPassage = QStringLiteral("请选择要复读的句子或段落！");
inline const QString kRepeatsLeft = QStringLiteral("正在复读，还要读%1次。");
// The medium's file name.
inline const QString kCannotPlayMedium = QStringLiteral("无法播放“%1”：它不是能播放的音频或视频文件。");
inline const QString kFontSizeRange = QStringLiteral("The number must be between 1 and 1638.");

// What the course view asks of the widget that shows its text. Positions are
// character indexes into the shown text.
class CourseViewSurface {
public:
    enum class Mark { Heard, Passage };
    virtual ~CourseViewSurface() = default;
    virtual void showText(const QString& text) = 0;
    // Start and length of paragraph `block` (one course line each); -1 when
    // there is no such paragraph.
    virtual int blockStart(int block) const = 0;
    virtual int blockLength(int block) const = 0;
    // The paragraph holding a position.
    virtual int blockAt(int position) const = 0;
    // Pixels from the top of line 0 to the top of line 1, and the client height.
    virtual int lineHeight() const = 0;
    virtual int clientHeight() const = 0;
    // The top of the line holding a position, in client pixels.
    virtual int lineTop(int position) const = 0;
    virtual void scrollLines(int lines) = 0; // up when negative
    virtual void setCaret(int position) = 0;
    virtual void mark(int start, int end, Mark kind) = 0;
    // The default format again on a range.
    virtual void unmark(int start, int end) = 0;
    virtual int selectionStart() const = 0;
    virtual int selectionEnd() const = 0;
    virtual QString selectedText() const = 0;
    virtual void applyFont(const QString& face, int points) = 0;
    virtual void applyColours(int textColorref, int backgroundColorref) = 0;
};

// The record whose time span holds `ms` (the latest starting one when spans
// overlap); -1 in a gap.
int RecordAtTime(const CourseTable& table, qint64 ms);
// The first record starting after `ms`; -1 when none does.
int NextRecordAfter(const CourseTable& table, qint64 ms);
// A font size typed by the learner, in points; nullopt unless it is a
// number of 1 to 1638 points (50 to 32,760 twentieths).
std::optional<int> ParseFontSize(const QString& text);

class CourseView final : public TimerClient {
public:
    static constexpr int kFollowTimer = 300;
    static constexpr int kFollowMs = 300;
    static constexpr int kLayoutTimer = 3600;
    static constexpr int kLayoutMs = 300;
    static constexpr int kTopTimer = 3700;
    static constexpr int kTopMs = 1000;
    static constexpr int kRepeats = 6;
    // A gap shorter than this is heard through even when gaps are skipped.
    static constexpr int kShortGapMs = 1000;
    static constexpr int kDefaultPoints = 32;
    inline static const QString kDefaultFace = QStringLiteral("楷体");

    CourseView(TimerClock& clock, AppState& state, UiSettings& settings, NoticeSink& notices,
               MediaPlayer& course, CourseViewSurface& surface);

    // Reads the script into the course table and shows its English texts,
    // one to a line, or "No Subtitle!"; lays them out 300 ms later.
    void ShowCourseText(const QString& scriptPath);
    CourseTable& table() { return table_; }
    const CourseTable& table() const { return table_; }
    bool hasSubtitles() const { return hasSubtitles_; }
    // Starts following the course player (the medium was just opened)
    // while the pane of `mode` is in sight (0: this view). A medium the
    // player gives up on — an error, or an end before it ever played with
    // no length known, as libVLC ends a file that is no medium — is told
    // once (kCannotPlayMedium).
    void follow(int mode = ModeNone);
    // The course is no longer in sight: it pauses, a repetition ends.
    void leave();

    // Repeat the selected passage; a second press cancels.
    void repeatSelection();
    bool repeating() const { return passageEnd_ >= 0; }
    // A click on the text while click-to-read is on plays that line.
    void toggleClickToRead() { clickToRead_ = !clickToRead_; }
    bool clickToRead() const { return clickToRead_; }
    void clicked(int position);

    void setFontSize(const QString& text);
    void setTextColour(int colorref);
    void setBackgroundColour(int colorref);
    void restoreDefaults();
    void toggleSkipBlank() { settings_.skipBlank = settings_.skipBlank ? 0 : 1; }
    // Applies the settings' font and colours (start-up).
    void applySettings();
    const QString& face() const { return face_; }

    // Scrolls on when a position is close to the bottom of the view.
    void keepInSight(int position);
    // The record being heard (-1 none).
    int heardRecord() const { return heard_; }
    // Marks `record` as heard while the course is paused (the sentence check
    // waits for it, the course moved back to its end).
    void showHeard(int record)
    {
        if (record >= 0 && record < table_.count && record != heard_)
            markHeard(record);
    }
    // Called whenever the course is found out of sight (the sentence check ends).
    void setLeft(std::function<void()> f) { left_ = std::move(f); }
    // Called with the English and Chinese text of each record as it is heard.
    void setShowLine(std::function<void(const QString&, const QString&)> f) { showLine_ = std::move(f); }

    void onTimer(int id) override;

private:
    void layOut();
    void tick();
    void endRepetition();
    void markHeard(int record);
    // Plays from `ms`; a stopped or finished medium first starts again and
    // is moved once it plays.
    void playFrom(qint64 ms);
    int recordStart(int record) const;
    int recordEnd(int record) const;

    TimerHost timers_;
    AppState& state_;
    UiSettings& settings_;
    NoticeSink& notices_;
    MediaPlayer& course_;
    CourseViewSurface& surface_;
    CourseTable table_;
    bool hasSubtitles_ = false;
    bool clickToRead_ = false;
    QString face_ = QStringLiteral("微软雅黑");
    int linesPerPage_ = 1;
    int lineHeight_ = 10;
    int heard_ = -1;
    int inSightMode_ = ModeNone;
    int repeatsLeft_ = 0;
    qint64 passageStart_ = -1;
    qint64 passageEnd_ = -1;
    qint64 pendingSeek_ = -1;
    bool played_ = false;         // seen playing since follow()
    bool unplayableTold_ = false; // kCannotPlayMedium shown since follow()
    int seekTicks_ = 0; // ticks left in which the player may still show the old time
    int passageFrom_ = 0; // character range of the passage
    int passageTo_ = 0;
    std::function<void(const QString&, const QString&)> showLine_;
    std::function<void()> left_;
};

} // namespace lumo
