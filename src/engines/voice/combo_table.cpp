/*
 * Keeps each combo's items and current text in a map by id. Only define creates an entry; the
 * other writers look the id up first and do nothing for an unknown one, so a combo must be defined
 * before it is filled, set or selected.
 */
#include "combo_table.h"

#include "engines/voice/voice_settings.h"

namespace lumo {

void ComboTable::define(int id, const QStringList& items, const QString& current)
{
    combos_[id] = Combo{items, current};
}

// The text need not be among the items, and is stored untrimmed; text() trims it on reading.
void ComboTable::setText(int id, const QString& text)
{
    if (auto it = combos_.find(id); it != combos_.end())
        it->second.current = text;
}

QStringList ComboTable::items(int id) const
{
    const auto it = combos_.find(id);
    return it == combos_.end() ? QStringList() : it->second.items;
}

QString ComboTable::text(int id) const
{
    const auto it = combos_.find(id);
    return it == combos_.end() ? QString() : it->second.current.trimmed();
}

// Empties items and text but keeps the id, so has() stays true and add() can refill it.
void ComboTable::clear(int id)
{
    if (auto it = combos_.find(id); it != combos_.end())
        it->second = Combo{};
}

void ComboTable::add(int id, const QString& item)
{
    if (auto it = combos_.find(id); it != combos_.end())
        it->second.items << item;
}

int ComboTable::count(int id) const
{
    return static_cast<int>(items(id).size());
}

// An index outside the items, such as -1, leaves the current text as it was.
void ComboTable::select(int id, int index)
{
    if (auto it = combos_.find(id); it != combos_.end() && index >= 0 && index < it->second.items.size())
        it->second.current = it->second.items.at(index);
}

ComboTable ComboTable::voiceSettings()
{
    const QStringList speeds = QStringList{QStringLiteral("慢5"), QStringLiteral("慢4"), QStringLiteral("慢3"),
                                           QStringLiteral("慢2"), QStringLiteral("慢1"), QStringLiteral("正常"),
                                           QStringLiteral("快1"), QStringLiteral("快2"), QStringLiteral("快3")};
    QStringList volumes;
    for (int v = 0; v <= 100; v += 10)
        volumes << QString::number(v);
    ComboTable table;
    for (int role : {SpeakerRoleA, SpeakerRoleB, SpeakerChinese}) {
        const auto c = voiceRoleControls(role);
        // Defined empty so that later add() and setText() calls find it.
        table.define(c->engine);
        table.define(c->speed, speeds, QStringLiteral("正常"));
        table.define(c->volume, volumes, QStringLiteral("100"));
    }
    return table;
}

} // namespace lumo
