#pragma once
// The ribbon as data: categories, panels and elements with their command ids,
// read from the ribbon definition file. Windows build their buttons from it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lumo {

struct RibbonItem {
    int id = 0;
    QString label;
    QString group; // items of one group show as radio items
};

struct RibbonElement {
    enum class Kind { Button, MenuButton, Combo, Edit, Colour };
    Kind kind = Kind::Button;
    int id = 0;
    QString label;
    QString tooltip;     // "description\nshort title"
    QString icon;
    QStringList options; // combo items
    QString current;     // combo text shown at start
    bool editable = false;
    // A small button: icon beside its label, three stacked in a column.
    bool small = false;
    std::vector<RibbonItem> items; // menu of a menu button
};

struct RibbonPanel {
    QString name;
    std::vector<RibbonElement> elements;
};

struct RibbonCategory {
    QString name;
    std::vector<RibbonPanel> panels;
};

struct RibbonMenu {
    QString label;
    std::vector<RibbonItem> items;
};

struct RibbonDefinition {
    std::vector<RibbonItem> applicationItems; // before and after the sub-menus, in order
    std::vector<RibbonMenu> applicationMenus;
    std::vector<RibbonCategory> categories;

    // Every element with this id (one command may sit in several categories).
    std::vector<const RibbonElement*> elements(int id) const;
    // Every command id the ribbon can issue, menus included.
    std::vector<int> commandIds() const;
};

// Parses the definition; nullopt with `error` set when the text is not a
// well-formed definition (bad XML, missing or non-numeric ids, unknown tags).
std::optional<RibbonDefinition> parseRibbonDefinition(const QByteArray& xml, QString* error = nullptr);

} // namespace lumo
