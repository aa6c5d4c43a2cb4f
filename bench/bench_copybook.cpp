// A copybook from the command to the PDF on disk, with the character data
// of the build and the real converter: a one-page sheet of 20 characters
// (看拼音写汉字, its answer sheet not counted) and a ten-page tracing book
// of 140 characters (汉字描红字帖).

#include "core/app_paths.h"
#include "core/timer_host.h"
#include "features/copybooks/copybook_commands.h"
#include "features/copybooks/process_converter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace lumo;

struct Quiet final : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

struct Shown final : DocumentShower {
    QEventLoop* loop = nullptr;
    QString pdf;
    void showDocument(const QString& p) override
    {
        pdf = p;
        if (loop)
            loop->quit();
    }
};

const AppPaths& paths()
{
    static const AppPaths p(QStringLiteral(LUMO_BUILD_BIN));
    return p;
}

const std::shared_ptr<const CopybookTables>& tables()
{
    static const auto t = std::make_shared<const CopybookTables>(CopybookTables::from(LoadCharacterData(paths())));
    return t;
}

// The first `count` characters of the common list, 20 to a line.
QString text(int count)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += tables()->characters.value(i) + (i % 20 == 19 ? QStringLiteral("\n") : QString());
    return out;
}

void makeDocument(benchmark::State& state, int kind, int characters)
{
    QTemporaryDir out;
    CopybookBoxes boxes;
    boxes.currentText = text(characters);
    QString error;
    // Each character with its first reading, as a pupil leaves the list.
    const QString list = BuildCharacterListText(*tables(), boxes.currentText, &error);
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), 1);
        boxes.listBox += (comma > 0 ? line.left(comma) + QLatin1Char(')') : line) + QLatin1Char('\n');
    }
    const CopybookCommandOutcome outcome = PrepareCopybookCommand(kind, *tables(), boxes, false);
    if (!outcome.job) {
        state.SkipWithError("the command refused the text");
        return;
    }
    for (auto _ : state) {
        QtTimerClock clock;
        AppState app;
        Quiet notices;
        Shown shown;
        ProcessConverter converter(paths());
        DocumentRun run(clock, app, notices, paths(), converter, shown);
        run.setTables(tables());
        run.setOutputFolder(out.path());
        QEventLoop loop;
        shown.loop = &loop;
        run.setFinished([&](bool ok) {
            if (!ok)
                loop.quit();
        });
        run.start(*outcome.job);
        loop.exec();
        if (shown.pdf.isEmpty() || !QFileInfo::exists(shown.pdf)) {
            state.SkipWithError("no PDF");
            return;
        }
        state.PauseTiming();
        // The answer sheet's conversion is not part of the figure.
        while (converter.state() == DocumentConverter::State::Running)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("Copybook_one_page_20_characters", makeDocument, 1, 20)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Copybook_ten_pages_tracing", makeDocument, 6, 140)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
