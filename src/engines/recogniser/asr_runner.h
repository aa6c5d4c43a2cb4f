#pragma once
// Starts the recogniser for the sentence run and the phoneme run, collects
// what it prints and stops it. It ends only recognisers it started itself,
// never other programs of the same name.
//
// The output of each run is the recogniser's standard output and standard
// error in the order it printed them (one merged pipe), read by QProcess in
// the event loop of the thread that owns the runner. The practice timers poll
// it with peekOutput() and clear it when they have acted on it.

#include "core/app_paths.h"
#include "engines/recogniser/asr_command.h"
#include "engines/recogniser/recogniser_runs.h"

#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

class QProcess;
class QStringDecoder;

namespace lumo {

class NoticeSink;
class ProcessRegistry;

inline const QString kRecogniserMissingNotice = QStringLiteral("语音识别程序无法启动！");

class AsrRunner final : public RecogniserRuns {
public:
    AsrRunner(const AppPaths& paths, ProcessRegistry& registry, NoticeSink& notices);
    // Ends the recognisers that still run.
    ~AsrRunner() override;
    AsrRunner(const AsrRunner&) = delete;
    AsrRunner& operator=(const AsrRunner&) = delete;

    // Listen to a recording instead of the microphone (the command line
    // tool); an empty path switches back to the microphone.
    void setRecording(const QString& file) { recording_ = file; }

    // Ends every recogniser this runner started, then starts the sentence
    // run with an empty output. Begins a new turn for the missing-recogniser
    // notice.
    void startSentenceRun() override;
    // Starts the phoneme run with an empty output; called right after
    // startSentenceRun() in the same step, so the two listen together.
    void startPhonemeRun() override;
    // Ends every recogniser this runner started; the outputs stay.
    void stopRecogniser() override;

    QString peekOutput(AsrRun run) const override;
    void clearOutput(AsrRun run) override;
    // Replaces a run's output (the skip command writes a sentence-word).
    void setOutput(AsrRun run, const QString& text) override;

    bool isRunning(AsrRun run) const override;
    bool recogniserMissing() const override { return missingReported_; }
    // Writes the model's feature parameters with this starting mean beside
    // the other recogniser files; the runs read them from there.
    void setStartingCmn(const QString& values) override;
    // Process id of the run's current recogniser, 0 when none runs.
    qint64 processId(AsrRun run) const;
    // The command of the run's last start.
    AsrCommand lastCommand(AsrRun run) const;
    // Lets the event loop read until both runs have ended (a recording has
    // been read to its end) or `timeoutMs` passed. Returns whether they ended.
    bool waitForRunsToEnd(int timeoutMs);

private:
    struct Slot {
        AsrCommand command;
        QProcess* process = nullptr; // owned by processes_
        mutable std::mutex mutex;    // guards output
        QString output;
    };
    struct Started;

    void start(AsrRun run, AsrCommand command);
    void endProcesses(bool sameRunOnly, AsrRun run);
    void append(AsrRun run, QProcess* process, QStringDecoder& decoder);
    void reportMissing();
    Slot& slot(AsrRun run) { return slots_[static_cast<int>(run)]; }
    const Slot& slot(AsrRun run) const { return slots_[static_cast<int>(run)]; }

    AppPaths paths_;
    ProcessRegistry& registry_;
    NoticeSink& notices_;
    QString recording_;
    bool ownFeatureParams_ = false;
    std::array<Slot, 2> slots_;
    std::vector<std::unique_ptr<Started>> processes_;
    bool missingReported_ = false;
};

} // namespace lumo
