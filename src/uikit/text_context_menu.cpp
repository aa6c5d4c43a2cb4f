/*
 * Builds the context menus that look up a selected text or read it aloud. Both entry points trim
 * the selection and pass it to addTextActions, which copies it into the handlers, so a later
 * change of the selection does not alter what an open menu acts on.
 */
#include "text_context_menu.h"

#include <QMenu>
#include <QTextCursor>
#include <QTextEdit>

namespace lumo {

namespace {
// Puts "查字典", a separator and "朗读" before `before` (at the end when null).
void addTextActions(QMenu* menu, QAction* before, const QString& text, const TextActions& actions)
{
    auto* lookUp = new QAction(QStringLiteral("查字典"), menu);
    auto* speak = new QAction(QStringLiteral("朗读"), menu);
    menu->insertAction(before, lookUp);
    menu->insertSeparator(before);
    menu->insertAction(before, speak);
    lookUp->setEnabled(actions.lookUp && !text.isEmpty());
    speak->setEnabled(actions.speak && !text.isEmpty());
    // The handlers are copied: the menu may outlive a change of the owner's.
    if (actions.lookUp)
        QObject::connect(lookUp, &QAction::triggered, menu, [f = actions.lookUp, text] { f(text); });
    if (actions.speak)
        QObject::connect(speak, &QAction::triggered, menu, [f = actions.speak, text] { f(text); });
}
} // namespace

QMenu* createTextContextMenu(const QString& selection, const TextActions& actions, QWidget* parent)
{
    const QString text = selection.trimmed();
    if (text.isEmpty())
        return nullptr;
    auto* menu = new QMenu(parent);
    addTextActions(menu, nullptr, text, actions);
    return menu;
}

QMenu* createEditableTextContextMenu(QTextEdit* box, const TextActions& actions)
{
    QMenu* menu = box->createStandardContextMenu();
    // An empty menu gives null here; the entries then go to the end and need no separator after
    // them.
    QAction* first = menu->actions().value(0);
    QString selection = box->textCursor().selectedText();
    // The cursor marks paragraph ends with a Unicode separator; the handlers get "\n" in its
    // place.
    selection.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    addTextActions(menu, first, selection.trimmed(), actions);
    if (first)
        menu->insertSeparator(first);
    return menu;
}

} // namespace lumo
