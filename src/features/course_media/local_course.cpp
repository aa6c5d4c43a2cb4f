/*
 * Lists the audio and video of a folder in counting order and opens one of them on the course
 * player. Opening records the medium and its script in the shared AppState and shows the text
 * before the player starts. Control then splits: with a script found, the panes are hidden and the
 * text view is followed; without one, the current pane stays and a notice is given.
 */
#include "local_course.h"

#include "features/course_media/subtitle_files.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace lumo {

namespace {
// A run of zeros becomes empty, so "0" and "000" count as the same number.
QStringView withoutLeadingZeros(QStringView digits)
{
    while (digits.startsWith(QLatin1Char('0')))
        digits = digits.mid(1);
    return digits;
}

// Names in the order a person counts them: "lesson 2" before "lesson 10".
bool namedBefore(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype si = i;
            const qsizetype sj = j;
            while (i < a.size() && a[i].isDigit())
                ++i;
            while (j < b.size() && b[j].isDigit())
                ++j;
            const QStringView na = withoutLeadingZeros(QStringView(a).mid(si, i - si));
            const QStringView nb = withoutLeadingZeros(QStringView(b).mid(sj, j - sj));
            // With zeros gone the longer run is the larger number: "2" (one digit) goes before
            // "10" (two). Nothing is converted, so long runs cannot overflow.
            if (na.size() != nb.size())
                return na.size() < nb.size();
            if (na != nb)
                return na < nb;
            continue;
        }
        const QChar ca = a[i].toCaseFolded();
        const QChar cb = b[j].toCaseFolded();
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // At least one name is used up here; the one with less left goes first.
    if ((a.size() - i) != (b.size() - j))
        return a.size() - i < b.size() - j;
    // Names differing only in case or leading zeros still get a fixed order.
    return a < b;
}
} // namespace

QStringList UserCourseFiles(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable)) {
        const MediaKind kind = MediaFileKind(info.fileName());
        if (kind == MediaKind::Video || kind == MediaKind::Audio)
            files.append(info.absoluteFilePath());
    }
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return namedBefore(QFileInfo(a).fileName(), QFileInfo(b).fileName());
    });
    return files;
}

QString PlayLocalCourse(const QStringList& media, int index, const QString& blankScript, MediaPlayer& course,
                        NoticeSink& notices, AppState& state, LocalCourseSteps& steps)
{
    if (index < 0)
        index = 0;
    // An index past the end gives an empty path and so the same notice as a missing file.
    const QString path = media.value(index);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        notices.showNotice(NoticeError, kCourseFileMissing, 5);
        return {};
    }
    // A refused path has returned by now, leaving state and player as they were.
    steps.markPlaying(index);
    const QString script = FindSubtitleFile(path);
    state.mediaPath = path;
    state.scriptPath = script.isEmpty() ? blankScript : script;
    steps.showCourseText(state.scriptPath);
    course.stop();
    course.open(path);
    course.play();
    if (script.isEmpty()) {
        steps.followCourse(state.appMode);
        notices.showNotice(NoticeError, kNoSubtitleFile, 3);
        return {};
    }
    steps.hideAllPanes();
    state.appMode = ModeNone;
    steps.followCourse(ModeNone);
    return script;
}

} // namespace lumo
