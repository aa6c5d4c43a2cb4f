#pragma once
// The timed sentences of a course medium, read from its subtitle script
// (a keyword store with one row per sentence).

#include "core/notice_sink.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace lumo {

struct CourseSentence {
    qint32 linecnt = 0;
    qint32 starttime = 0; // ms
    qint32 endtime = 0;   // ms
    qint32 fgnstartpos = 0;
    qint32 fgntxtlen = 0;
    qint32 chnstartpos = 0;
    qint32 chntxtlen = 0;
};

struct CourseTable {
    static constexpr int kCapacity = 3000;

    std::array<CourseSentence, kCapacity> records{};
    std::array<qint32, kCapacity> viewPositions{}; // filled by the text view
    QStringList english;
    QStringList chinese;
    int count = 0;
    qint32 textLength = 0; // end time of the last record read
    QString allText;       // every English text, for searching

    void clear();
};

inline const QString kScriptOpenFailed = QStringLiteral("打开播放数据文件失败!");
inline const QString kScriptTooLong = QStringLiteral("字幕超过3000句，只载入前3000句。");

// Loads the table from `scriptPath`. An unopenable script leaves the table
// empty and tells the learner; a script of more than 3,000 sentences keeps
// the first 3,000 and says so. Returns whether the script was read.
bool LoadCourseTable(const QString& scriptPath, CourseTable& table, NoticeSink& notices);

} // namespace lumo
