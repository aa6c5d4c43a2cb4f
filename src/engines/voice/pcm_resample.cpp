/*
 * Converts sound by evaluating a 32-tap windowed sinc around each output sample's position in the
 * input. Output values are computed straight from the input, so nothing is carried over between
 * calls.
 */
#include "pcm_resample.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lumo {

std::vector<std::int16_t> resamplePcm(const std::int16_t* samples, std::size_t count, int fromRate, int toRate)
{
    // A rate of zero or less also copies, which keeps it out of the divisions below.
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0)
        return std::vector<std::int16_t>(samples, samples + count);
    constexpr int kHalfTaps = 16;
    const double step = double(fromRate) / toRate;
    // Cut-off relative to the input rate, a little under the lower Nyquist.
    const double cutoff = 0.45 * std::min(1.0, double(toRate) / fromRate);
    // Rounded down: one second at 22,050 Hz gives 16,000 samples at 16,000 Hz, read 1.378 input
    // samples apart.
    const auto outCount = static_cast<std::size_t>(double(count) * toRate / fromRate);
    std::vector<std::int16_t> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double centre = i * step;
        const auto first = static_cast<long>(std::floor(centre)) - kHalfTaps + 1;
        double sum = 0.0;
        double weights = 0.0;
        for (long k = first; k < first + 2 * kHalfTaps; ++k) {
            if (k < 0 || k >= static_cast<long>(count))
                continue;
            const double x = k - centre;
            const double sinc = x == 0.0 ? 1.0 : std::sin(2 * std::numbers::pi * cutoff * x) / (std::numbers::pi * x) / (2 * cutoff);
            const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * x / kHalfTaps); // Hann
            const double w = sinc * window;
            sum += w * samples[k];
            // Near either end some taps fall outside the input; dividing by the weights actually
            // used keeps the level there.
            weights += w;
        }
        const double value = weights != 0.0 ? sum / weights : 0.0;
        // The sinc's negative lobes can overshoot on loud input, so clamp before narrowing.
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
    }
    return out;
}

} // namespace lumo
