#pragma once
// Writes a recording to a WAV file: the header first with sizes 0, the
// samples as they come, and both sizes fixed when the writer is finished.

#include "engines/audio_in/wave_data_store.h"
#include "engines/audio_in/wave_file.h"

#include <QString>
#include <cstdint>
#include <fstream>

namespace lumo {

class CWaveWriter final : public CWaveFile, public CWaveDataStore {
public:
    explicit CWaveWriter(const WaveFormat& format = {});
    ~CWaveWriter() override;

    // Creates or truncates the file and writes the header; false when the
    // file does not open.
    bool open(const QString& path);
    bool isOpen() const { return file_.is_open(); }

    bool write(const char* data, std::size_t size) override;
    WaveFormat format() const override { return waveFormat(); }
    void reset() override;

    // Fixes the RIFF and data sizes for the bytes written and closes the file.
    void finish();
    std::uint32_t dataBytes() const { return dataBytes_; }

private:
    std::ofstream file_;
    std::uint32_t dataBytes_ = 0;
};

} // namespace lumo
