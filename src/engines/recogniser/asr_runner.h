#pragma once
// The sentence run and the phoneme run of a turn, as PocketSphinx decoders
// inside the program that hear the same microphone (or recording) on a
// thread of their own, the phoneme run with its word check (word_check.h).
// What they log and recognise is collected per run as the recogniser's
// console would show it (recognition_markers.h).
//
// Starting a turn ends the last one at once: its thread stops after the
// samples it is working on and writes nothing more.

#include "core/app_paths.h"
#include "engines/recogniser/asr_command.h"
#include "engines/recogniser/recogniser_runs.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace lumo {

class NoticeSink;

inline const QString kRecogniserMissingNotice = QStringLiteral("语音识别程序无法启动！");

class AsrRunner final : public RecogniserRuns {
public:
    AsrRunner(const AppPaths& paths, NoticeSink& notices);
    // Stops the turn that still listens and waits for its thread.
    ~AsrRunner() override;
    AsrRunner(const AsrRunner&) = delete;
    AsrRunner& operator=(const AsrRunner&) = delete;

    // Listen to a recording instead of the microphone (the command line
    // tool); an empty path switches back to the microphone.
    void setRecording(const QString& file) { recording_ = file; }

    // Ends the last turn, then starts the sentence run with an empty
    // output. The decoders load on the turn's thread.
    void startSentenceRun() override;
    // Adds the phoneme run to the turn just started, with an empty output.
    void startPhonemeRun() override;
    // Ends the turn; the outputs stay.
    void stopRecogniser() override;

    QString peekOutput(AsrRun run) const override;
    void clearOutput(AsrRun run) override;
    // Replaces a run's output (the skip command writes a sentence-word).
    void setOutput(AsrRun run, const QString& text) override;

    bool isRunning(AsrRun run) const override;
    bool recogniserMissing() const override { return missingReported_; }
    // Writes the model's feature parameters with this starting mean beside
    // the other recogniser files; turns started from now on read them.
    // Until a pupil's own mean is set, turns start from kLearnersCmn.
    void setStartingCmn(const QString& values) override;
    // The program's runners keep the pupil's mean in the pupil's folder, so
    // that the first line of another day starts from it too.
    void rememberPupilVoice() { rememberVoice_ = true; }
    // Called in this runner's thread when an utterance has ended and both
    // outputs hold its results.
    void setOutputListener(std::function<void()> listener) override { listener_ = std::move(listener); }

    // The samples of the last utterance the current turn heard.
    QByteArray lastUtterance() const override;
    // The decoder options of the run's last start.
    QStringList lastArguments(AsrRun run) const;
    // Lets the event loop run until the turn has ended (a recording has been
    // read to its end) or `timeoutMs` passed. Returns whether it ended.
    bool waitForRunsToEnd(int timeoutMs);

private:
    struct Turn;
    struct Outputs;

    void launch();
    void endTurn();
    void reportMissing();
    void writeStartingCmn(const QString& values);
    QString firstLineCmn() const;

    AppPaths paths_;
    NoticeSink& notices_;
    QString recording_;
    bool ownFeatureParams_ = false;
    bool rememberVoice_ = false;
    std::shared_ptr<Outputs> outputs_;
    std::shared_ptr<Turn> turn_; // the turn whose output is read
    std::vector<std::shared_ptr<Turn>> ending_;
    std::array<QStringList, 2> arguments_;
    bool missingReported_ = false;
    std::function<void()> listener_;
    QObject context_; // receives what the turns' threads report
};

} // namespace lumo
