#pragma once
// A docked pane hosting one dialog that fills it. Exactly one pane is visible
// at a time, chosen by the current mode.

#include <QDockWidget>
#include <span>

namespace lumo {

struct PaneSpec {
    const char* className; // object name, the class this pane stands for
    int id;
    const char* caption;
    int mode;       // the AppMode that shows it, -1 for none
    bool closable;
};

// The nine panes of the main window.
std::span<const PaneSpec> paneTable();

class DockPane final : public QDockWidget {
    Q_OBJECT
public:
    DockPane(const PaneSpec& info, QWidget* parent);

    int paneId() const { return info_.id; }
    int mode() const { return info_.mode; }
    // The pane takes ownership; the dialog fills the pane on every resize.
    void setDialog(QWidget* dialog);
    QWidget* dialog() const { return widget(); }

private:
    PaneSpec info_;
};

} // namespace lumo
