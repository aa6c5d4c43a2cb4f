/*
 * Looks up the pane table in both directions, between category name and mode; the first matching
 * row wins, and a row with an empty category name matches neither way.
 */
#include "category_switch.h"

#include "core/pane_table.h"

namespace lumo {

std::optional<int> modeForCategory(const QString& categoryName)
{
    const QString name = categoryName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    for (const PaneSpec& p : paneTable())
        if (name == QString::fromUtf8(p.category))
            return p.mode;
    return std::nullopt;
}

QString categoryForMode(int mode)
{
    for (const PaneSpec& p : paneTable())
        if (p.mode == mode && *p.category)
            return QString::fromUtf8(p.category);
    return {};
}

} // namespace lumo
