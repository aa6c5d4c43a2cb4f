#pragma once
// Builds the selective conversation's options on a worker: AppIdle is 0
// while it works and 1 once the options can be read. The timers wait for the
// flag and read the options only then.

#include "features/dialogue/conversation_pool.h"

#include <QThreadPool>
#include <atomic>
#include <mutex>

namespace lumo {

class OptionsBuilder {
public:
    explicit OptionsBuilder(std::atomic<int>& appIdle);
    ~OptionsBuilder();
    OptionsBuilder(const OptionsBuilder&) = delete;
    OptionsBuilder& operator=(const OptionsBuilder&) = delete;

    void setPool(const ConversationPool& pool) { pool_ = pool; }
    const ConversationPool& pool() const { return pool_; }
    // The random order starts from `seed` (the tick count in the program).
    void seed(quint32 seed) { random_.seed(seed); }

    void start(const QString& lastLine, int maxCount, int userRole);
    QStringList options() const;

    // Blocks until the build has ended (tests, shutting down).
    void waitForIdle() { pool_threads_.waitForDone(); }

private:
    std::atomic<int>& appIdle_;
    ConversationPool pool_;
    QRandomGenerator random_;
    mutable std::mutex mutex_;
    QStringList options_;
    QThreadPool pool_threads_;
};

} // namespace lumo
