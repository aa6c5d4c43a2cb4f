#include "text_context_menu.h"

#include <QMenu>

namespace lumo {

QMenu* createTextContextMenu(const QString& selection, const TextActions& actions, QWidget* parent)
{
    const QString text = selection.trimmed();
    if (text.isEmpty())
        return nullptr;
    auto* menu = new QMenu(parent);
    QAction* lookUp = menu->addAction(QStringLiteral("查字典"));
    menu->addSeparator();
    QAction* speak = menu->addAction(QStringLiteral("朗读"));
    lookUp->setEnabled(static_cast<bool>(actions.lookUp));
    speak->setEnabled(static_cast<bool>(actions.speak));
    // The handlers are copied: the menu may outlive a change of the owner's.
    if (actions.lookUp)
        QObject::connect(lookUp, &QAction::triggered, menu, [f = actions.lookUp, text] { f(text); });
    if (actions.speak)
        QObject::connect(speak, &QAction::triggered, menu, [f = actions.speak, text] { f(text); });
    return menu;
}

} // namespace lumo
