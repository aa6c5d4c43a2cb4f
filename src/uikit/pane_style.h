#pragma once
// Font size and colours the panes share, from the interface settings.

#include "core/ui_settings.h"

#include <QColor>

namespace lumo {

struct PaneStyle {
    QColor text;
    QColor background;
    double heightScale = 1.0; // screen height / 1080

    static PaneStyle from(const UiSettings& settings, double heightScale);
    // Twips as the dialogs give them (400 = 20 points at 1080 pixels high).
    double points(int twips) const { return static_cast<int>(twips * heightScale) / 20.0; }
};

} // namespace lumo
