/*
 * Runs one step on several decoders at once and waits for them all. forEach publishes the step
 * under the mutex with a new round number, does the first decoder's share itself, then sleeps
 * until working_ is zero. The step is called from several threads together, so whatever it shares
 * must bear that.
 */
#include "parallel_decoders.h"

namespace lumo {

ParallelDecoders::ParallelDecoders(const std::vector<SphinxDecoder*>& decoders)
{
    for (SphinxDecoder* decoder : decoders) {
        if (!decoder)
            continue;
        if (!first_)
            first_ = decoder;
        else
            threads_.emplace_back([this, decoder] { work(*decoder); });
    }
}

ParallelDecoders::~ParallelDecoders()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    start_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void ParallelDecoders::forEach(const Step& step)
{
    if (!first_)
        return;
    if (threads_.empty()) {
        step(*first_);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // Only a pointer is kept; the caller's step outlives it because forEach waits for every
        // thread.
        step_ = &step;
        working_ = static_cast<int>(threads_.size());
        ++round_;
    }
    start_.notify_all();
    step(*first_);
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return working_ == 0; });
    step_ = nullptr;
}

void ParallelDecoders::work(SphinxDecoder& decoder)
{
    unsigned long done = 0;
    for (;;) {
        const Step* step = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Comparing rounds lets a thread that was not yet waiting at the notify still find its
            // work, and never repeat a round.
            start_.wait(lock, [&] { return stop_ || round_ != done; });
            if (stop_)
                return;
            done = round_;
            step = step_;
        }
        (*step)(decoder);
        bool last = false;
        {
            const std::lock_guard lock(mutex_);
            last = --working_ == 0;
        }
        if (last)
            done_.notify_one();
    }
}

} // namespace lumo
