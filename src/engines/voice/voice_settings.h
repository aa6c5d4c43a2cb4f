#pragma once
// The three voice settings of the ribbon category "语音库" (English role A,
// English role B, Chinese): which combo boxes hold each role's engine, speed
// and volume, and how their texts become a rate and a volume.

#include "core/command_ids.h"
#include <QString>
#include <optional>

namespace lumo {

enum SpeakerRoleValue : int {
    SpeakerRoleA = 1,      // English role A, also the default English voice
    SpeakerRoleB = 2,      // English role B
    SpeakerChinese = 3,
};

struct VoiceRoleControls {
    int role;
    int engine;
    int speed;
    int volume;
    int test;
};

// The controls of a role, nullopt for any other role value.
std::optional<VoiceRoleControls> voiceRoleControls(int role);


// Speed text to a rate from -10 (a third of normal speed) to 10 (three
// times): "慢1" -2 … "慢5" -10, "快1" 1, "快2" 3, "快3" 5, anything else 0.
int voiceRateForSpeed(const QString& speedText);

// Volume text as a decimal integer; above 100, or negative, gives 100.
int voiceVolumeFromText(const QString& volumeText);

// Speed factor of a rate: 3 to the power rate / 10.
double voiceSpeedFactor(int rate);

} // namespace lumo
