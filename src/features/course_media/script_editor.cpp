/*
 * Holds the sentences of a course with a start and an end for each, and moves them between the
 * text beside a medium, the player's clock and an LRC file. openMedium fills the script through
 * ReadEditorText, marks and takeTimes change its times by index, and exportLrc writes it with
 * EditorLrcBytes. Marks go to the current sentence, which markEnd and a delayed double click move
 * on. The file keeps starts only, so ends are worked out anew on reading. Owners learn of changes
 * through the callbacks.
 */
#include "script_editor.h"

#include "core/atomic_file.h"
#include "core/text_decode.h"
#include "features/course_media/subtitle_files.h"

#include <QFileInfo>
#include <algorithm>

namespace lumo {

namespace {

// Only the length and the two brackets are tested, which is enough for field() to stay inside the
// line; the characters between may be anything.
bool isTagLine(const QString& line)
{
    return line.size() >= 10 && line.at(0) == QLatin1Char('[') && line.at(9) == QLatin1Char(']');
}

// Two characters of a tag as a number; anything but digits reads as 0.
int field(const QString& line, int at)
{
    int value = 0;
    for (int i = at; i < at + 2; ++i)
        value = value * 10 + (line.at(i).isDigit() ? line.at(i).digitValue() : 0);
    return value;
}

// "[01:05.43]" gives 1 * 60000 + 5 * 1000 + 43 * 10 = 65,430 ms, so a start of 65,432 comes back 2
// ms earlier after an export.
qint32 tagStart(const QString& line)
{
    return field(line, 1) * 60000 + field(line, 4) * 1000 + field(line, 7) * 10;
}

// The end of the course row starting within 600 ms of `start`, or -1.
qint32 courseEnd(const CourseTable* course, qint32 start)
{
    if (!course)
        return -1;
    for (int i = 0; i < course->count; ++i) {
        const CourseSentence& r = course->records[static_cast<std::size_t>(i)];
        // The first row near enough decides, even if a later one is nearer. For a start of 65,430
        // a row from 65,000 to 68,000 gives 68,000; a row that ends before the start gives -1 and
        // ends the search.
        if (std::abs(r.starttime - start) < 600)
            return r.endtime >= start ? r.endtime : -1;
    }
    return -1;
}

} // namespace

QString LrcTimeTag(qint64 ms)
{
    // A negative time would become "[00:00.00]", so callers test for an unmarked start before
    // asking for a tag.
    ms = std::max<qint64>(0, ms);
    const qint64 minutes = ms / 60000;
    const qint64 seconds = ms / 1000 - minutes * 60;
    // Padded to three digits before it is cut to two: 32 ms is "032" and then "03", where an
    // unpadded "32" would read as 320 ms.
    const QString millis = QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    return QStringLiteral("[%1:%2.%3]")
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(seconds, 2, 10, QLatin1Char('0'))
        .arg(millis.left(2));
}

QString EditorTimeText(qint64 ms)
{
    if (ms < 0 || ms >= kNoEnd)
        return {};
    return LrcTimeTag(ms).mid(1).chopped(1);
}

EditorScript ReadEditorText(const QString& text, bool lrc, const CourseTable* course)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        // Trimming also takes off the "\r" that a CRLF file leaves at the end of each line after
        // the split.
        l = l.trimmed();
        l.replace(QChar(0x2019), QLatin1Char('\''));
    }
    // Empty lines at the end would otherwise become empty sentences in a ".txt" and shift the
    // count from the end used for an LRC below.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    EditorScript script;
    // All four lists grow together here, which keeps them the same length for access by index.
    // Sentences beyond kMaxSentences are dropped without a notice.
    auto add = [&](const QString& english, const QString& chinese, qint32 start, qint32 end) {
        if (script.size() >= ScriptEditor::kMaxSentences)
            return;
        script.english.append(english);
        script.chinese.append(chinese);
        script.starts.push_back(start);
        script.ends.push_back(end);
    };
    if (!lrc) {
        // An odd last line gets an empty Chinese line from value(). Empty lines in the middle
        // count as lines, so one of them shifts the pairs after it.
        for (qsizetype i = 0; i < lines.size(); i += 2)
            add(lines[i], lines.value(i + 1), kUnmarked, kUnmarked);
        return script;
    }
    const qsizetype n = lines.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (!isTagLine(lines[i])) {
            // A sentence exported before it was marked; other tags ("[ti:…]")
            // and empty lines are no sentences.
            if (lines[i].isEmpty() || lines[i].startsWith(QLatin1Char('[')))
                continue;
            const QString english = lines[i];
            // An empty line is taken as the Chinese one too, because EditorLrcBytes writes that
            // line even when there is no translation.
            QString chinese;
            if (i + 1 < n && !isTagLine(lines[i + 1]))
                chinese = lines[++i];
            add(english, chinese, kUnmarked, kUnmarked);
            continue;
        }
        const qint32 start = tagStart(lines[i]);
        qint32 end = courseEnd(course, start);
        if (end < 0) {
            end = i >= n - 3 ? kNoEnd : start;
            for (qsizetype j = i + 1; j < n; ++j)
                if (isTagLine(lines[j])) {
                    end = tagStart(lines[j]);
                    break;
                }
        }
        const QString english = lines[i].mid(10).trimmed();
        // The Chinese line follows its English line; a file of tag lines
        // only has none.
        QString chinese;
        // Moving i on here keeps the loop from reading the Chinese line as an unmarked sentence.
        if (i + 1 < n && !isTagLine(lines[i + 1]))
            chinese = lines[++i];
        add(english, chinese, start, end);
    }
    return script;
}

QByteArray EditorLrcBytes(const EditorScript& script)
{
    QByteArray out;
    for (int i = 0; i < script.size(); ++i) {
        QString english = script.english[i];
        QString chinese = script.chinese.value(i);
        english.replace(QLatin1Char('*'), QLatin1Char('\''));
        chinese.replace(QLatin1Char('*'), QLatin1Char('\''));
        // Ends are not written. A negative start leaves the tag out, and ReadEditorText then reads
        // the line back as unmarked.
        const qint32 start = script.starts[static_cast<std::size_t>(i)];
        out += ((start < 0 ? QString() : LrcTimeTag(start)) + english + QLatin1Char('\n')).toUtf8();
        out += (chinese + QLatin1Char('\n')).toUtf8();
    }
    return out;
}

ScriptEditor::ScriptEditor(TimerClock& clock, NoticeSink& notices, MediaPlayer& player)
    : timers_(clock, *this), notices_(notices), player_(player)
{
}

// Everything that can fail here with a notice comes before the first member is changed, so a
// refused medium leaves the open one, its script and its playback alone. The ".lrc" is preferred
// to the ".txt".
bool ScriptEditor::openMedium(const QString& mediaPath)
{
    const MediaKind kind = MediaFileKind(mediaPath);
    if (kind != MediaKind::Video && kind != MediaKind::Audio) {
        notices_.showNotice(NoticeError, kOpenMediaFile, 5);
        return false;
    }
    QString textPath = ReplaceExtension(mediaPath, QStringLiteral(".lrc"));
    if (!QFileInfo(textPath).isFile())
        textPath = ReplaceExtension(mediaPath, QStringLiteral(".txt"));
    const std::optional<QString> text = QFileInfo(textPath).isFile() ? readTextFile(textPath) : std::nullopt;
    if (!text) {
        notices_.showNotice(NoticeError, kNoTextFile, 5);
        return false;
    }
    media_ = mediaPath;
    text_ = textPath;
    // The course rows are used at this moment only: setCourseRows has to come before openMedium,
    // as it does not read the script again.
    script_ = ReadEditorText(*text, FileExtension(textPath) == QLatin1String(".lrc"), course_);
    current_ = 0;
    if (changed_)
        changed_();
    player_.stop();
    player_.open(media_);
    player_.play();
    timers_.arm(kClockTimer, kClockMs);
    return true;
}

void ScriptEditor::playPause()
{
    if (media_.isEmpty()) {
        notices_.showNotice(NoticeError, kOpenMediaFile, 5);
        return;
    }
    if (player_.isPlaying()) {
        player_.pause();
        return;
    }
    // Only a paused medium goes on where it was; in any other state that is not playing it is
    // opened again first.
    if (player_.state() != MediaPaused)
        player_.open(media_);
    player_.play();
}

int ScriptEditor::takeTimes(const std::vector<qint32>& starts, const std::vector<qint32>& ends, bool keepMarked)
{
    int changed = 0;
    const int n = std::min({script_.size(), int(starts.size()), int(ends.size())});
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // A sentence with a start keeps its end as well. With keepMarked, starts of -1 and 4000
        // and found times of 1000 and 5200, the first becomes 1000, the second stays 4000 and the
        // result is 1.
        if (starts[at] < 0 || (keepMarked && script_.starts[at] != kUnmarked))
            continue;
        script_.starts[at] = starts[at];
        script_.ends[at] = ends[at];
        ++changed;
    }
    if (changed > 0 && changed_)
        changed_();
    return changed;
}

int ScriptEditor::markedCount() const
{
    return int(std::count_if(script_.starts.begin(), script_.starts.end(), [](qint32 s) { return s != kUnmarked; }));
}

void ScriptEditor::leave()
{
    if (player_.isPlaying())
        player_.pause();
}

void ScriptEditor::back()
{
    // 1500 ms would go to -500 and is held at 0.
    player_.setTime(std::max<qint64>(0, player_.time() - kBackMs));
}

void ScriptEditor::forward()
{
    player_.setTime(player_.time() + kForwardMs);
}

qint64 ScriptEditor::markTime()
{
    const qint64 now = player_.time();
    if (now < 0) {
        notices_.showNotice(NoticeError, kMarkNeedsTime, 5);
        return -1;
    }
    // Marks made while nothing moves all get the same time.
    if (!player_.isPlaying())
        notices_.showNotice(NoticeWarning, kMarkWhileStill.arg(EditorTimeText(now)), 5);
    // Kept below kNoEnd, so that a mark is never taken for the open end, and small enough for the
    // casts to qint32.
    return std::min<qint64>(now, kNoEnd - 1);
}

void ScriptEditor::markStart()
{
    // Also covers an empty script, where current_ is 0 and there is no sentence to mark.
    if (current_ >= script_.size())
        return;
    const qint64 now = markTime();
    if (now < 0)
        return;
    script_.starts[static_cast<std::size_t>(current_)] = static_cast<qint32>(now);
    if (changed_)
        changed_();
}

// One press at 12,000 ms on sentence 3 of a longer script ends it there, starts sentence 4 at the
// same time, replacing any start it had, and makes 4 the current one. On the last sentence the
// current one stays, so another press replaces its end.
void ScriptEditor::markEnd()
{
    if (current_ >= script_.size())
        return;
    const qint64 time = markTime();
    if (time < 0)
        return;
    const auto now = static_cast<qint32>(time);
    script_.ends[static_cast<std::size_t>(current_)] = now;
    if (current_ + 1 < script_.size()) {
        script_.starts[static_cast<std::size_t>(current_ + 1)] = now;
        ++current_;
    }
    if (changed_)
        changed_();
}

// The row is checked when the timer fires, not here, since another script may have been opened in
// between. A second double click before that replaces the row.
void ScriptEditor::rowDoubleClicked(int row)
{
    pendingRow_ = row;
    timers_.arm(kJumpTimer, kJumpMs);
}

void ScriptEditor::onTimer(int id)
{
    if (id == kClockTimer) {
        if (clockChanged_)
            clockChanged_();
        return;
    }
    if (id != kJumpTimer)
        return;
    // Killed at once, so each double click jumps a single time.
    timers_.kill(kJumpTimer);
    if (pendingRow_ < 0 || pendingRow_ >= script_.size())
        return;
    current_ = pendingRow_;
    const qint32 start = script_.starts[static_cast<std::size_t>(current_)];
    // A sentence without a start still becomes the current one, but the medium stays where it is.
    if (start >= 0)
        player_.setTime(start);
    if (changed_)
        changed_();
}

QString ScriptEditor::clockText() const
{
    if (media_.isEmpty())
        return QStringLiteral("没有打开媒体");
    QString state;
    switch (player_.state()) {
    case MediaPlaying:
        state = QStringLiteral("播放中");
        break;
    case MediaPaused:
        state = QStringLiteral("已暂停");
        break;
    case MediaEnded:
        state = QStringLiteral("已放完");
        break;
    case MediaOpening:
    case MediaBuffering:
        state = QStringLiteral("正在打开");
        break;
    default:
        state = QStringLiteral("已停止");
        break;
    }
    // Both texts are empty for an unknown time, so the line shows the state alone, or the state
    // and the time without a length.
    const QString now = EditorTimeText(player_.time());
    const QString length = EditorTimeText(player_.length());
    if (now.isEmpty())
        return state;
    return length.isEmpty() ? state + QLatin1Char(' ') + now : state + QLatin1Char(' ') + now + QStringLiteral(" / ") + length;
}

QString ScriptEditor::filesText() const
{
    if (media_.isEmpty())
        return {};
    const QString lrc = ReplaceExtension(media_, QStringLiteral(".lrc"));
    if (text_ == lrc)
        return QStringLiteral("句子来自并导出到 %1（课件按这个文件播放）").arg(FileNameOfPath(lrc));
    return QStringLiteral("句子来自 %1，导出到 %2（课件按导出的文件播放）")
        .arg(FileNameOfPath(text_), FileNameOfPath(lrc));
}

bool ScriptEditor::exportLrc()
{
    if (exporting_) {
        notices_.showNotice(NoticeError, kExportBusy, 5);
        return false;
    }
    if (media_.isEmpty()) {
        notices_.showNotice(NoticeError, kOpenMediaFile, 5);
        return false;
    }
    // Set while the player stops and the file is written, so an export asked for in that span is
    // refused.
    exporting_ = true;
    player_.stop();
    for (int i = 0; i < script_.size(); ++i) {
        qint32& end = script_.ends[static_cast<std::size_t>(i)];
        // An end marked before its start, such as 3000 for a start of 5000, is cleared. This
        // changes the script in the editor; the file has no ends.
        if (end < script_.starts[static_cast<std::size_t>(i)])
            end = kUnmarked;
    }
    const QString path = ReplaceExtension(media_, QStringLiteral(".lrc"));
    // The script the course played until now, when it was another file.
    QString replaced;
    // Has to be looked up before the write, while the new file is not there to be found.
    if (!QFileInfo(path).isFile())
        replaced = FindSubtitleFile(media_);
    QString error;
    const bool written = writeFileAtomically(path, EditorLrcBytes(script_), &error);
    // Cleared before the result is tested, so a failed write does not block the next export.
    exporting_ = false;
    if (!written) {
        notices_.showNotice(NoticeError, kExportFailed.arg(error), 8);
        return false;
    }
    // Changed only after a successful write; from then on filesText() names the LRC as both source
    // and target.
    text_ = path;
    const QString name = FileNameOfPath(path);
    QString notice = replaced.isEmpty() ? kExportDone.arg(name) : kExportReplaces.arg(name, FileNameOfPath(replaced));
    const auto untimed = std::count(script_.starts.begin(), script_.starts.end(), kUnmarked);
    // Unmarked sentences do not stop the export: the file is written and the notice becomes a
    // warning with their number.
    if (untimed > 0)
        notice += kExportUntimed.arg(untimed);
    notices_.showNotice(untimed > 0 ? NoticeWarning : NoticeInformation, notice, 8);
    if (changed_)
        changed_();
    if (exported_)
        exported_(media_, path);
    return true;
}

} // namespace lumo
