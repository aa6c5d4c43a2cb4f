/*
 * Cuts each piece at its last loud sample: the sound up to there goes out behind the quiet held
 * from earlier pieces, and the quiet after it waits in held_ until more sound or finish() comes.
 */
#include "speech_edges.h"

#include <algorithm>

namespace lumo {

namespace {
constexpr int kQuiet = 100; // -50 dB of full scale

bool loud(std::int16_t s)
{
    return s > kQuiet || s < -kQuiet;
}
} // namespace

// Both lengths are in samples: 5 ms of lead and 20 ms of fade, so 80 and 320 at 16,000 Hz.
SpeechEdges::SpeechEdges(int sampleRate, bool trimLead)
    : lead_(static_cast<std::size_t>(sampleRate / 200)), fade_(static_cast<std::size_t>(sampleRate / 50)),
      started_(!trimLead)
{
}

std::vector<std::int16_t> SpeechEdges::take(const std::int16_t* samples, std::size_t count)
{
    const std::int16_t* end = samples + count;
    if (!started_) {
        // Before the first sound only the last few milliseconds are kept.
        const std::int16_t* onset = std::find_if(samples, end, loud);
        held_.insert(held_.end(), samples, onset);
        if (held_.size() > lead_)
            held_.erase(held_.begin(), held_.end() - static_cast<std::ptrdiff_t>(lead_));
        if (onset == end)
            return {};
        started_ = true;
        samples = onset;
    }
    const auto lastLoud = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(samples), loud);
    // base() points just past the last loud sample, or at `samples` when there is none; the whole
    // piece is then held back.
    const std::int16_t* quietFrom = lastLoud.base();
    if (quietFrom == samples) {
        held_.insert(held_.end(), samples, end);
        return {};
    }
    heard_ = true;
    std::vector<std::int16_t> out;
    out.swap(held_);
    out.insert(out.end(), samples, quietFrom);
    held_.assign(quietFrom, end);
    return out;
}

// The fade is the start of the held quiet, at most fade_ samples of it; the rest is dropped.
std::vector<std::int16_t> SpeechEdges::finish()
{
    // Silence alone is nothing to play.
    std::vector<std::int16_t> out(held_.begin(), held_.begin() + (heard_ ? std::min(held_.size(), fade_) : 0));
    held_.clear();
    return out;
}

} // namespace lumo
