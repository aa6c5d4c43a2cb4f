/*
 * Cuts the sample stream into frames, averages each frame's squared samples and counts how many
 * frames in a row stay near the room's level. A partly filled frame is carried over to the next
 * feed, so callers may pass blocks of any size.
 */
#include "quiet_frames.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

// Per frame: 3 dB a second.
const double kRoomRisePerFrame = std::pow(10.0, 3.0 / 10.0 / 100.0);
const double kSoundAboveRoom = std::pow(10.0, QuietFrames::kSoundAboveRoomDb / 10.0);

} // namespace

void QuietFrames::feed(const qint16* samples, int count)
{
    for (int i = 0; i < count; ++i) {
        const double s = samples[i];
        frameSum_ += s * s;
        if (++frameFill_ == kSamplesPerFrame) {
            endFrame(frameSum_ / kSamplesPerFrame);
            frameSum_ = 0;
            frameFill_ = 0;
        }
    }
}

void QuietFrames::endFrame(double energy)
{
    window_[windowAt_] = energy;
    windowAt_ = (windowAt_ + 1) % kWindowFrames;
    windowFill_ = std::min(windowFill_ + 1, kWindowFrames);
    if (windowFill_ == kWindowFrames) {
        double sum = 0;
        for (double e : window_)
            sum += e;
        const double mean = std::max(sum / kWindowFrames, kQuietestRoomEnergy);
        // From a room of 100, a window mean of 400 lifts it only to about 100.7, while a mean
        // above the floor but below the room is taken at once.
        room_ = room_ < 0 ? mean : std::min(room_ * kRoomRisePerFrame, mean);
    }
    const double room = room_ < 0 ? kQuietestRoomEnergy : room_;
    const bool quiet = energy < room * kSoundAboveRoom;
    quietFrames_ = quiet ? quietFrames_ + 1 : 0;
}

} // namespace lumo
