#pragma once
// A line that mixes Chinese and English is spoken by two voices: each voice
// reads only its own script (an English voice says nothing for a Chinese
// character). Digits, punctuation and blanks belong to neither and stay
// with the stretch before them.

#include <QString>
#include <vector>

namespace lumo {

struct ScriptRun {
    QString text;
    bool chinese; // Han characters, read by the Chinese voice
    bool operator==(const ScriptRun&) const = default;
};

// The text in runs of one script each, in order; joined they give the text.
std::vector<ScriptRun> splitByScript(const QString& text);

} // namespace lumo
