#pragma once
// The features of the program, in the order the shell drives them.

#include "shell/feature.h"

#include <memory>
#include <vector>

namespace lumo {

std::vector<std::unique_ptr<Feature>> createFeatures(FeatureContext& context);

} // namespace lumo
