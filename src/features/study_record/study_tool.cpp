// lumo-tool study: the pupil's study record — the items due for review, the
// record as a CSV table, what it adds up to, and a result added by hand.

#include "core/atomic_file.h"
#include "core/study_result.h"
#include "core/tool_registry.h"
#include "features/study_record/study_stats.h"
#include "features/study_record/study_store.h"

#include <QDate>

namespace {

using lumo::StudyStore;
using lumo::StudyStoreState;
using lumo::toolErr;
using lumo::toolOut;

// Must stay above `registered`, which copies it: globals of one source file are initialised in the
// order they are defined.
const QString kUsage = QStringLiteral("study due|stats|export FILE.csv|add KIND TEXT [options]");

// ISO form, so Julian day 2451545 prints as 2000-01-01.
QString dateText(std::int64_t day) { return QDate::fromJulianDay(day).toString(Qt::ISODate); }

// Returns the exit code, so a caller can say the reason and leave in one statement.
int badUse(const QString& why)
{
    toolErr() << "lumo-tool study: " << why << "\nusage: lumo-tool " << kUsage << '\n';
    return lumo::kToolBadUse;
}

// The store opened as asked (for reading, or for adding a result); false
// with the reason said when it cannot be used so.
bool openRecord(StudyStore& store, const QString& path, bool forAdding)
{
    const StudyStoreState state = forAdding ? store.open(path) : store.openForReading(path);
    // Missing is accepted because a pupil without a record simply has nothing due yet, and
    // dueItems() answers with an empty list in that state. When adding, ReadOnly can only mean a
    // store made by a newer program, so it is refused.
    if (state == StudyStoreState::Ready || state == StudyStoreState::Missing
        || (state == StudyStoreState::ReadOnly && !forAdding))
        return true;
    lumo::toolFailure(QStringLiteral("cannot use the study record %1").arg(path), store.problem());
    return false;
}

// Checks the arguments before it opens the store, so a call refused for its arguments makes no
// file or folder. Adding opens the store for recording; the other actions share one opening for
// reading.
int run(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption recordOption(QStringLiteral("record"), QStringLiteral("the study record (the pupil's own)"),
                                          QStringLiteral("FILE"));
    const QCommandLineOption dateOption(QStringLiteral("date"), QStringLiteral("the day taken for today"),
                                        QStringLiteral("YYYY-MM-DD"));
    const QCommandLineOption atOption(QStringLiteral("at"), QStringLiteral("when the added result was (ISO time)"),
                                      QStringLiteral("TIME"));
    const QCommandLineOption sourceOption(QStringLiteral("source"), QStringLiteral("where the item comes from"),
                                          QStringLiteral("SOURCE"), QStringLiteral("lumo-tool"));
    const QCommandLineOption scoreOption(QStringLiteral("score"), QStringLiteral("0-100"), QStringLiteral("N"));
    const QCommandLineOption rightOption(QStringLiteral("right"), QStringLiteral("answered right"));
    const QCommandLineOption wrongOption(QStringLiteral("wrong"), QStringLiteral("answered wrong"));
    const QCommandLineOption missesOption(QStringLiteral("misses"), QStringLiteral("wrong strokes"), QStringLiteral("N"));
    parser.addOptions({recordOption, dateOption, atOption, sourceOption, scoreOption, rightOption, wrongOption, missesOption});
    if (!lumo::parseToolArguments(parser, QStringLiteral("study"), args))
        return lumo::kToolBadUse;
    const QStringList pos = parser.positionalArguments();
    const QString action = pos.value(0);
    // The count includes the action itself: "export FILE.csv" makes 2 and "add KIND TEXT" makes 3.
    // A text of several words must therefore be quoted in the shell to arrive as one argument.
    const int wanted = action == QLatin1String("export") ? 2 : action == QLatin1String("add") ? 3 : 1;
    if (!QStringList{"due", "stats", "export", "add"}.contains(action))
        return badUse(action.isEmpty() ? QStringLiteral("what to do is missing") : QStringLiteral("unknown action ") + action);
    if (pos.size() != wanted)
        return badUse(QStringLiteral("wrong number of arguments"));

    QDateTime now = QDateTime::currentDateTime();
    if (parser.isSet(dateOption)) {
        const QDate date = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        if (!date.isValid())
            return badUse(QStringLiteral("not a date: ") + parser.value(dateOption));
        // Noon exists on every date, whereas midnight is skipped in some time zones when the
        // clocks change.
        now = QDateTime(date, QTime(12, 0));
    }
    const QString path = parser.isSet(recordOption) ? parser.value(recordOption)
                                                    : lumo::toolPaths().at(lumo::PathId::StudyRecordStore);
    // The clock is a fixed copy of `now`, so all calls of today() in one run agree even when it
    // passes midnight, and --date also dates an added result that has no valid time of its own.
    StudyStore store([now] { return now; });

    if (action == QLatin1String("add")) {
        const auto kind = lumo::studyKindFromName(pos[1]);
        if (!kind)
            return badUse(QStringLiteral("the kind is line, word, character or question"));
        lumo::StudyResult result;
        // The source is part of what identifies an item. With the default "lumo-tool", a result
        // added by hand does not move the card of the same text practised elsewhere; --source must
        // name that source exactly.
        result.item = {*kind, pos[2].trimmed(), parser.value(sourceOption)};
        bool ok = true;
        if (parser.isSet(scoreOption)) {
            result.score = parser.value(scoreOption).toInt(&ok);
            // Both ends are allowed, so 0 and 100 pass while -1 and 101 do not. Text that is no
            // number gives 0 and is caught through `ok`.
            ok = ok && *result.score >= 0 && *result.score <= 100;
        }
        // Set only when one of the two options is given, so a result can go without a verdict.
        // Giving both is refused below.
        if (parser.isSet(rightOption) || parser.isSet(wrongOption))
            result.right = parser.isSet(rightOption);
        if (parser.isSet(missesOption))
            result.misses = parser.value(missesOption).toInt(&ok);
        if (parser.isSet(atOption)) {
            result.at = QDateTime::fromString(parser.value(atOption), Qt::ISODate);
            // record() would not reject an invalid time but take the store's clock in its place,
            // so a mistyped --at has to be caught here.
            ok = ok && result.at.isValid();
        }
        // The text was trimmed above, so one made of spaces alone counts as empty.
        if (!ok || result.item.text.isEmpty() || (parser.isSet(rightOption) && parser.isSet(wrongOption)))
            return badUse(QStringLiteral("a result needs a text and at most one of --right and --wrong, a score 0-100"));
        // Opening for adding makes the store, and its folder, when there is none.
        if (!openRecord(store, path, true))
            return lumo::kToolNothing;
        // By now the store is open, so a failure comes from the write itself, and problem() holds
        // the notice that fail() worded.
        if (!store.record(result)) {
            lumo::toolFailure(QStringLiteral("the result was not recorded"), store.problem());
            return lumo::kToolNothing;
        }
        return lumo::kToolDone;
    }

    if (!openRecord(store, path, false))
        return lumo::kToolNothing;
    if (action == QLatin1String("due")) {
        const auto due = store.dueItems(store.today());
        // The count is printed even when it is 0, so an empty queue still gives a line of output.
        toolOut() << due.size() << " due on " << dateText(store.today()) << '\n';
        for (const lumo::DueItem& d : due)
            toolOut() << lumo::studyKindName(d.item.kind) << '\t' << d.item.text << '\t' << d.item.source << '\t'
                      << dateText(d.dueDay) << '\n';
        return lumo::kToolDone;
    }
    if (action == QLatin1String("stats")) {
        const auto stats = lumo::computeStudyStats(store, store.today());
        if (!stats) {
            lumo::toolFailure(QStringLiteral("cannot read the study record %1").arg(path), store.problem());
            return lumo::kToolNothing;
        }
        toolOut() << lumo::studyStatsText(*stats);
        return lumo::kToolDone;
    }
    // Only export is left here: unknown actions were refused above and the others have returned.
    const auto csv = lumo::studyRecordCsv(store);
    if (!csv) {
        lumo::toolFailure(QStringLiteral("cannot read the study record %1").arg(path), store.problem());
        return lumo::kToolNothing;
    }
    QString error;
    // The target is touched only once the whole table is in hand, so a record that cannot be read
    // leaves an earlier export as it was.
    if (!lumo::writeFileAtomically(pos[1], *csv, &error)) {
        lumo::toolFailure(QStringLiteral("cannot write %1").arg(pos[1]), error);
        return lumo::kToolNothing;
    }
    return lumo::kToolDone;
}

// The variable exists for its initialiser, which adds the command before main() starts. Nothing
// else refers to it, so in a static library the linker may drop this object file, and the command
// with it, unless told to keep it.
const bool registered = lumo::registerToolCommand(
    QStringLiteral("study"),
    {kUsage, QStringLiteral("the study record: items due for review, what it adds up to, a CSV table of it"), run,
     QStringLiteral("  due                 the items due for review today (kind, text, source, due day)\n"
                    "  stats               results, the review queue, days practised, weekly averages,\n"
                    "                      the words and characters missed most\n"
                    "  export FILE.csv     every result: time,kind,text,source,score,right,misses,words\n"
                    "  add KIND TEXT       records one result (KIND: line, word, character, question)\n"
                    "                      with --score N, --right or --wrong, --misses N, --source, --at\n"
                    "  --record FILE       another study record than the pupil's own\n"
                    "  --date YYYY-MM-DD   the day taken for today")});

} // namespace
