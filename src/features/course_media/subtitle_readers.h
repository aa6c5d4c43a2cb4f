#pragma once
// The text readers of course media's subtitle scripts — SubRip, SubStation
// and LRC — into the course table; which reader reads which extension is
// the list of subtitle_formats.h. Files are decoded
// as UTF-8, UTF-16 or GBK, whichever they are. Malformed lines give what
// can be read of them; NUL characters are no part of any text. A negative
// time is no time: a cue without a start is left out, one whose end is
// missing or before its start gets one (the next cue's start, at most
// kMendedCueMs after its own).

#include "stores/course_table.h"

#include <QString>

namespace lumo {

class NoticeSink;

inline constexpr qint64 kMaxScriptBytes = 32 * 1024 * 1024;
inline constexpr qint32 kMendedCueMs = 3000;
// The script's file name and the limit in MB.
inline const QString kScriptTooLarge = QStringLiteral("字幕文件“%1”太大（超过%2 MB），无法载入。");
inline const QString kCueTimesRepaired = QStringLiteral("字幕中有的句子时间不对：已修正%1句，已略去%2句。");

// The cues whose times a reader mended or, having no start, left out.
struct CueRepairs {
    int mended = 0;
    int dropped = 0;
};

// The readers on a decoded text; each clears the table first and stops at
// the table's 3,000 cues (returning false when cues were left out). An LRC
// line may carry several time tags, each a cue of its text; LRC cues are
// stored in time order, the others in the order of the text.
bool ReadSubRip(const QString& text, CourseTable& table, CueRepairs* repairs = nullptr);
bool ReadSubStation(const QString& text, CourseTable& table, CueRepairs* repairs = nullptr);
bool ReadLrc(const QString& text, CourseTable& table, CueRepairs* repairs = nullptr);

// A text script read from its file by `reader`. A script larger than
// kMaxScriptBytes is not read and is told (kScriptTooLarge); a script cut at
// 3,000 cues (kScriptTooLong) or with cues mended or left out
// (kCueTimesRepaired) is told in one notice. Returns whether the table holds
// cues.
using TextScriptReader = bool (*)(const QString&, CourseTable&, CueRepairs*);
bool LoadTextScript(const QString& scriptPath, CourseTable& table, NoticeSink& notices, TextScriptReader reader);

// LoadSubtitleScript: the script read by the reader of its extension
// (`SubtitleReaderFor`); an extension no reader has reads nothing.
// Returns whether the table holds cues.
bool LoadSubtitleScript(const QString& scriptPath, CourseTable& table, NoticeSink& notices);

// The start time of an LRC line's tag "[mm:ss.xx]" in milliseconds; -1
// when the line starts with no tag. Two fraction digits are hundredths,
// three milliseconds, one tenths.
qint32 LrcTagTime(const QString& line);

} // namespace lumo
