#pragma once
// Which pane a ribbon category shows.

#include <QString>
#include <optional>

namespace lumo {

// The mode of a category name (trimmed first); nullopt for a category that
// shows no pane of its own ("配置" and unknown names leave the mode unchanged).
std::optional<int> modeForCategory(const QString& categoryName);
// The category that selects a mode, empty for a mode no category selects.
QString categoryForMode(int mode);

} // namespace lumo
