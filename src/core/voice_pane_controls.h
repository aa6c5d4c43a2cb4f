#pragma once
// A place in the voice pane, above its text box, for a row of controls of
// another feature (the dictation bar, "对比").

class QWidget;

namespace lumo {

class VoicePaneControls {
public:
    virtual ~VoicePaneControls() = default;
    // The pane takes ownership (and deletes `controls` when it has no dialog).
    virtual void addControls(QWidget* controls) = 0;
};

} // namespace lumo
