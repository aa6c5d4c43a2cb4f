#pragma once
// Synthesis with the Flite library and the voices Debian ships with it:
// slt (American, female), rms (American, male), awb (Scottish, male) and
// kal16 (American, male), all at 16 kHz.

#include "engines/voice/voice_synthesizer.h"

namespace lumo {

class FliteSynthesizer final : public VoiceSynthesizer {
public:
    bool initialise() override;
    std::vector<SynthVoiceInfo> voices() const override;
    bool synthesize(const SynthVoiceInfo& voice, const QString& text, int rate, const PcmChunkSink& sink) override;

    // Flite reads plain ASCII: typographic quotes and dashes become their
    // plain forms, other characters spaces.
    static QByteArray plainText(const QString& text);
};

} // namespace lumo
