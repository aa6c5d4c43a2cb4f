#pragma once
// The recogniser's command line for a phrase list (the model's files where
// AppPaths puts them), from the microphone or from a recording.

#include "engines/recogniser/asr_command.h"

namespace lumo {

class AppPaths;

// Every word of the free-phoneme path pays this: without it a run of free
// phonemes always fits speech better than any phrase. Measured with
// espeak-ng phrases: 1e-3 to 3e-5 hear three of four phrases and no
// sentence outside the list as a phrase; 1e-10 hears nothing at all.
inline constexpr double kCommandWordPenalty = 1e-4;

AsrCommand CommandRunCommand(const AppPaths& paths, const QString& recording = {});

} // namespace lumo
