// A recording as the recogniser reads it (a pupil's WAV file of any PCM
// format, or raw samples): at most four bytes of samples for a byte of the
// file (8-bit mono at 8 kHz doubled to 16 kHz), a file that is
// refused says why and gives none, and the recording input hands out every
// whole sample once, in pieces, then the end.
#include "engines/recogniser/audio_input.h"
#include "fuzz_files.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = lumo::fuzz::bytesOf(data, size);
    QString error;
    const QByteArray samples = lumo::RecordingSamples(file, &error);
    if (!error.isEmpty() && !samples.isEmpty())
        std::abort();
    if (samples.size() > 4 * file.size())
        std::abort();
    if (!file.startsWith("RIFF") && error.isEmpty() && samples != file)
        std::abort();

    const QString path = lumo::fuzz::fuzzPaths().at(lumo::PathId::RecordWav);
    if (!lumo::fuzz::writeFile(path, file))
        return 0;
    lumo::RecordingInput input(path);
    if (input.ok() != error.isEmpty())
        std::abort();
    qint16 buffer[1000];
    qsizetype read = 0;
    for (int n; (n = input.read(buffer, 1000)) > 0;)
        read += n;
    if (input.ok() && read != samples.size() / 2)
        std::abort();
    return 0;
}
