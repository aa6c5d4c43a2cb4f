// How long the learner waits for the machine's voice: from SpeakText to the
// first sound of a ten-word sentence reaching PulseAudio, for every voice.
// "to_server" ends when the first samples are handed to the sound server;
// "heard" ends when the first loud sample comes back on the speakers'
// monitor (that adds the server's and the monitor's buffering).
// Runs itself under a private PulseAudio server (tests/e2e/with_pulse.sh).

#include "tests/e2e/monitor_capture.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/sr_engine.h"
#include "engines/voice/synth_voice.h"
#include "engines/voice/voice_names.h"

#include "bench/with_private_pulse.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

using namespace lumo;
using Clock = std::chrono::steady_clock;

const QString kSentence = QStringLiteral("The weather is great so you should be outside today.");

struct NoNotices final : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

struct Rig {
    SynthVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    NoNotices notices;
    CSREngine engine{voice, combos, notices};
    testing::MonitorCapture monitor;
    bool ready = false;

    Rig() { ready = engine.start() && monitor.start(); }

    void silence()
    {
        voice.cutOff();
        while (engine.isSpeaking())
            monitor.pump(5);
        monitor.pump(150);
    }
};

Rig& rig()
{
    static Rig r;
    return r;
}

void toServer(benchmark::State& state, int voiceIndex)
{
    Rig& r = rig();
    r.voice.setVoice(voiceIndex);
    for (auto _ : state) {
        const auto start = Clock::now();
        r.engine.speakText(kSentence);
        while (r.voice.firstSoundAt() < start.time_since_epoch().count() && r.engine.isSpeaking())
            QThread::usleep(200);
        const std::int64_t at = r.voice.firstSoundAt();
        if (at < start.time_since_epoch().count()) {
            // Speaking ended before any sound reached the server.
            state.SkipWithError("no sound");
            r.silence();
            break;
        }
        state.SetIterationTime(double(at - start.time_since_epoch().count()) / 1e9);
        r.silence();
    }
}

void heard(benchmark::State& state, int voiceIndex)
{
    Rig& r = rig();
    r.voice.setVoice(voiceIndex);
    for (auto _ : state) {
        const std::size_t from = r.monitor.position();
        const auto start = Clock::now();
        r.engine.speakText(kSentence);
        while (!r.monitor.loudSpan(from, 300) && r.engine.isSpeaking())
            r.monitor.pump(1);
        if (!r.monitor.loudSpan(from, 300)) {
            state.SkipWithError("no sound");
            r.silence();
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        r.silence();
    }
}

} // namespace

int main(int argc, char** argv)
{
    runUnderPrivatePulse(argc, argv);
    QCoreApplication app(argc, argv);
    if (!rig().ready) {
        fprintf(stderr, "bench_voice: no voice engine or no monitor\n");
        return 1;
    }
    const QStringList tokens = rig().voice.tokenNames();
    for (int i = 0; i < tokens.size(); ++i) {
        const std::string name = voiceDisplayName(tokens[i]).toStdString() + " " + tokens[i].toStdString();
        benchmark::RegisterBenchmark(("SpeakText_to_server/" + name).c_str(), toServer, i)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
        benchmark::RegisterBenchmark(("SpeakText_heard/" + name).c_str(), heard, i)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
