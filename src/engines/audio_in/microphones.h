#pragma once
// Microphones among the capture devices: a monitor of the speakers is a
// capture device too, but no microphone.

#include <QAudioDevice>
#include <QMediaDevices>

namespace lumo {

inline bool isMicrophone(const QAudioDevice& device)
{
    return !device.isNull() && !device.id().endsWith(".monitor");
}

inline int microphoneCount()
{
    int count = 0;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        count += isMicrophone(device) ? 1 : 0;
    return count;
}

// The default input when it is a microphone, otherwise the first microphone
// (the default may be a speaker monitor while a microphone is plugged in);
// a null device when there is none.
inline QAudioDevice preferredMicrophone()
{
    const QAudioDevice chosen = QMediaDevices::defaultAudioInput();
    if (isMicrophone(chosen))
        return chosen;
    for (const QAudioDevice& device : QMediaDevices::audioInputs())
        if (isMicrophone(device))
            return device;
    return {};
}

} // namespace lumo
