// Look-ups in keyword stores and the small readers of the start-up.
#include "core/ui_settings.h"
#include "core/sentence_split.h"
#include "stores/keyword_store.h"
#include "shell/ribbon_definition.h"
#include "core/app_paths.h"
#include "features/dictionary/offline_lookup.h"
#include "features/course_media/subtitle_readers.h"
#include "core/notice_sink.h"
#include <memory>

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A word store of the size the glossary will have.
struct WordStore {
    // Declared before path, whose initialiser calls dir.filePath; members are initialised in this
    // order. The folder and the store in it go when the WordStore does.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("WordPhaseWithContent.data"));
    explicit WordStore(int rows)
    {
        // A local store, so it is destroyed when the constructor ends and the benchmarks reach the
        // file only through path.
        lumo::KeywordStore store;
        store.open(path, true);
        store.exec(QStringLiteral("create table tablename(strkeyword varchar(100) primary key, strcontent text)"));
        // One transaction around all the inserts, not one for each row, keeps the filling of
        // 10,000 rows short.
        store.transaction([&] {
            // Row 42 is "word42" with "释义42". The keys must differ, as strkeyword is the primary
            // key.
            for (int i = 0; i < rows; ++i)
                store.exec(QStringLiteral("insert into tablename values(?, ?)"),
                           {QStringLiteral("word%1").arg(i), QStringLiteral("释义%1").arg(i)});
            return true;
        });
    }
};

void KeywordStoreLookup(benchmark::State& state)
{
    // Built before the loop, so creating and filling the store is not in the figure.
    WordStore words(10000);
    int i = 0;
    for (auto _ : state) {
        // The look-up is given the path and not an open store, so whatever it does to reach the
        // file is timed as well. The remainder keeps the key among the stored ones: pass 10,000
        // asks for word0 again.
        auto row = lumo::LookupKeyRow(words.path, QStringLiteral("word%1").arg(i++ % 10000));
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(KeywordStoreLookup)->Unit(benchmark::kMicrosecond);

void LoadWordPhrases10000(benchmark::State& state)
{
    WordStore words(10000);
    for (auto _ : state) {
        // The list is also destroyed inside the pass, so freeing its 10,000 entries counts towards
        // the time.
        auto list = lumo::LoadWordPhrases(words.path);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(LoadWordPhrases10000)->Unit(benchmark::kMillisecond);

void ParseUiSettings(benchmark::State& state)
{
    // The input is what default settings serialise to, so it follows the writer when the format
    // changes.
    const QByteArray text = lumo::UiSettings().serialise();
    for (auto _ : state) {
        // A new object for each pass, so no parse starts from values left by the one before; its
        // construction is timed too.
        lumo::UiSettings s;
        s.parse(text);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(ParseUiSettings)->Unit(benchmark::kNanosecond);

void ParseRibbonDefinition(benchmark::State& state)
{
    // The file is read once, ahead of the loop: the figure is for parsing from memory, without the
    // disk.
    QFile f(QStringLiteral(LUMO_SOURCE_DIR "/resources/ribbon.xml"));
    f.open(QIODevice::ReadOnly);
    const QByteArray xml = f.readAll();
    for (auto _ : state) {
        auto def = lumo::parseRibbonDefinition(xml);
        benchmark::DoNotOptimize(def);
    }
}
BENCHMARK(ParseRibbonDefinition)->Unit(benchmark::kMicrosecond);

void SplitSentences3000Lines(benchmark::State& state)
{
    QString text;
    // Each round adds two lines, so 1,500 rounds make the 3,000 of the name. arg fills both places
    // of %1: round 7 gives "at 7 o'clock" and "我7点".
    for (int i = 0; i < 1500; ++i)
        text += QStringLiteral("Tom: I'm going to the park with my friends at %1 o'clock.\n汤姆：我%1点和朋友们去公园。\n").arg(i);
    for (auto _ : state) {
        auto list = lumo::SplitSentences(text);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(SplitSentences3000Lines)->Unit(benchmark::kMillisecond);

} // namespace

// The shipped dictionary: a word found at once, one found after three
// inflection steps, and one no step finds (every query made).
void OfflineLookUp(benchmark::State& state, const char* word)
{
    const QString store = lumo::AppPaths(QStringLiteral(LUMO_BUILD_BIN)).at(lumo::PathId::EngBaseDictStore);
    // Checked before the loop, so that a build without the dictionary reports an error and not the
    // time of failed look-ups.
    if (!QFile::exists(store)) {
        state.SkipWithError("no offline dictionary in the build");
        return;
    }
    // Converted once here to keep the UTF-8 decoding out of the timed look-up.
    const QString w = QString::fromUtf8(word);
    for (auto _ : state)
        benchmark::DoNotOptimize(lumo::FindOffline(store, w));
}
BENCHMARK_CAPTURE(OfflineLookUp, found_at_once, "thunder")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OfflineLookUp, inflected, "Studies")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OfflineLookUp, every_step, "Qwzxvings")->Unit(benchmark::kMicrosecond);

// A script of 3,000 cues read from its file, as opening a course medium does.
void ReadSubtitleScript3000(benchmark::State& state, const char* extension)
{
    QTemporaryDir dir;
    // The loader gets only the path, so the extension in the name has to agree with the format
    // written below.
    const QString path = dir.filePath(QStringLiteral("course") + QString::fromLatin1(extension));
    QByteArray text;
    for (int i = 0; i < 3000; ++i) {
        // Minutes and seconds of cue i, which starts at second i: cue 75 gives "01:15", the last
        // one, 2999, gives "49:59". Each cue ends 0.9 s after its start, so none overlaps the
        // next.
        const QByteArray t0 = QByteArray::number(i / 60).rightJustified(2, '0') + ':' + QByteArray::number(i % 60).rightJustified(2, '0');
        // SubRip numbers its cues from 1 and ends each with a blank line. The other branch writes
        // one Dialogue line for a cue, with an italics tag and \N between the Chinese and the
        // English.
        if (QByteArray(extension) == ".srt")
            text += QByteArray::number(i + 1) + "\r\n00:" + t0 + ",000 --> 00:" + t0 + ",900\r\nThis is sentence number "
                  + QByteArray::number(i) + " of the course.\r\n\r\n";
        else
            text += "Dialogue: 0,0:" + t0 + ".00,0:" + t0 + ".90,Default,,0,0,0,,{\\i1}第" + QByteArray::number(i)
                  + "句。\\NThis is sentence number " + QByteArray::number(i) + " of the course.\r\n";
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    // Closing flushes what is still buffered; the loader opens the file by its path and must find
    // all of it.
    f.close();
    struct : lumo::NoticeSink {
        void showNotice(int, const QString&, int) override {}
    } notices;
    // One table on the heap serves all the passes, so its allocation is not timed, and from the
    // second pass on a load meets a table already filled.
    auto table = std::make_unique<lumo::CourseTable>();
    for (auto _ : state)
        lumo::LoadSubtitleScript(path, *table, notices);
    // Looks at the table as the last pass left it, once the timing is over.
    if (table->count != 3000)
        state.SkipWithError("the script did not read as 3,000 cues");
}
BENCHMARK_CAPTURE(ReadSubtitleScript3000, srt, ".srt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadSubtitleScript3000, ass, ".ass")->Unit(benchmark::kMillisecond);

// The BENCHMARK lines register their functions during static initialisation, so they are all known
// before main runs them.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
