#include "recogniser_lock.h"

namespace lumo {

RecogniserLock::RecogniserLock(const AppPaths& paths) : lock_(paths.at(PathId::AsrResult) + QStringLiteral(".lock"))
{
    // A recognition takes seconds; an older lock is left by a process that died.
    lock_.setStaleLockTime(10 * 60 * 1000);
}

bool RecogniserLock::acquire(int timeoutMs)
{
    return lock_.tryLock(timeoutMs);
}

} // namespace lumo
