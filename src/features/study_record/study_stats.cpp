/*
 * Reads the study store with SQL and shapes the rows into statistics, plain text, a line to
 * practise and a CSV table. computeStudyStats collects the figures in one StudyStats, which
 * studyStatsText only formats; studyRecordCsv queries the store itself and goes through csvField
 * for free text. A store that does not exist yet counts as an empty record in the statistics and
 * the CSV, while a failed query gives nullopt rather than partial figures.
 */
#include "study_stats.h"

#include <QDate>
#include <QStringList>

namespace lumo {

namespace {

// The query must return text and count in that order and take the limit as its one parameter. ok
// is only ever set to false, so one flag can cover several calls and be checked once after the
// last.
std::vector<MissedText> missed(StudyStore& store, const char* sql, int topCount, bool& ok)
{
    std::vector<MissedText> out;
    const auto rows = store.rows(sql, {topCount});
    if (!rows) {
        ok = false;
        return out;
    }
    for (const QVariantList& row : *rows)
        out.push_back({row[0].toString(), row[1].toInt()});
    return out;
}

QString dayText(std::int64_t day) { return QDate::fromJulianDay(day).toString(Qt::ISODate); }

QString markSign(const QString& mark)
{
    if (mark == QLatin1String("good"))
        return QStringLiteral("✓");
    if (mark == QLatin1String("weak"))
        return QStringLiteral("△");
    // Any mark other than good or weak ends up here, not just "missed".
    return QStringLiteral("✗");
}

} // namespace

std::optional<StudyStats> computeStudyStats(StudyStore& store, std::int64_t today, int topCount, int roundCount)
{
    StudyStats stats;
    // Tested before canRead so that a pupil who has not practised yet gets zeros instead of a read
    // failure.
    if (store.state() == StudyStoreState::Missing)
        return stats;
    if (!store.canRead())
        return std::nullopt;
    const auto counts = store.rows("SELECT (SELECT count(*) FROM results), (SELECT count(*) FROM items)");
    // In SQLite a comparison yields 1 or 0, so the sum counts the lines that passed. A line
    // without a score yields NULL, which sum skips; a day with nothing but such lines sums to NULL
    // and is read as 0 by toInt.
    const auto days = store.rows("SELECT results.day, count(*),"
                                 " sum(items.kind = 'line' AND results.score >= ?)"
                                 " FROM results JOIN items ON items.id = results.item GROUP BY results.day ORDER BY results.day",
                                 {kLinePassScore});
    // The same Monday arithmetic as mondayOf, done in SQL: Julian day numbers divisible by 7 are
    // Mondays. Keep the two alike, or averageScoreByWeek puts weeks in the wrong place. Weeks
    // without a score produce no row.
    const auto weeks = store.rows("SELECT day - day % 7 AS monday, avg(score), count(score) FROM results"
                                  " WHERE score IS NOT NULL GROUP BY monday ORDER BY monday");
    if (!counts || counts->empty() || !days || !weeks)
        return std::nullopt;
    stats.results = counts->front()[0].toInt();
    stats.items = counts->front()[1].toInt();
    for (const QVariantList& row : *days)
        stats.days.push_back({row[0].toLongLong(), row[1].toInt(), row[2].toInt()});
    for (const QVariantList& row : *weeks)
        stats.weeks.push_back({row[0].toLongLong(), row[1].toDouble(), row[2].toInt()});
    bool ok = true;
    // Grouping by lower(word) counts "Ruler" and "ruler" as one word with 2 misses, shown in the
    // spelling of one of its rows. The second sort key keeps words with equal counts in a steady
    // order.
    stats.missedWords = missed(store,
                               "SELECT word, count(*) AS n FROM word_marks WHERE mark = 'missed'"
                               " GROUP BY lower(word) ORDER BY n DESC, lower(word) LIMIT ?",
                               topCount, ok);
    // A character counts once per result, however many strokes were missed in it. Where right is
    // NULL, only the miss count can select the row.
    stats.missedCharacters = missed(store,
                                    "SELECT items.text, count(*) AS n FROM results JOIN items ON items.id = results.item"
                                    " WHERE items.kind = 'character' AND (results.misses > 0 OR results.right = 0)"
                                    " GROUP BY items.text ORDER BY n DESC, items.text LIMIT ?",
                                    topCount, ok);
    if (!ok)
        return std::nullopt;
    // Querying a table that does not exist would fail and turn the whole result into nullopt, so
    // its presence is checked first; without it recentRounds stays empty.
    const auto hasRounds = store.rows("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'rounds'");
    if (!hasRounds || hasRounds->empty())
        return std::nullopt;
    if (hasRounds->front()[0].toInt() > 0) {
        const auto rounds = store.rows("SELECT source, started, ended, lines, average, missed FROM rounds"
                                       " ORDER BY ended DESC, id DESC LIMIT ?",
                                       {roundCount});
        if (!rounds)
            return std::nullopt;
        // Missed words are stored as one text with a line break between them. Skipping empty parts
        // makes an empty text an empty list instead of a list with one empty word.
        for (const QVariantList& row : *rounds)
            stats.recentRounds.push_back({row[0].toString(), QDateTime::fromMSecsSinceEpoch(row[1].toLongLong()),
                                          QDateTime::fromMSecsSinceEpoch(row[2].toLongLong()), row[3].toInt(),
                                          row[4].toInt(), row[5].toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)});
    }
    stats.queue = store.queueSize();
    stats.dueToday = store.dueCount(today);
    return stats;
}

// Takes the newest result with the word marked missed; for results at the same time the higher id
// wins. The word is a bound parameter, so quotes in it cannot break the SQL.
std::optional<StudyItem> lineToPractiseWord(StudyStore& store, const QString& word)
{
    if (!store.canRead() || word.isEmpty())
        return std::nullopt;
    const auto rows = store.rows("SELECT items.text, items.source FROM word_marks"
                                 " JOIN results ON results.id = word_marks.result JOIN items ON items.id = results.item"
                                 " WHERE word_marks.mark = 'missed' AND lower(word_marks.word) = lower(?)"
                                 " AND items.kind = 'line' ORDER BY results.at DESC, results.id DESC LIMIT 1",
                                 {word});
    if (!rows || rows->empty())
        return std::nullopt;
    return StudyItem{StudyKind::Line, rows->front()[0].toString(), rows->front()[1].toString()};
}

QString studyStatsText(const StudyStats& stats)
{
    QString out;
    out += QStringLiteral("results: %1\nitems: %2\nreview queue: %3\ndue today: %4\n")
               .arg(stats.results)
               .arg(stats.items)
               .arg(stats.queue)
               .arg(stats.dueToday);
    out += QStringLiteral("days practised: %1\n").arg(stats.days.size());
    for (const StudyDay& d : stats.days)
        out += QStringLiteral("  %1 results %2 lines passed %3\n").arg(dayText(d.day)).arg(d.results).arg(d.linesPassed);
    out += QStringLiteral("average score by week:\n");
    for (const StudyWeek& w : stats.weeks)
        out += QStringLiteral("  %1 %2 (%3 scored)\n")
                   .arg(dayText(w.monday))
                   .arg(w.averageScore, 0, 'f', 1)
                   .arg(w.scored);
    // Writes one line per list, such as "ruler 3, borrow 2" after the title. An empty list still
    // gets its title and line break.
    const auto list = [&](const char* title, const std::vector<MissedText>& texts) {
        out += QString::fromLatin1(title);
        QStringList parts;
        for (const MissedText& m : texts)
            parts << QStringLiteral("%1 %2").arg(m.text).arg(m.count);
        out += parts.join(QStringLiteral(", ")) + QLatin1Char('\n');
    };
    list("words missed most: ", stats.missedWords);
    list("characters missed most: ", stats.missedCharacters);
    out += QStringLiteral("last rounds:\n");
    for (const StudyRound& round : stats.recentRounds)
        out += QStringLiteral("  %1 %2 lines %3 average %4 seconds %5 missed %6\n")
                   .arg(round.started.toString(Qt::ISODate), round.source)
                   .arg(round.lines)
                   .arg(round.averageScore)
                   .arg(round.started.secsTo(round.ended))
                   .arg(round.missedWords.join(QLatin1Char(' ')));
    return out;
}

QString roundEntryText(const StudyRound& round)
{
    QString text = QStringLiteral("%1 %2：%3句")
                       .arg(round.started.toString(QStringLiteral("M月d日 HH:mm")), round.source)
                       .arg(round.lines);
    // A round without lines has no meaningful average, so the phrase is left out instead of
    // showing a score.
    if (round.lines > 0)
        text += QStringLiteral("，平均%1分").arg(round.averageScore);
    if (!round.missedWords.isEmpty())
        text += QStringLiteral("，读错的词：") + round.missedWords.join(QStringLiteral("、"));
    return text + QStringLiteral("，用时") + RoundTimeText(round.started.msecsTo(round.ended));
}

QString csvField(const QString& text)
{
    QString field = text;
    // The apostrophe goes in before the quoting step so that it ends up inside the quotes: =a,b
    // becomes "'=a,b". The empty check comes first because front() needs at least one character.
    if (!field.isEmpty() && QStringLiteral("=+-@").contains(field.front()))
        field.prepend(QLatin1Char('\''));
    if (field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
        || field.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer pair is added; the other way round, the outer
        // pair would be doubled too.
        field.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return QLatin1Char('"') + field + QLatin1Char('"');
    }
    return field;
}

// A missing store still yields a table, with the header line alone.
std::optional<QByteArray> studyRecordCsv(StudyStore& store)
{
    QString out = QStringLiteral("time,kind,text,source,score,right,misses,words\n");
    if (store.state() != StudyStoreState::Missing) {
        // The inner query sorts the marks by position so the words are joined in that order. Each
        // pair is word, tab, mark, and pairs are separated by line breaks, which the loop below
        // takes apart. A result without marks gives NULL and so an empty words field.
        const auto rows = store.rows(
            "SELECT results.at, items.kind, items.text, items.source, results.score, results.right, results.misses,"
            " (SELECT group_concat(word || char(9) || mark, char(10)) FROM"
            "   (SELECT word, mark FROM word_marks WHERE word_marks.result = results.id ORDER BY position))"
            " FROM results JOIN items ON items.id = results.item ORDER BY results.id");
        if (!rows)
            return std::nullopt;
        for (const QVariantList& row : *rows) {
            QStringList words;
            for (const QString& pair : row[7].toString().split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                // Splitting at the last tab leaves any earlier tab in the word. "borrow", tab,
                // "weak" becomes "borrow△".
                const qsizetype tab = pair.lastIndexOf(QLatin1Char('\t'));
                words << pair.left(tab) + markSign(pair.mid(tab + 1));
            }
            const QString time = QDateTime::fromMSecsSinceEpoch(row[0].toLongLong()).toString(Qt::ISODate);
            // The order must match the header line above. NULL scores and answers become empty
            // fields, which keeps "not scored" apart from a score of 0.
            QStringList fields{time,
                               row[1].toString(),
                               csvField(row[2].toString()),
                               csvField(row[3].toString()),
                               row[4].isNull() ? QString() : QString::number(row[4].toLongLong()),
                               row[5].isNull() ? QString() : (row[5].toLongLong() ? QStringLiteral("right") : QStringLiteral("wrong")),
                               QString::number(row[6].toLongLong()),
                               csvField(words.join(QLatin1Char(' ')))};
            out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

} // namespace lumo
