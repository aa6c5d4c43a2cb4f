#include "recogniser_health.h"

#include "engines/recogniser/recognition_markers.h"

namespace lumo {

RecogniserFault faultOfEndedRun(const QString& output)
{
    // The decoder logs "INFO:" lines and marks every utterance; a launcher
    // that never reached it has none of them.
    const bool decoderSpoke = output.contains(QLatin1String("INFO:")) || output.contains(kUtteranceStartMarker)
        || output.contains(kUtteranceEndMarker) || SentenceRecognised(output);
    return decoderSpoke ? RecogniserFault::None : RecogniserFault::Broken;
}

void RecogniserWatch::observe(qsizetype outputSize, qint64 nowMs)
{
    if (outputSize != size_) {
        size_ = outputSize;
        changedAt_ = nowMs;
    }
}

bool RecogniserWatch::notResponding(qint64 nowMs) const
{
    return size_ >= 0 && nowMs - changedAt_ >= kQuietLimitMs;
}

} // namespace lumo
