// Start-up of the program: the main window built, the data folder read and
// the start-up chain run through, offscreen.
#include "app/lumo_hanzi_app.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Reports no device and refuses to capture, so the figure does not depend on the sound hardware of
// the machine.
struct NoMicrophone : lumo::SoundInput {
    int deviceCount() const override { return 0; }
    bool startCapture() override { return false; }
    void stopCapture() override {}
    int middleSampleLevel() const override { return 0; }
};

void StartUpToFirstPane(benchmark::State& state)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("bin"));
    // Made once for all twenty passes: whatever one pass writes here, the later ones find.
    QDir().mkpath(folder + QStringLiteral("/AppData/UserData"));
    for (auto _ : state) {
        // The clock and the microphone come before the app, which is given their addresses, so
        // they are destroyed after it.
        lumo::ManualClock clock;
        NoMicrophone mic;
        lumo::CLumoHanZiApp app(&clock, &mic);
        app.initialise(folder, root.filePath(QStringLiteral("Desktop")));
        clock.advance(1300); // through timer 1002: first pane shown
        // Delivers the events still posted, so their work is part of the time.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app.frame());
    }
}
BENCHMARK(StartUpToFirstPane)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform
    // plug-in.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
