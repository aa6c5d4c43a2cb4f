#pragma once
// Readable names of the installed voices: "[美][女]Slt" tells the learner
// the accent and the sex; the first bracket also decides which combo boxes
// offer the voice.

#include <QString>

namespace lumo {

// The voice's token name from its identifier: a registry-style prefix and a
// leading "TTS_" are removed, the rest trimmed.
QString voiceTokenName(const QString& tokenId);

// The form the patterns are matched against: runs of spaces made single,
// spaces and "+" turned into "_", lower case, "_" at both ends.
QString voiceMatchingForm(const QString& tokenName);

// The display name of the first pattern the matching form contains, or the
// token name itself.
QString voiceDisplayName(const QString& tokenName);

// English voices ("[美]…", "[英]…") go to both English roles; every other
// name goes to the Chinese voice only.
bool isEnglishVoiceName(const QString& displayName);

} // namespace lumo
