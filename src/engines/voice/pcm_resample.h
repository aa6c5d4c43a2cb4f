#pragma once
// Sample-rate conversion of mono 16-bit sound (espeak-ng speaks at
// 22,050 Hz; recordings and the recogniser want 16,000 Hz).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo {

// Windowed-sinc conversion with a low-pass below the lower of the two
// Nyquist frequencies. Equal rates copy.
std::vector<std::int16_t> resamplePcm(const std::int16_t* samples, std::size_t count, int fromRate, int toRate);

} // namespace lumo
