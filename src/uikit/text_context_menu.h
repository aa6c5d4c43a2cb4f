#pragma once
// The one menu of a selected text in every text box: "查字典" looks the
// selection up, "朗读" reads it aloud. An entry without a handler shows
// disabled.

#include <QString>
#include <functional>

class QMenu;
class QTextEdit;
class QWidget;

namespace lumo {

struct TextActions {
    std::function<void(const QString&)> lookUp;
    std::function<void(const QString&)> speak;
};

// A menu for the selection (trimmed), owned by the caller; null when
// nothing is selected.
QMenu* createTextContextMenu(const QString& selection, const TextActions& actions, QWidget* parent);

// The same two entries on top of the box's own edit menu (undo, cut, copy,
// paste …), for a box the pupil edits. Without a selection the two show
// disabled. Owned by the caller.
QMenu* createEditableTextContextMenu(QTextEdit* box, const TextActions& actions);

} // namespace lumo
