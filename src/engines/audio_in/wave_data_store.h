#pragma once
// Where a recorder puts what it captures: blocks of sample bytes, in the
// format the store asks for.

#include "engines/audio_in/wave_format.h"

#include <cstddef>

namespace lumo {

class CWaveDataStore {
public:
    virtual ~CWaveDataStore() = default;
    // Appends one captured block; false when it could not be stored.
    virtual bool write(const char* data, std::size_t size) = 0;
    virtual WaveFormat format() const = 0;
    // Rewrites the header for the bytes stored so far.
    virtual void reset() = 0;
};

} // namespace lumo
