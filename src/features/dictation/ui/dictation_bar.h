#pragma once
// The dictation controls on the voice pane: start/stop, pause, the smart
// interval with its level, and the interval and readings when it is off.
// Each control issues its command; the checks follow the commands' states.

#include "core/command_router.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QComboBox;
class QTimer;

namespace lumo {

class DictationBar final : public QWidget {
    Q_OBJECT
public:
    using Run = std::function<void(int)>;
    using State = std::function<CommandState(int)>;
    DictationBar(Run run, State state, QWidget* parent = nullptr);

    QAbstractButton* button(int id) const { return buttons_.value(id); }
    QComboBox* comboBox(int id) const { return combos_.value(id); }
    // Checks and enables every control from its command's state.
    void refresh();

    // The current text of the interval or readings box; empty for another id.
    QString comboText(int id) const;

private:
    Run run_;
    State state_;
    QHash<int, QAbstractButton*> buttons_;
    QHash<int, QComboBox*> combos_;
    QComboBox* level_;
    QTimer* refresh_;
};

} // namespace lumo
