// A test paper on a lesson of nine sentences (小学 第1课 你好) with the
// character data and picture stores of the build, as the program makes it
// on its worker: every question of the eight kinds with its two pages and
// their pictures. The tables are read once, as the program reads them at
// start; the pages go to a folder of their own.

#include "core/app_paths.h"
#include "core/text_decode.h"
#include "features/test_papers/question_generators.h"
#include "features/test_papers/test_tables.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace lumo;

void TestPaperNineSentences(benchmark::State& state)
{
    QTemporaryDir cache;
    AppRoots roots = AppRoots::single(QStringLiteral(LUMO_BUILD_BIN));
    roots.cache = cache.path() + QLatin1Char('/');
    const AppPaths paths(roots);
    const TestTables tables = TestTables::load(paths);
    const auto text = readTextFile(QStringLiteral(LUMO_SOURCE_DIR "/content/lessons/01 小学英语口语/01 第一单元 问候/01 第1课 你好.txt"));
    const QStringList characters = text ? TestCharacters(tables, *text) : QStringList();
    if (characters.isEmpty()) {
        state.SkipWithError("no lesson or no character data");
        return;
    }
    std::array<bool, 8> kinds{};
    kinds.fill(true);
    std::mt19937 generator(7);
    std::size_t questions = 0;
    for (auto _ : state) {
        GenerationContext context;
        context.tables = &tables;
        context.paths = &paths;
        context.random = [&](int n) { return int(generator() % unsigned(n)); };
        const GenerationResult result = GenerateTestPaper(characters, kinds, context);
        questions = result.questions.size();
        if (questions == 0) {
            state.SkipWithError("no question");
            return;
        }
    }
    state.counters["questions"] = double(questions);
    state.counters["characters"] = double(characters.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("TestPaper_nine_sentences", TestPaperNineSentences)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
