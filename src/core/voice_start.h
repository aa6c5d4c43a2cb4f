#pragma once
// The start-up steps of the voices; the start-up chain runs them.

namespace lumo {

class VoiceStart {
public:
    virtual ~VoiceStart() = default;
    // Starts the voice engine; false when none starts.
    virtual bool startVoiceEngine() = 0;
    // Role A's voice becomes the current one.
    virtual void applyStartVoice() = 0;
};

} // namespace lumo
