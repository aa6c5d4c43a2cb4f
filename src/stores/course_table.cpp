/*
 * Fills a fixed-capacity table of timed sentences from a subtitle script, ordered by start time.
 * The load clears the table first, then puts each row into the record at count and appends its
 * texts to the two language lists, so one index serves all three. A failed open and an over-long
 * script are reported through the notice sink.
 */
#include "course_table.h"

#include "stores/keyword_store.h"
#include "core/text_codec.h"

#include <QFileInfo>
#include <cstdint>

namespace lumo {

void CourseTable::clear()
{
    records.fill(CourseSentence{});
    viewPositions.fill(0);
    english.clear();
    chinese.clear();
    count = 0;
    textLength = 0;
    allText.clear();
}

namespace {
// A cell as a 32-bit number (a time, a position, a length); a number that
// does not fit (a huge REAL, an infinity) is no number: 0.
qint32 cellInt(const QString& cell)
{
    bool ok = false;
    const qint64 v = cell.toLongLong(&ok);
    if (ok)
        return v >= INT32_MIN && v <= INT32_MAX ? static_cast<qint32>(v) : 0;
    const double d = cell.toDouble(&ok);
    // The bounds lie one beyond the range because the cast drops the fraction: 2147483647.5 still
    // becomes 2147483647, while 2147483648.0 gives 0. The negated test also turns NaN into 0.
    if (!ok || !(d > double(INT32_MIN) - 1.0 && d < double(INT32_MAX) + 1.0))
        return 0;
    return static_cast<qint32>(d);
}
} // namespace

bool LoadCourseTable(const QString& scriptPath, CourseTable& table, NoticeSink& notices)
{
    table.clear();
    std::optional<StoreTable> rows;
    if (QFileInfo::exists(scriptPath))
        rows = QueryStore(scriptPath, false,
                          QStringLiteral("select linecnt,starttime,endtime,fgnstartpos,fgntxtlen,chnstartpos,chntxtlen,"
                                         "fgntxt,chntxt from tablename order by starttime;"));
    if (!rows) {
        notices.showNotice(NoticeError, kScriptOpenFailed, 5);
        return false;
    }
    if (rows->rows.size() > static_cast<std::size_t>(CourseTable::kCapacity))
        notices.showNotice(NoticeWarning, kScriptTooLong, 5);
    for (const QStringList& row : rows->rows) {
        if (table.count == CourseTable::kCapacity)
            break;
        CourseSentence& r = table.records[static_cast<std::size_t>(table.count)];
        qint32* fields[] = {&r.linecnt, &r.starttime, &r.endtime, &r.fgnstartpos, &r.fgntxtlen, &r.chnstartpos,
                            &r.chntxtlen};
        for (int c = 0; c < 7; ++c)
            *fields[c] = cellInt(row.value(c));
        table.textLength = r.endtime;
        QString english = apostropheFromStore(row.value(7), QLatin1Char('*'));
        english.remove(QLatin1Char('\n'));
        table.english.append(english);
        table.allText += english;
        QString chinese = row.value(8);
        chinese.remove(QLatin1Char('\n'));
        // A cell holding just this word counts as no Chinese text; the empty entry is still
        // appended to keep the list in step with the records.
        if (chinese == QLatin1String("tmpchntxt"))
            chinese.clear();
        table.chinese.append(chinese);
        ++table.count;
    }
    return true;
}

} // namespace lumo
