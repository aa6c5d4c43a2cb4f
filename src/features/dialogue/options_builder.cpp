/*
 * Builds conversation options on a single worker thread and publishes them under a mutex. The
 * caller's flag is cleared before the old options are emptied and set after the new ones are
 * stored.
 */
#include "options_builder.h"

namespace lumo {

OptionsBuilder::OptionsBuilder(std::atomic<int>& appIdle) : appIdle_(appIdle)
{
    pool_threads_.setMaxThreadCount(1);
}

OptionsBuilder::~OptionsBuilder()
{
    // The task uses this object's members, so it must end before they are destroyed.
    pool_threads_.waitForDone();
}

void OptionsBuilder::start(const QString& lastLine, int maxCount, int userRole)
{
    // One build at a time: the previous one ends before this one starts.
    pool_threads_.waitForDone();
    appIdle_.store(0);
    {
        const std::lock_guard lock(mutex_);
        options_.clear();
    }
    pool_threads_.start([this, pool = pool_, lastLine, maxCount, userRole] {
        QStringList built = BuildOptions(pool, lastLine, maxCount, userRole, random_);
        {
            const std::lock_guard lock(mutex_);
            options_ = std::move(built);
        }
        appIdle_.store(1);
    });
}

QStringList OptionsBuilder::options() const
{
    const std::lock_guard lock(mutex_);
    return options_;
}

} // namespace lumo
