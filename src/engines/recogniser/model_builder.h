#pragma once
// Runs the sentence-model builds in the background: the flag ModelReady is
// cleared when a build is started and set by the worker once the files are
// written. The practice timers poll the flag; the worker touches nothing else
// of the program.

#include <QStringList>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace lumo {

class RecogniserFiles;

class ModelBuilder {
public:
    ModelBuilder(RecogniserFiles& files, std::atomic<bool>& modelReady);
    // Waits for a build that is still writing.
    ~ModelBuilder();
    ModelBuilder(const ModelBuilder&) = delete;
    ModelBuilder& operator=(const ModelBuilder&) = delete;

    // Reads the pronouncing dictionary on the worker, so that the first
    // build does not read it on the user-interface thread.
    void loadDictionary();
    // The model of the current sentence list, as it is now.
    void startSentenceModel();
    void startOptionsModel(const QStringList& options);

    // Blocks until no build is queued or running (tests, the command line).
    void waitForIdle();

private:
    template <typename Build>
    void start(Build build);

    RecogniserFiles& files_;
    std::atomic<bool>& modelReady_;
    // Builds run one after another; only the newest sets the flag, so a turn
    // never starts on files of an older build.
    std::mutex flagMutex_; // the flag and the generation change together
    std::uint64_t generation_ = 0;
    QThreadPool pool_;
};

} // namespace lumo
