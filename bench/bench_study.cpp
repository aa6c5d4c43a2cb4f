// The study record: one result recorded (its own transaction, synced to disk
// as the program does it, with its review card moved), and the stats of a
// record of 50,000 results a pupil might have after years of practice.

#include "features/study_record/study_stats.h"
#include "features/study_record/study_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace lumo;

// Apart from the time, n alone decides the result, so every run records the same sentences, scores
// and marks. Sentences come round again after 900: n = 900 is sentence 0 once more, and 50,000
// results fall on 900 different sentences.
StudyResult lineOf(int n, const QDateTime& at)
{
    StudyResult r;
    r.item = {StudyKind::Line, QStringLiteral("Sentence number %1 of the lessons.").arg(n % 900), QStringLiteral("对话训练")};
    // 37 and 101 share no factor, so 101 results in a row take each score from 0 to 100 once: n =
    // 3 gives 111 % 101 = 10.
    r.score = (n * 37) % 101;
    r.at = at;
    r.words = {{QStringLiteral("Sentence"), StudyWordMark::Good},
               {QStringLiteral("number"), n % 3 ? StudyWordMark::Good : StudyWordMark::Missed},
               {QStringLiteral("lessons"), n % 5 ? StudyWordMark::Weak : StudyWordMark::Missed}};
    return r;
}

void RecordOneResult(benchmark::State& state)
{
    // Declared before the store, so the store is destroyed first and its folder removed after it.
    QTemporaryDir dir;
    StudyStore store;
    if (store.open(dir.filePath(QStringLiteral("StudyRecord.db"))) != StudyStoreState::Ready) {
        state.SkipWithError("no store");
        return;
    }
    int n = 0;
    const QDateTime start = QDateTime::currentDateTime();
    for (auto _ : state) {
        if (!store.record(lineOf(n, start.addSecs(n * 60)))) {
            state.SkipWithError("not recorded");
            return;
        }
        ++n;
    }
}

void StatsOf50000Results(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("StudyRecord.db"));
    // Results step by 86,400 seconds a day and 60 within it: n = 51 falls one day and one minute
    // after this start.
    const QDateTime start(QDate(2025, 1, 6), QTime(9, 0));
    {
        // The inner scope ends the writing store before the file is opened again for reading. All
        // of this runs before the timed loop.
        StudyStore store;
        if (store.open(path) != StudyStoreState::Ready) {
            state.SkipWithError("no store");
            return;
        }
        // 50 results a day for 1,000 days, each recorded as the program does.
        for (int n = 0; n < 50000; ++n)
            if (!store.record(lineOf(n, start.addSecs(qint64(n / 50) * 86400 + (n % 50) * 60)))) {
                state.SkipWithError("not recorded");
                return;
            }
    }
    StudyStore store;
    store.openForReading(path);
    int results = 0;
    for (auto _ : state) {
        const auto stats = computeStudyStats(store, store.today());
        if (!stats) {
            state.SkipWithError("no stats");
            return;
        }
        results = stats->results;
    }
    state.counters["results"] = results;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("StudyRecord_one_result", RecordOneResult)->Unit(benchmark::kMillisecond);
    // A fixed count keeps the library from calling the function several times to find one, which
    // would record the 50,000 results again each time.
    benchmark::RegisterBenchmark("StudyRecord_stats_50000", StatsOf50000Results)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
