#pragma once
// The pupil's own folders when they live apart from the program's data: made
// at start, the defaults (settings, key points, the sample course) copied in
// the first time, the pages and pictures the generated pages refer to put
// into the cache, and a pupil's files left in the program's folder by an
// older layout copied over once. Nothing already there is ever overwritten.

#include "core/app_paths.h"

namespace lumo {

struct PupilDataOutcome {
    bool ok = true;
    QString error;  // a folder that could not be made
    QString notice; // what the pupil is told (files brought over), or empty
    int seeded = 0;
    int broughtOver = 0;
};

// The file in the pupil's folder that says the first start is done: the sample
// course and the files of an older layout are copied only before it exists.
inline constexpr const char* kFirstStartMarker = ".first-start-done";

PupilDataOutcome PreparePupilData(const AppPaths& paths);

} // namespace lumo
