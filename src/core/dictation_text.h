#pragma once
// The voice pane's text box as dictation uses it: the text, read-only while
// dictating, one line selected as it is read, the text hidden from the pupil
// on request, and the keys the pupil presses in it. The voice pane provides it.

#include <QString>
#include <functional>

namespace lumo {

class DictationTextBox {
public:
    virtual ~DictationTextBox() = default;
    virtual QString dictationText() const = 0;
    // Replaces the text and puts the caret at its start.
    virtual void setDictationText(const QString& text) = 0;
    virtual void setReadOnly(bool readOnly) = 0;
    // Focuses the box and selects line `line` (from 0) with its line break;
    // returns the selected text.
    virtual QString selectLine(int line) = 0;
    // Hidden, the box still holds and selects the text but shows the pupil
    // only which line is being read.
    virtual void setTextHidden(bool hidden) = 0;
    // Keys pressed in the box before it sees them: Enter, or the keypad's
    // plus; the handler returns whether it took the key.
    enum class Key { Enter, KeypadPlus };
    virtual void setKeyHandler(std::function<bool(Key)> handler) = 0;
};

} // namespace lumo
