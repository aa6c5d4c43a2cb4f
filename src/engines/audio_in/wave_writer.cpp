/*
 * Streams samples behind a header whose sizes start at 0 and are patched from a running byte
 * count. Opening another file and destroying the writer both finish the current one, so its sizes
 * get filled in.
 */
#include "wave_writer.h"

#include <filesystem>

namespace lumo {

CWaveWriter::CWaveWriter(const WaveFormat& format) : CWaveFile(format) {}

CWaveWriter::~CWaveWriter()
{
    finish();
}

bool CWaveWriter::open(const QString& path)
{
    // Has to come before the count is zeroed: finishing writes the old count into the old file.
    finish();
    dataBytes_ = 0;
    file_.open(std::filesystem::path(path.toStdU16String()), std::ios::binary | std::ios::out | std::ios::trunc);
    if (!file_.is_open())
        return false;
    const QByteArray head = header(0);
    file_.write(head.constData(), head.size());
    return file_.good();
}

bool CWaveWriter::write(const char* data, std::size_t size)
{
    if (!file_.is_open())
        return false;
    file_.write(data, static_cast<std::streamsize>(size));
    if (!file_.good())
        return false;
    dataBytes_ += static_cast<std::uint32_t>(size);
    return true;
}

void CWaveWriter::reset()
{
    if (!file_.is_open())
        return;
    // The write position is kept and restored, so samples written after a reset follow those
    // already stored.
    const auto end = file_.tellp();
    const QByteArray head = header(dataBytes_);
    file_.seekp(0);
    file_.write(head.constData(), head.size());
    file_.seekp(end);
    file_.flush();
}

void CWaveWriter::finish()
{
    if (!file_.is_open())
        return;
    reset();
    file_.close();
}

} // namespace lumo
