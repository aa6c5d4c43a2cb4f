#pragma once
// Timing a course's sentences against its medium: the sentences of the text
// file beside the medium (".lrc" or ".txt"), a start and an end marked for
// each while the medium plays in the editor's own player, and the result
// written beside the medium as an LRC file, a time-tagged English line and
// its Chinese line for each sentence. A sentence not marked yet has no time
// (-1) and is written without a tag; the course's reader passes over it.

#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "engines/player/media_player.h"
#include "stores/course_table.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace lumo {

inline const QString kOpenMediaFile = QStringLiteral("请打开媒体文件！");
inline const QString kNoTextFile = QStringLiteral("没有发现视频对应的文本文件！");
inline const QString kExportBusy = QStringLiteral("正在更新字幕文件！");
inline const QString kExportFailed = QStringLiteral("字幕文件写入失败：%1");
// The course plays the exported file from now on (it is found before any
// other script beside the medium).
inline const QString kExportDone = QStringLiteral("字幕已导出到 %1，课件从现在起按这个文件播放。");
inline const QString kExportReplaces = QStringLiteral("字幕已导出到 %1，课件从现在起按这个文件播放，不再用 %2。");
inline const QString kExportUntimed = QStringLiteral("还有%1句没有标记时间，课件不显示这些句子。");
inline const QString kMarkNeedsTime = QStringLiteral("媒体没有在播放，没有时间可以标记：请按“播放/暂停”。");
inline const QString kMarkWhileStill = QStringLiteral("媒体没有在播放，标记的是它停住处的时间 %1。");

// A start or end not marked yet.
inline constexpr qint32 kUnmarked = -1;
// The end of the last sentences of an LRC, which has no end of its own.
inline constexpr qint32 kNoEnd = 10000000;

// The tag of a start time: "[mm:ss.xx]", minutes at least two digits and xx
// the hundredths (65,432 ms is "[01:05.43]").
QString LrcTimeTag(qint64 ms);
// A time as the editor's list shows it, "mm:ss.xx" like the tag; empty for
// none (not marked, or the open end of an LRC's last sentences).
QString EditorTimeText(qint64 ms);

struct EditorScript {
    QStringList english;
    QStringList chinese;
    std::vector<qint32> starts;
    std::vector<qint32> ends;
    int size() const { return static_cast<int>(english.size()); }
};

// The sentences of an editor text: pairs of lines (English, Chinese) from a
// ".txt", not marked; or the editor's LRC layout, whose ends come from the
// course rows starting within 600 ms of a sentence (`course` may be null),
// else from the next sentence's start, and whose untagged English lines are
// sentences not marked. Lines are trimmed and "’" becomes "'".
EditorScript ReadEditorText(const QString& text, bool lrc, const CourseTable* course);
// The LRC file of a script, as export writes it: a sentence not marked has
// its English line without a tag.
QByteArray EditorLrcBytes(const EditorScript& script);

class ScriptEditor final : public TimerClient {
public:
    static constexpr int kJumpTimer = 110;
    static constexpr int kJumpMs = 200;
    // The player's time and state shown while a medium is open.
    static constexpr int kClockTimer = 111;
    static constexpr int kClockMs = 100;
    static constexpr int kMaxSentences = 20000;
    static constexpr int kBackMs = 2000;
    static constexpr int kForwardMs = 5000;

    ScriptEditor(TimerClock& clock, NoticeSink& notices, MediaPlayer& player);

    // The course rows that give the ends of an LRC's sentences.
    void setCourseRows(const CourseTable* course) { course_ = course; }
    // Opens a medium with its text file and plays it; false (and the
    // learner told why) when it is no medium or has no text file.
    bool openMedium(const QString& mediaPath);
    void playPause();
    // The editor is out of sight: its medium pauses.
    void leave();
    void back();
    void forward();
    // The current sentence starts, or ends and the next starts, at the
    // medium's time now; nothing is marked while the time is unknown.
    void markStart();
    void markEnd();
    // A double click on a row: 200 ms later that sentence is the current one
    // and the medium goes to its start.
    void rowDoubleClicked(int row);
    // Times found automatically: each sentence found gets its start and
    // end, but with `keepMarked` one that has a start keeps it; a sentence
    // not found keeps what it had. Returns how many changed.
    int takeTimes(const std::vector<qint32>& starts, const std::vector<qint32>& ends, bool keepMarked);
    // How many sentences have a start.
    int markedCount() const;
    // Writes "<medium>.lrc" (replacing it whole), the script the course plays
    // from now on; false with the reason told.
    bool exportLrc();

    const EditorScript& script() const { return script_; }
    int currentLine() const { return current_; }
    const QString& mediaPath() const { return media_; }
    // Where the editor's player is in the medium (ms, -1 unknown).
    qint64 position() const { return player_.time(); }
    const QString& textPath() const { return text_; }
    // What the editor shows above its buttons: the player's state and time,
    // where the sentences come from and where export writes them.
    QString clockText() const;
    QString filesText() const;
    // The list shows the script anew (after opening), its marks, or moves
    // its mark.
    void setChanged(std::function<void()> f) { changed_ = std::move(f); }
    // Every 100 ms while a medium is open: the player's time moved.
    void setClockChanged(std::function<void()> f) { clockChanged_ = std::move(f); }
    // After an export: the medium and the script written for it.
    void setExported(std::function<void(const QString&, const QString&)> f) { exported_ = std::move(f); }

    void onTimer(int id) override;

private:
    // The medium's time for a mark, or -1 (the learner told why).
    qint64 markTime();

    TimerHost timers_;
    NoticeSink& notices_;
    MediaPlayer& player_;
    const CourseTable* course_ = nullptr;
    EditorScript script_;
    QString media_;
    QString text_;
    int current_ = 0;
    int pendingRow_ = -1;
    bool exporting_ = false;
    std::function<void()> changed_;
    std::function<void()> clockChanged_;
    std::function<void(const QString&, const QString&)> exported_;
};

} // namespace lumo
