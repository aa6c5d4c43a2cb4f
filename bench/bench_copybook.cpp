// A copybook from the command to the PDF on disk, with the character data
// of the build and the real converter: a one-page sheet of 20 characters
// (看拼音写汉字, its answer sheet not counted), a ten-page tracing book of
// 140 characters (汉字描红字帖), and the writing book (汉字书写字帖, with
// the stroke order) of a whole term's text: the Chinese lines of the
// primary-school lessons in order, its first 200 characters and all 2,400. Counted beside the
// time: the PDF's size, the picture files written for its page, and the
// pieces the page was converted in.

#include "core/app_paths.h"
#include "core/timer_host.h"
#include "features/copybooks/copybook_commands.h"
#include "features/copybooks/process_converter.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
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

// The Chinese lines of the primary-school lessons in order, cut at `count`
// Chinese characters.
QString termText(int count)
{
    QStringList lessons;
    QDirIterator it(QStringLiteral(LUMO_SOURCE_DIR "/content/lessons/01 小学英语口语"), {QStringLiteral("*.txt")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        lessons.append(it.next());
    lessons.sort();
    const QRegularExpression han(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    QString out;
    for (const QString& lesson : lessons) {
        QFile f(lesson);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (count == 0 || !line.contains(han))
                continue;
            for (const QChar c : line.trimmed()) {
                if (han.match(QString(c)).hasMatch() && count-- == 0)
                    break;
                out += c;
            }
            count = std::max(count, 0);
            out += QLatin1Char('\n');
        }
    }
    return out;
}

void makeDocument(benchmark::State& state, int kind, QString documentText, bool strokeOrder)
{
    QTemporaryDir out;
    CopybookBoxes boxes;
    boxes.currentText = documentText;
    QString error;
    // Each character with its first reading, as a pupil leaves the list.
    const QString list = BuildCharacterListText(*tables(), boxes.currentText, &error);
    for (const QString& line : list.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype comma = line.indexOf(QLatin1Char(','), 1);
        boxes.listBox += (comma > 0 ? line.left(comma) + QLatin1Char(')') : line) + QLatin1Char('\n');
    }
    const CopybookCommandOutcome outcome = PrepareCopybookCommand(kind, *tables(), boxes, strokeOrder);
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
        state.counters["pdf_kB"] = double(QFileInfo(shown.pdf).size() / 1024);
        state.counters["picture_files"] = double(
            QDir(QFileInfo(paths().at(PathId::HanZiPngTemp)).absolutePath()).entryList({QStringLiteral("*.png")}, QDir::Files).size());
        state.counters["pieces"] = double(run.pieceCount());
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
    benchmark::RegisterBenchmark("Copybook_one_page_20_characters", makeDocument, 1, text(20), false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("Copybook_ten_pages_tracing", makeDocument, 6, text(140), false)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("Copybook_term_200_characters", makeDocument, 5, termText(200), true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2);
    benchmark::RegisterBenchmark("Copybook_term_2400_characters", makeDocument, 5, termText(2400), true)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
