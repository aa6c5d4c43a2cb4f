#pragma once
// One speech synthesis library (espeak-ng or Flite) as the voice uses it:
// its voices, and synthesis that hands out sound while it is being made.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace lumo {

struct SynthVoiceInfo {
    QString tokenName; // "Flite cmu_us_slt", "eSpeak-NG en-us"
    QString libraryName; // the library's own name of the voice
    int sampleRate = 16000;
};

// Gets each piece of mono 16-bit sound as soon as it is made; returns false
// to stop the synthesis.
using PcmChunkSink = std::function<bool(const std::int16_t* samples, std::size_t count)>;

class VoiceSynthesizer {
public:
    virtual ~VoiceSynthesizer() = default;
    // Loads the library's data; false when it cannot synthesize.
    virtual bool initialise() = 0;
    // The voices found by initialise().
    virtual std::vector<SynthVoiceInfo> voices() const = 0;
    // Synthesizes `text` at `rate` (-10 to 10). Returns false when the voice
    // cannot be used; stopping through the sink is no failure. Calls from
    // several threads take turns.
    virtual bool synthesize(const SynthVoiceInfo& voice, const QString& text, int rate,
                            const PcmChunkSink& sink) = 0;
};

} // namespace lumo
