#pragma once
// The nine panes of the main window: which mode shows each one and which
// ribbon category selects that mode. A feature fills the pane of its id.

#include <span>

namespace lumo {

struct PaneSpec {
    const char* className; // object name, the class this pane stands for
    int id;
    const char* caption;
    int mode;             // the AppMode that shows it, -1 for none
    bool closable;
    const char* category; // the ribbon category that selects the mode, "" for none
};

std::span<const PaneSpec> paneTable();
// The row of a pane id, or null.
const PaneSpec* findPane(int paneId);

} // namespace lumo
