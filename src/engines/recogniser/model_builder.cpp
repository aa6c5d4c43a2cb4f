/*
 * Queues file builds on a one-thread pool and raises a shared ready flag once the newest is done.
 * Each start lowers the flag and takes a new number under the mutex, and the worker checks that
 * number under the same mutex after building.
 */
#include "model_builder.h"

#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/recogniser_files.h"

namespace lumo {

ModelBuilder::ModelBuilder(RecogniserFiles& files, std::atomic<bool>& modelReady)
    : files_(files), modelReady_(modelReady)
{
    pool_.setMaxThreadCount(1);
    pool_.setExpiryTimeout(-1);
}

ModelBuilder::~ModelBuilder()
{
    pool_.waitForDone();
}

template <typename Build>
void ModelBuilder::start(Build build)
{
    std::uint64_t mine;
    {
        const std::lock_guard lock(flagMutex_);
        modelReady_.store(false);
        mine = ++generation_;
    }
    pool_.start([this, mine, build = std::move(build)] {
        build();
        const std::lock_guard lock(flagMutex_);
        // With builds 1 and 2 queued, build 1 finishes, finds generation 2 and leaves the flag
        // down; build 2 then raises it.
        if (generation_ == mine)
            modelReady_.store(true);
    });
}

void ModelBuilder::loadDictionary()
{
    pool_.start([this] { files_.dictionary().load(); });
}

void ModelBuilder::startSentenceModel()
{
    const QStringList sentences = files_.currentSentenceList();
    start([this, sentences] { files_.buildSentenceModel(sentences); });
}

void ModelBuilder::startOptionsModel(const QStringList& options)
{
    start([this, options] { files_.buildOptionsModel(options); });
}

void ModelBuilder::waitForIdle()
{
    pool_.waitForDone();
}

} // namespace lumo
