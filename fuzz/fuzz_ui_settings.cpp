// The interface settings file as the program reads it at start-up.
#include "core/ui_settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    lumo::UiSettings settings;
    settings.parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    // Whatever the file held, the settings in use are valid ...
    if (!settings.isValid())
        std::abort();
    // ... and what is written reads back to the same, valid file.
    const QByteArray written = settings.serialise();
    lumo::UiSettings again;
    again.parse(written);
    if (again.serialise() != written || !again.isValid())
        std::abort();
    return 0;
}
