#pragma once
// Combo boxes kept in memory, for running the voice settings without a
// ribbon (lumo-tool, tests): each id has items and a current text.

#include "core/ribbon_combos.h"

#include <QStringList>
#include <map>

namespace lumo {

class ComboTable final : public RibbonCombos {
public:
    // Adds a combo with `items`, showing `current`.
    void define(int id, const QStringList& items = {}, const QString& current = {});
    void remove(int id) { combos_.erase(id); }
    QStringList items(int id) const;

    bool has(int id) const override { return combos_.count(id) != 0; }
    QString text(int id) const override;
    void clear(int id) override;
    void setText(int id, const QString& text) override;
    void add(int id, const QString& item) override;
    int count(int id) const override;
    void select(int id, int index) override;

    // The nine voice combos with the ribbon's speed and volume items.
    static ComboTable voiceSettings();

private:
    struct Combo {
        QStringList items;
        QString current;
    };
    std::map<int, Combo> combos_;
};

} // namespace lumo
