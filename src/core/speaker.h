#pragma once
// Reading a sentence aloud with the current voice ("朗读"); the voice feature
// offers it.

#include <QString>
#include <functional>

namespace lumo {

class Speaker {
public:
    virtual ~Speaker() = default;
    virtual void speakSentence(const QString& text) = 0;
};

// `speaker` as the function the panes and activities take; empty without one.
inline std::function<void(const QString&)> speakingWith(Speaker* speaker)
{
    if (!speaker)
        return {};
    return [speaker](const QString& text) { speaker->speakSentence(text); };
}

} // namespace lumo
