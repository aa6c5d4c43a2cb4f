#pragma once
// Timing a course's sentences against its medium: the sentences of the text
// file beside the medium (".lrc" or ".txt"), a start and an end marked for
// each while the medium plays in the editor's own player, and the result
// written beside the medium as an LRC file, a time-tagged English line and
// its Chinese line for each sentence.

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
inline const QString kExportDone = QStringLiteral("字幕已导出到 %1");
inline const QString kExportUntimed = QStringLiteral("字幕已导出到 %1，还有%2句没有标记时间。");

// The tag of a start time: "[mm:ss.xx]", minutes at least two digits and xx
// the hundredths (65,432 ms is "[01:05.43]").
QString LrcTimeTag(qint64 ms);

struct EditorScript {
    QStringList english;
    QStringList chinese;
    std::vector<qint32> starts;
    std::vector<qint32> ends;
    int size() const { return static_cast<int>(english.size()); }
};

// The sentences of an editor text: pairs of lines (English, Chinese) from a
// ".txt", or the editor's LRC layout, whose ends come from the course rows
// starting within 600 ms of a sentence (`course` may be null), else from the
// next sentence's start. Lines are trimmed and "’" becomes "'".
EditorScript ReadEditorText(const QString& text, bool lrc, const CourseTable* course);
// The LRC file of a script, as export writes it.
QByteArray EditorLrcBytes(const EditorScript& script);

class ScriptEditor final : public TimerClient {
public:
    static constexpr int kJumpTimer = 110;
    static constexpr int kJumpMs = 200;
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
    void markStart();
    void markEnd();
    // A double click on a row: 200 ms later that sentence is the current one
    // and the medium goes to its start.
    void rowDoubleClicked(int row);
    // Writes "<medium>.lrc" (replacing it whole); false with the reason told.
    bool exportLrc();

    const EditorScript& script() const { return script_; }
    int currentLine() const { return current_; }
    const QString& mediaPath() const { return media_; }
    // Where the editor's player is in the medium (ms, -1 unknown).
    qint64 position() const { return player_.time(); }
    const QString& textPath() const { return text_; }
    // The list shows the script anew (after opening) or moves its mark.
    void setChanged(std::function<void()> f) { changed_ = std::move(f); }

    void onTimer(int id) override;

private:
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
};

} // namespace lumo
