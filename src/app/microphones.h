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

} // namespace lumo
