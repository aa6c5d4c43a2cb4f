#pragma once
// The silence a voice makes before and after a text only keeps the pupil
// waiting (Flite ends a text with about 0.3 s of it). Fed a speech's sound
// piece by piece as it is made, this hands on what is to be played: from a
// few milliseconds before the first loud sample on, the quiet between
// sounds once more sound follows it, and at the end only a short fade.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo {

class SpeechEdges {
public:
    // `trimLead`: false for a voice that follows another within one speech,
    // whose pause before its first sound is the pause between the two.
    explicit SpeechEdges(int sampleRate, bool trimLead = true);

    // What of the next piece is to be played now (may be empty).
    std::vector<std::int16_t> take(const std::int16_t* samples, std::size_t count);
    // What is still to be played at the end of the speech.
    std::vector<std::int16_t> finish();
    // Whether a loud sample has come.
    bool heardSound() const { return heard_; }

private:
    std::size_t lead_;
    std::size_t fade_;
    bool started_;
    bool heard_ = false;
    std::vector<std::int16_t> held_;
};

} // namespace lumo
