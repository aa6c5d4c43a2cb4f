#pragma once
// The text box of the voice pane, as the voice tests (and dictation) use it.

#include <QString>

namespace lumo {

class VoicePaneText {
public:
    virtual ~VoicePaneText() = default;
    virtual void setPaneText(const QString& text) = 0;
    virtual QString paneText() const = 0;
};

} // namespace lumo
