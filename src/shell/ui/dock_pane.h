#pragma once
// A docked pane hosting one dialog that fills it. Exactly one pane is visible
// at a time, chosen by the current mode.

#include <QDockWidget>
#include "core/pane_table.h"

namespace lumo {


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
