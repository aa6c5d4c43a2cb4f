#pragma once
// Tells a recogniser that failed from a pupil who was not understood: one
// that ended without any of the decoder's own lines is broken, one that
// prints nothing for a while is not responding. Neither is the pupil's fault.

#include <QString>

namespace lumo {

enum class RecogniserFault {
    None,
    Broken,        // ended without the decoder's own lines (garbage, or exited at once)
    NotResponding, // still running, silent for kQuietLimitMs
};

inline const QString kRecogniserBrokenText = QStringLiteral("语音识别程序出错，没有给出识别结果。");
inline const QString kRecogniserNotRespondingText = QStringLiteral("语音识别程序没有响应。");

// The fault of a run that has ended with `output`.
RecogniserFault faultOfEndedRun(const QString& output);

// Watches a running recogniser's output: silent for too long means it hangs.
class RecogniserWatch {
public:
    static constexpr qint64 kQuietLimitMs = 10000;

    // `outputSize` is the size of the output at `nowMs`.
    void observe(qsizetype outputSize, qint64 nowMs);
    bool notResponding(qint64 nowMs) const;

private:
    qsizetype size_ = -1;
    qint64 changedAt_ = 0;
};

} // namespace lumo
