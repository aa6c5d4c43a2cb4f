#pragma once
// The course media the learner put into the course folder, and opening one:
// its script found beside it, its text shown, the medium played.

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "engines/player/media_player.h"

#include <QStringList>

namespace lumo {

inline const QString kCourseFileMissing = QStringLiteral("播放文件不存在！");
inline const QString kNoSubtitleFile = QStringLiteral("没有发现字幕文件！");

// The audio and video files of `folder` (not its subfolders), full paths in
// the order of their names; none when the folder is missing.
QStringList UserCourseFiles(const QString& folder);

// What opening a course asks of the rest of the program.
class LocalCourseSteps {
public:
    virtual ~LocalCourseSteps() = default;
    // The catalogue marks the medium at `index` of the list as playing.
    virtual void markPlaying(int index) = 0;
    // The text view reads the script and shows its text.
    virtual void showCourseText(const QString& scriptPath) = 0;
    // Every pane is hidden, so the text view is in sight.
    virtual void hideAllPanes() = 0;
    // The view follows the course player from now on, while the pane of
    // `mode` (0: the text view) stays in sight.
    virtual void followCourse(int mode) = 0;
};

// Opens `media[index]` (the first when `index` is negative) on the course
// player. Returns the script found beside it, empty for none.
QString PlayLocalCourse(const QStringList& media, int index, const QString& blankScript, MediaPlayer& course,
                        NoticeSink& notices, AppState& state, LocalCourseSteps& steps);

} // namespace lumo
