/*
 * Passes each call on to the RibbonBar control with the given command id, looked up anew every
 * time. Without a ribbon or a matching control, reads give an empty text, 0 or false, and writes
 * do nothing.
 */
#include "ribbon_bar_combos.h"

#include "shell/ui/ribbon_bar.h"

#include <QComboBox>
#include <QLineEdit>

namespace lumo {

bool RibbonBarCombos::has(int id) const
{
    return ribbon_ && (ribbon_->comboBox(id) || ribbon_->editBox(id));
}

QString RibbonBarCombos::text(int id) const
{
    if (!ribbon_)
        return {};
    // An edit box goes before a combo box of the same id, here and in setText().
    if (const QLineEdit* edit = ribbon_->editBox(id))
        return edit->text().trimmed();
    return ribbon_->comboText(id);
}

void RibbonBarCombos::clear(int id)
{
    if (QComboBox* c = ribbon_ ? ribbon_->comboBox(id) : nullptr)
        c->clear();
}

void RibbonBarCombos::setText(int id, const QString& text)
{
    if (!ribbon_)
        return;
    if (QLineEdit* edit = ribbon_->editBox(id))
        edit->setText(text);
    else if (QComboBox* c = ribbon_->comboBox(id))
        c->setEditText(text);
}

void RibbonBarCombos::add(int id, const QString& item)
{
    if (QComboBox* c = ribbon_ ? ribbon_->comboBox(id) : nullptr)
        c->addItem(item);
}

int RibbonBarCombos::count(int id) const
{
    QComboBox* c = ribbon_ ? ribbon_->comboBox(id) : nullptr;
    return c ? c->count() : 0;
}

void RibbonBarCombos::select(int id, int index)
{
    // An index out of range, -1 included, keeps the present selection.
    if (QComboBox* c = ribbon_ ? ribbon_->comboBox(id) : nullptr; c && index >= 0 && index < c->count())
        c->setCurrentIndex(index);
}

} // namespace lumo
