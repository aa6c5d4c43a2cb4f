#pragma once
// Synthesis with the espeak-ng library: American and British English and
// Mandarin (read from pinyin, male and female).

#include "engines/voice/voice_synthesizer.h"

namespace lumo {

class EspeakSynthesizer final : public VoiceSynthesizer {
public:
    bool initialise() override;
    std::vector<SynthVoiceInfo> voices() const override { return voices_; }
    bool synthesize(const SynthVoiceInfo& voice, const QString& text, int rate, const PcmChunkSink& sink) override;

    // espeak-ng's speed in words a minute for a rate, and the extra pause
    // between words (10 ms units) that makes up for speeds below its minimum.
    static int wordsPerMinute(int rate);
    static int wordGap(int rate);

private:
    std::vector<SynthVoiceInfo> voices_;
};

} // namespace lumo
