#pragma once
// Readable names of the installed voices: "[美][女]Slt" tells the learner
// the accent and the sex; the first bracket also decides which combo boxes
// offer the voice.

#include <QStringList>
#include <utility>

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

// Which of the English voices (display names, in list order) roles A and B
// start with: A the first woman's voice ("[女]"), B the first voice of the
// other sex; without a woman's voice A is the first, and without a voice of
// the other sex B is the first voice that is not A's.
std::pair<int, int> dialogueRoleDefaults(const QStringList& englishNames);

} // namespace lumo
