#pragma once
// Where Debian's pocketsphinx-en-us puts the acoustic model and the CMU
// pronouncing dictionary. The data-folder builder links them into
// "AppData/Tools"; tools that run without a data folder read them here.

namespace lumo {

inline constexpr const char* kSystemAcousticModel = "/usr/share/pocketsphinx/model/en-us/en-us";
inline constexpr const char* kSystemPronouncingDictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";

} // namespace lumo
