#pragma once
// The window's panes as features switch them; the composition root offers it.

namespace lumo {

class ModeSwitch {
public:
    virtual ~ModeSwitch() = default;
    // Every pane hidden: the central text view in sight.
    virtual void hideAllPanes() = 0;
    // The pane of `mode` shown.
    virtual void showModePane(int mode) = 0;
    // `mode` made the pupil's current one as a choice of its ribbon category
    // makes it: the category chosen, the mode's pane shown, what runs in the
    // mode left stopped.
    virtual void enterMode(int mode) = 0;
};

} // namespace lumo
