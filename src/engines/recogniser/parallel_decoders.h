#pragma once
// The decoders of a turn doing the same step at once, each on a thread of
// its own: they hear the same samples and end their utterances together, so
// the turn waits for the slowest of them instead of for all in a row. Each
// decoder is only ever used by one thread at a time, and every step has
// ended on every thread when forEach returns.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo {

class SphinxDecoder;

class ParallelDecoders {
public:
    using Step = std::function<void(SphinxDecoder&)>;

    // The first decoder works on the calling thread, each other one on a
    // thread started here. Null entries are left out.
    explicit ParallelDecoders(const std::vector<SphinxDecoder*>& decoders);
    // Ends the threads (after the step they are doing).
    ~ParallelDecoders();
    ParallelDecoders(const ParallelDecoders&) = delete;
    ParallelDecoders& operator=(const ParallelDecoders&) = delete;

    // Runs `step` on every decoder and returns when all have done it.
    void forEach(const Step& step);

private:
    void work(SphinxDecoder& decoder);

    SphinxDecoder* first_ = nullptr;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    const Step* step_ = nullptr;
    unsigned long round_ = 0; // counts the steps handed out
    int working_ = 0;         // threads still at this round's step
    bool stop_ = false;
};

} // namespace lumo
