#pragma once
// The recogniser's grammar, model and result files in the data folder serve
// one recognition at a time: whoever writes them and runs the recogniser
// holds this lock, so that two recognitions never read each other's files.

#include "core/app_paths.h"

#include <QLockFile>
#include <QString>

namespace lumo {

inline const QString kRecogniserBusyNotice = QStringLiteral("另一个程序正在使用语音识别，请稍后再试。");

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
