// How long a pupil waits for the command words: from the end of a spoken
// phrase (the last voiced sample reaching the microphone) to the recognised
// phrase arriving in the event loop. Ten phrases in the en-us voice, a grammar
// of those ten. Runs itself under a private PulseAudio server
// (tests/e2e/with_pulse.sh), with a program folder laid out by the data
// builder.

#include "core/app_paths.h"
#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "engines/command_words/command_grammar.h"
#include "engines/command_words/command_listener.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "tests/e2e/command_phrases.h"
#include "tests/e2e/learner_microphone.h"
#include "tests/wait_for.h"

#include "bench/with_private_pulse.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace lumo;
using Clock = LearnerMicrophone::Clock;

struct NoNotices final : NoticeSink {
    void showNotice(int, const QString&, int) override {}
};

struct Rig {
    QTemporaryDir folder;
    QString program = folder.filePath(QStringLiteral("bin"));
    AppPaths paths{program};
    PronunciationDictionary dictionary{paths.at(PathId::AsrWordDict)};
    ProcessRegistry registry;
    NoNotices notices;
    LearnerMicrophone microphone;
    CommandListener listener{paths, dictionary, registry, notices};
    std::vector<QByteArray> speech;
    std::size_t spoken = 0;
    int readyCount = 0;
    int results = 0;
    QString last;
    Clock::time_point resultAt{};
    bool ready = false;

    ~Rig()
    {
        listener.release();
        registry.endAll();
    }

    Rig()
    {
        QDir().mkpath(program);
        if (QProcess::execute(QStringLiteral(LUMO_APPDATA_TOOL), {program, QStringLiteral(LUMO_SOURCE_DIR)}) != 0
            || !microphone.isOpen())
            return;
        dictionary.load();
        const QString list = folder.filePath(QStringLiteral("phrases.txt"));
        QFile f(list);
        if (!f.open(QIODevice::WriteOnly) || f.write(kCommandPhrases.join(QLatin1Char('\n')).toUtf8()) < 0)
            return;
        f.close();
        for (const QString& p : kCommandPhrases)
            speech.push_back(SynthesiseSpeech(p, QStringLiteral("en-us")));
        QObject::connect(&listener, &CommandListener::ready, [this] { ++readyCount; });
        QObject::connect(&listener, &CommandListener::phraseRecognised, [this](const QString& p) {
            last = p;
            ++results;
            resultAt = Clock::now();
        });
        QObject::connect(&listener, &CommandListener::otherSpeechHeard, [this] {
            last.clear();
            ++results;
            resultAt = Clock::now();
        });
        ready = WriteCommandGrammar(list, paths.at(PathId::CommandGrammarFile)) && listener.load() == GrammarLoaded
             && waitFor([this] { return readyCount > 0; }, 15000);
        // The first utterance after the start is not timed: here it is often
        // misheard (the recogniser starts with the acoustic model's cepstral
        // mean, not this microphone's); the e2e test counts how often.
        if (ready) {
            const int before = results;
            microphone.say(SynthesiseSpeech(QStringLiteral("Hello there"), QStringLiteral("en-us")));
            microphone.waitUntilSaid();
            ready = waitFor([&] { return results > before; }, 10000);
        }
    }
};

std::unique_ptr<Rig> theRig;

Rig& rig()
{
    if (!theRig)
        theRig = std::make_unique<Rig>();
    return *theRig;
}

void phraseToResult(benchmark::State& state)
{
    Rig& r = rig();
    std::vector<double> times;
    for (auto _ : state) {
        const std::size_t n = r.spoken++ % kCommandPhrases.size();
        const int results = r.results;
        const int ready = r.readyCount;
        r.microphone.say(r.speech[n]);
        const Clock::time_point end = r.microphone.waitUntilSaid();
        if (!waitFor([&] { return r.results > results && r.readyCount > ready; }, 10000)) {
            state.SkipWithError("no result");
            break;
        }
        if (r.last != kCommandPhrases[n]) {
            const std::string what = "\"" + kCommandPhrases[n].toStdString() + "\" heard as \"" + r.last.toStdString() + "\"";
            state.SkipWithError(what.c_str());
            break;
        }
        const double seconds = std::chrono::duration<double>(r.resultAt - end).count();
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times[times.size() / 2] * 1000;
    }
}

} // namespace

int main(int argc, char** argv)
{
    runUnderPrivatePulse(argc, argv);
    QCoreApplication app(argc, argv);
    if (!rig().ready) {
        fprintf(stderr, "bench_command_words: the recogniser did not listen\n");
        return 1;
    }
    // Twenty phrases: the time is their mean, the counter their median.
    benchmark::RegisterBenchmark("CommandWord_phrase_to_result", phraseToResult)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theRig.reset(); // the recogniser ends while the event loop's objects exist
    return 0;
}
