#pragma once
// The recogniser's grammar, model and result files in the data folder serve
// one recognition at a time: whoever writes them and runs the recogniser
// holds this lock, so that two recognitions never read each other's files.

#include "core/app_paths.h"

#include <QLockFile>

namespace lumo {

class RecogniserLock {
public:
    explicit RecogniserLock(const AppPaths& paths);
    // Waits up to `timeoutMs` for a recognition of another process to end;
    // false when it did not.
    bool acquire(int timeoutMs);
    void release() { lock_.unlock(); }
    bool held() const { return lock_.isLocked(); }

private:
    QLockFile lock_;
};

} // namespace lumo
