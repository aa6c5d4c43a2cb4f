/*
 * Turns the text of a subtitle script into the sentences of a course table. Each of the three
 * parsers clears the table, collects cues with their raw times and passes them to one shared step,
 * which drops cues without a start, mends bad ends and fills the table until it is full. The
 * loader around them limits the file size, decodes the text and gathers the parser's findings into
 * a single notice. The entry point by path picks the reader from the extension and judges success
 * by what the table holds.
 */
#include "subtitle_readers.h"

#include "core/notice_sink.h"
#include "core/text_codec.h"
#include "core/text_decode.h"
#include "features/course_media/subtitle_formats.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumo {

namespace {

// The leading digits as a number (blanks first are skipped); anything else
// reads as 0. Kept well inside 32 bits.
qint64 leadingNumber(const QString& text)
{
    // Capping at each digit keeps value * 10 at 1000000000 at most, and even hours * 3600000 then
    // fits in 64 bits. "12ab" gives 12, "-5" gives 0.
    qint64 value = 0;
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = std::min<qint64>(value * 10 + text[i].digitValue(), 100000000);
    return value;
}

qint32 clampedMs(qint64 ms)
{
    // Clamped while still 64 bits wide; narrowing first could turn a huge time into a negative
    // one.
    return static_cast<qint32>(std::clamp<qint64>(ms, 0, INT32_MAX));
}

// The lines without their "\r" and without NUL characters, which no cue's
// text holds.
QStringList linesOf(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines) {
        l.remove(QChar(0));
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    }
    return lines;
}

// A cue as a reader found it; a time of -1 is no time (it was negative).
struct ReadCue {
    // 64 bits wide, so that adding kMendedCueMs to a start near INT32_MAX cannot overflow.
    qint64 start;
    qint64 end;
    QString english;
    QString chinese;
};

// Appends a cue; false when the table is full.
bool addCue(CourseTable& table, qint32 start, qint32 end, QString english, QString chinese)
{
    // Tested before anything is written: the records and the two text lists share one index and
    // must grow together.
    if (table.count == CourseTable::kCapacity)
        return false;
    english.remove(QLatin1Char('\n'));
    chinese.remove(QLatin1Char('\n'));
    CourseSentence& r = table.records[static_cast<std::size_t>(table.count)];
    r = CourseSentence{};
    r.linecnt = table.count;
    r.starttime = start;
    r.endtime = end;
    table.english.append(english);
    table.allText += english;
    table.chinese.append(chinese);
    table.textLength = end;
    ++table.count;
    return true;
}

// Puts the cues read into the table in their order: a cue without a start
// is left out, one whose end is missing or before its start ends at the
// next start after its own, at most kMendedCueMs on. False when the table
// is full.
bool storeCues(std::vector<ReadCue>& cues, CourseTable& table, CueRepairs* repairs)
{
    CueRepairs counted;
    std::vector<qint64> starts;
    for (const ReadCue& c : cues)
        if (c.start >= 0)
            starts.push_back(c.start);
    std::sort(starts.begin(), starts.end());
    bool fitted = true;
    for (ReadCue& c : cues) {
        if (c.start < 0) {
            ++counted.dropped;
            continue;
        }
        if (c.end < c.start) {
            c.end = c.start + kMendedCueMs;
            // upper_bound finds a strictly later start, so a cue sharing its start with another
            // does not shrink to nothing. For start 5000 with others at 5000 and 7000 the end is
            // the smaller of 7000 and 5000 + kMendedCueMs.
            const auto next = std::upper_bound(starts.begin(), starts.end(), c.start);
            if (next != starts.end())
                c.end = std::min(c.end, *next);
            ++counted.mended;
        }
        if (!addCue(table, clampedMs(c.start), clampedMs(c.end), std::move(c.english), std::move(c.chinese))) {
            fitted = false;
            break;
        }
    }
    if (repairs)
        *repairs = counted;
    return fitted;
}

// SubStation's text test: English when more than nine tenths of its bytes
// are single bytes.
bool isEnglish(const QString& text)
{
    const qsizetype bytes = ansiLength(text);
    qsizetype single = 0;
    for (QChar c : text)
        single += c.unicode() < 0x80 ? 1 : 0;
    // Where a Chinese character counts as two bytes, 19 ASCII characters and one Chinese give 21 *
    // 9 / 10 = 18, below 19, so English; 18 and one give 18, not below 18, so Chinese. An empty
    // text is not English either, as 0 is not below 0.
    return bytes * 9 / 10 < single;
}

QString blanked(QString text)
{
    // The order counts: "0000,," must go before "0000,", or a comma would be left. Marks become
    // blanks, not nothing, so the words around them stay apart.
    for (const char* mark : {"—", "<i>", "</i>", "0000,,", "0000,", "\\N", "{\\r}"})
        text.replace(QString::fromUtf8(mark), QStringLiteral(" "));
    return text;
}

} // namespace

bool ReadSubRip(const QString& text, CourseTable& table, CueRepairs* repairs)
{
    table.clear();
    std::vector<ReadCue> cues;
    const QStringList lines = linesOf(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].indexOf(QLatin1String("-->")) <= 0)
            continue;
        QString timing = lines[i];
        // Brings both times to one separator. "00:01:02,500 --> 00:01:04,000" becomes eight
        // fields, the start in 0 to 3 and the end in 4 to 7. The arrow goes first, so its dashes
        // are not taken for a minus sign.
        timing.replace(QLatin1String("-->"), QLatin1String(":"))
            .replace(QLatin1Char(','), QLatin1Char(':'))
            .replace(QLatin1Char('.'), QLatin1Char(':'))
            .remove(QLatin1Char(' '));
        const QStringList f = timing.split(QLatin1Char(':'));
        auto time = [&](int at) -> qint64 {
            for (int field = at; field < at + 4; ++field)
                if (f.value(field).contains(QLatin1Char('-')))
                    return -1;
            QString fraction = f.value(at + 3);
            if (fraction.size() == 2)
                fraction += QLatin1Char('0');
            else if (fraction.size() == 1)
                fraction += QLatin1String("00");
            return clampedMs(leadingNumber(fraction) + leadingNumber(f.value(at)) * 3600000
                             + leadingNumber(f.value(at + 1)) * 60000 + leadingNumber(f.value(at + 2)) * 1000);
        };
        const qint64 start = time(0);
        const qint64 end = time(4);
        QString cue;
        qsizetype j = i + 1;
        for (; j < lines.size(); ++j) {
            // A line of one byte or none ends the cue, and so does the next timing line when the
            // blank between is absent.
            if (ansiLength(lines[j]) <= 1 || lines[j].contains(QLatin1String("-->")))
                break;
            cue += lines[j].trimmed() + QLatin1Char(' ');
        }
        cue = cue.trimmed();
        if (!cue.isEmpty())
            cues.push_back({start, end, cue, {}});
        // The loop's ++i then lands on line j, which may itself be a timing line.
        i = j - 1;
    }
    return storeCues(cues, table, repairs);
}

bool ReadSubStation(const QString& text, CourseTable& table, CueRepairs* repairs)
{
    table.clear();
    std::vector<ReadCue> cues;
    for (QString line : linesOf(text)) {
        if (!line.startsWith(QLatin1String("Dialogue:")))
            continue;
        for (;;) {
            const qsizetype open = line.indexOf(QLatin1Char('{'));
            const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('}'), open);
            if (close < 0)
                break;
            line.remove(open, close - open + 1);
        }
        line.replace(QStringLiteral("正文,,"), QStringLiteral("正文,"));
        line.remove(QLatin1String("<i>")).remove(QLatin1String("</i>"));
        auto number = [&](int column, int width) { return leadingNumber(line.mid(column, width)); };
        // The start and end, the format's second and third fields, at their
        // usual columns ("h:mm:ss.cc" from column 12 and 23); a negative one
        // is no time.
        const QStringList fields = line.section(QLatin1Char(','), 1, 2).split(QLatin1Char(','));
        auto timeAt = [&](int field, int column) -> qint64 {
            if (fields.value(field).contains(QLatin1Char('-')))
                return -1;
            // Fixed columns: in "Dialogue: 0,0:00:01.50,0:00:03.00," the start's hour is at 12,
            // its seconds at 17 and its hundredths at 20, giving 1000 + 50 * 10 = 1500. Past the
            // line's end mid() is empty and reads as 0.
            return number(column, 1) * 3600000 + number(column + 2, 2) * 60000 + number(column + 5, 2) * 1000
                + number(column + 8, 2) * 10;
        };
        const qint64 start = timeAt(0, 12);
        const qint64 end = timeAt(1, 23);
        // The text field: after the first "0,," (the last margin of the
        // usual "0,0,0,,"), else after the format's ninth comma.
        qsizetype from = line.indexOf(QLatin1String("0,,"));
        if (from >= 0) {
            from += 3;
        } else {
            // `from` is -1 on entry, so the first search starts at 0. A line with fewer than nine
            // commas has no text field and gives no cue.
            for (int comma = 0; comma < 9; ++comma) {
                from = line.indexOf(QLatin1Char(','), from + 1);
                if (from < 0)
                    break;
            }
            if (from < 0)
                continue;
            ++from;
        }
        const QString body = line.mid(from);
        qsizetype split = body.indexOf(QLatin1String("\\N"));
        if (split < 0)
            split = body.indexOf(QLatin1String("\\n"));
        QString english;
        QString chinese;
        if (split >= 0) {
            for (const QString& part : {body.left(split), body.mid(split + 2)})
                (isEnglish(part) ? english : chinese) += part + QLatin1Char(' ');
        } else {
            (isEnglish(body) ? english : chinese) = body;
        }
        english = english.trimmed();
        chinese = chinese.trimmed();
        if (english.isEmpty())
            continue;
        // A single byte is no sentence. The cue stays only for a Chinese text of its own, with its
        // English entry left empty; SentenceCheck passes over such entries.
        if (ansiLength(english) == 1) {
            english.clear();
            if (ansiLength(chinese) <= 1)
                continue;
        }
        english = blanked(english);
        static const std::pair<const char*, const char*> marks[] = {
            {"。", "."}, {"？", "?"}, {"！", "!"}, {"，", ","}, {"；", ";"}, {"“", "\""},
            {"”", "\""}, {"’", "'"}, {"‘", "'"}, {"（", "("}, {"）", ")"},
        };
        for (const auto& [wide, narrow] : marks)
            english.replace(QString::fromUtf8(wide), QString::fromUtf8(narrow));
        cues.push_back({start, end, english.trimmed(), blanked(chinese).trimmed()});
    }
    return storeCues(cues, table, repairs);
}

qint32 LrcTagTime(const QString& line)
{
    // "[mm:ss]", "[mm:ss.xx]" or "[mm:ss.xxx]"; "[ti:…]" and the like are no times.
    const qsizetype close = line.indexOf(QLatin1Char(']'));
    if (!line.startsWith(QLatin1Char('[')) || close < 0)
        return -1;
    const QString tag = line.mid(1, close - 1);
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return -1;
    const QString minutes = tag.left(colon);
    QString seconds = tag.mid(colon + 1);
    QString fraction;
    const qsizetype dot = seconds.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        fraction = seconds.mid(dot + 1);
        seconds.truncate(dot);
    }
    // Six digits at most keep toInt() in range, and 999999 minutes still fit in 64 bits before the
    // clamp.
    auto digits = [](const QString& s) {
        return !s.isEmpty() && s.size() <= 6
            && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    if (!digits(minutes) || !digits(seconds) || (!fraction.isEmpty() && !digits(fraction)))
        return -1;
    qint64 ms = 0;
    // "[01:02.5]" gives 60000 + 2000 + 500 = 62500; of a fraction "1234" only 123 counts.
    if (fraction.size() == 1)
        ms = fraction.toInt() * 100;
    else if (fraction.size() == 2)
        ms = fraction.toInt() * 10;
    else if (fraction.size() >= 3)
        ms = fraction.left(3).toInt();
    return clampedMs(minutes.toLongLong() * 60000 + seconds.toLongLong() * 1000 + ms);
}

bool ReadLrc(const QString& text, CourseTable& table, CueRepairs* repairs)
{
    table.clear();
    QStringList lines;
    for (const QString& line : linesOf(text)) {
        if (line.indexOf(QStringLiteral("版权所有")) > 0 || line.indexOf(QLatin1String(".com")) > 0)
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.indexOf(QLatin1Char(']')) < 0)
            continue;
        // Lines left out above are not numbered, so the distance between cues below counts kept
        // lines only.
        lines.append(line);
    }
    // Every time tag at the start of a line gives a cue with the line's text.
    struct Tagged {
        qint32 start;
        qsizetype line;
        QString text;
    };
    std::vector<Tagged> tagged;
    int negative = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A view into lines[i], which must stay unchanged while tags are cut off its front.
        // "[00:01.00][00:10.00]Hello" yields two starts and leaves "Hello"; "[ti:x]" breaks at
        // once and gives no cue.
        QStringView rest(lines[i]);
        std::vector<qint32> starts;
        for (;;) {
            const qint32 start = LrcTagTime(rest.toString());
            if (start >= 0)
                starts.push_back(start);
            else if (rest.startsWith(QLatin1String("[-")) && LrcTagTime(QLatin1Char('[') + rest.mid(2).toString()) >= 0)
                ++negative; // "[-00:01.00]": no time
            else
                break;
            rest = rest.mid(rest.indexOf(QLatin1Char(']')) + 1);
        }
        // A tag without text still becomes a cue; its start can end the one before.
        for (qint32 start : starts)
            tagged.push_back({start, i, rest.toString()});
    }
    std::stable_sort(tagged.begin(), tagged.end(), [](const Tagged& a, const Tagged& b) { return a.start < b.start; });
    // A cue ends where the next one starts, unless that one's line is more
    // than three lines further on: then it runs to the end of the medium.
    std::vector<ReadCue> cues;
    for (std::size_t k = 0; k < tagged.size(); ++k) {
        qint64 end = std::max<qint64>(10000000, qint64{tagged[k].start} + kMendedCueMs);
        if (k + 1 < tagged.size() && tagged[k + 1].line <= tagged[k].line + 3)
            end = tagged[k + 1].start;
        cues.push_back({tagged[k].start, end, tagged[k].text, {}});
    }
    const bool fitted = storeCues(cues, table, repairs);
    // Added after storeCues(), which overwrites the counts.
    if (repairs)
        repairs->dropped += negative;
    return fitted;
}

bool LoadTextScript(const QString& scriptPath, CourseTable& table, NoticeSink& notices, TextScriptReader reader)
{
    table.clear();
    const QFileInfo info(scriptPath);
    if (info.isFile() && info.size() > kMaxScriptBytes) {
        notices.showNotice(NoticeError, kScriptTooLarge.arg(info.fileName()).arg(kMaxScriptBytes / (1024 * 1024)), 8);
        return false;
    }
    const std::optional<QString> text = readTextFile(scriptPath, kMaxScriptBytes);
    if (!text)
        return false;
    CueRepairs repairs;
    QStringList told;
    // False means the table is full: the cues that fitted stay, and the load can still succeed
    // with a warning.
    if (!reader(*text, table, &repairs))
        told << kScriptTooLong;
    if (repairs.mended > 0 || repairs.dropped > 0)
        told << kCueTimesRepaired.arg(repairs.mended).arg(repairs.dropped);
    if (!told.isEmpty())
        notices.showNotice(NoticeWarning, told.join(QLatin1Char(' ')), 5);
    return table.count > 0;
}

bool LoadSubtitleScript(const QString& scriptPath, CourseTable& table, NoticeSink& notices)
{
    const SubtitleReader* reader = SubtitleReaderFor(scriptPath);
    if (!reader) {
        table.clear();
        return false;
    }
    reader->read(scriptPath, table, notices);
    // The reader's own answer is not used: the count follows the sentence list, and the result
    // follows the count.
    table.count = static_cast<int>(table.english.size());
    return table.count > 0;
}

} // namespace lumo
