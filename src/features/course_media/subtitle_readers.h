#pragma once
// Reading a course medium's subtitle script into the course table: the
// course table's own store (".script", ".jar"), SubRip (".srt", ".nsub"),
// SubStation (".ass", ".ssa", ".mysub") and LRC (".lrc"). Files are decoded
// as UTF-8, UTF-16 or GBK, whichever they are. Malformed lines give what
// can be read of them; nothing is reported for them.

#include "stores/course_table.h"

#include <QString>

namespace lumo {

class NoticeSink;

// The readers on a decoded text; each clears the table first and stops at
// the table's 3,000 cues (returning false when cues were left out).
bool ReadSubRip(const QString& text, CourseTable& table);
bool ReadSubStation(const QString& text, CourseTable& table);
bool ReadLrc(const QString& text, CourseTable& table);

// LoadSubtitleScript: the reader chosen by the script's extension; any
// other extension (the blank script ".lumosub" too) reads nothing. A
// script cut at 3,000 cues is told (kScriptTooLong). Returns whether the
// table holds cues.
bool LoadSubtitleScript(const QString& scriptPath, CourseTable& table, NoticeSink& notices);

// The start time of an LRC line's tag "[mm:ss.xx]" in milliseconds; -1
// when the line starts with no tag. Two fraction digits are hundredths,
// three milliseconds, one tenths.
qint32 LrcTagTime(const QString& line);

} // namespace lumo
