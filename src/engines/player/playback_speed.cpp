/*
 * Maps a speed text to its playing rate by an exact search in a small table, with normal speed as
 * the answer for unknown text.
 */
#include "playback_speed.h"

namespace lumo {

namespace {
struct SpeedEntry {
    const char* text;
    float rate;
};
// In the order the combo lists them.
constexpr SpeedEntry kSpeeds[] = {
    {"快速播放3", 1.4f}, {"快速播放2", 1.2f}, {"快速播放1", 1.1f}, {"正常语速", 1.0f}, {"慢速播放1", 0.9f},
    {"慢速播放2", 0.8f}, {"慢速播放3", 0.7f}, {"慢速播放4", 0.6f}, {"慢速播放5", 0.5f},
};
} // namespace

float playbackRateForText(const QString& text)
{
    // Blanks around the text do not matter.
    const QString trimmed = text.trimmed();
    for (const SpeedEntry& e : kSpeeds)
        if (trimmed == QString::fromUtf8(e.text))
            return e.rate;
    return 1.0f;
}

} // namespace lumo
