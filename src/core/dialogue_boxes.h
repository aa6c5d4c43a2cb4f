#pragma once
// The boxes of the pane "对话训练" as the others use them: the script box (the
// current text), and the copybooks' workspace — the dialogue log holds the
// character list ("学(xue2)" lines), the score log the chosen words.

#include <QString>

namespace lumo {

class TextArea;

class DialogueBoxes {
public:
    virtual ~DialogueBoxes() = default;
    virtual TextArea* scriptBox() = 0;
    virtual TextArea* characterList() = 0;
    virtual TextArea* chosenWords() = 0;
    // Marks every occurrence of `text` in the character list (bold, orange).
    virtual void highlightInCharacterList(const QString& text) = 0;
};

// The script box of `boxes`, null without them.
inline TextArea* scriptBoxOf(DialogueBoxes* boxes) { return boxes ? boxes->scriptBox() : nullptr; }

} // namespace lumo
