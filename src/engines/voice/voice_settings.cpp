/*
 * Maps a speaker role to its ribbon control ids and turns the combo boxes' texts into numbers. The
 * functions keep no state, and unexpected input gets a default instead of an error.
 */
#include "voice_settings.h"

#include "core/ui_settings.h"

#include <cmath>

namespace lumo {

std::optional<VoiceRoleControls> voiceRoleControls(int role)
{
    switch (role) {
    case SpeakerRoleA:
        return VoiceRoleControls{role, command::VoiceEngineA, command::VoiceSpeedA, command::VoiceVolumeA,
                                 command::VoiceTestA};
    case SpeakerRoleB:
        return VoiceRoleControls{role, command::VoiceEngineB, command::VoiceSpeedB, command::VoiceVolumeB,
                                 command::VoiceTestB};
    case SpeakerChinese:
        return VoiceRoleControls{role, command::VoiceEngineChinese, command::VoiceSpeedChinese,
                                 command::VoiceVolumeChinese, command::VoiceTestChinese};
    default: return std::nullopt;
    }
}

int voiceRateForSpeed(const QString& speedText)
{
    struct Entry {
        const char* text;
        int rate;
    };
    static constexpr Entry kRates[] = {
        {"慢1", -2}, {"慢2", -4}, {"慢3", -6}, {"慢4", -8}, {"慢5", -10}, {"快1", 1}, {"快2", 3}, {"快3", 5},
    };
    // Trimming lets " 快2 " match and give 3; a text missing from the table falls through to 0,
    // normal speed.
    const QString text = speedText.trimmed();
    for (const Entry& e : kRates)
        if (text == QString::fromUtf8(e.text))
            return e.rate;
    return 0;
}

int voiceVolumeFromText(const QString& volumeText)
{
    const int volume = parseDecimal(volumeText.toUtf8());
    return (volume > 100 || volume < 0) ? 100 : volume;
}

double voiceSpeedFactor(int rate)
{
    // The divisor is 10.0 because an integer division would turn rate 5 into 0; as it is, 5 gives
    // about 1.73.
    return std::pow(3.0, rate / 10.0);
}

} // namespace lumo
