/*
 * Lets code that knows only the RibbonCombos interface read and fill ribbon controls by command
 * id.
 */
#pragma once
// The ribbon's real combo boxes behind RibbonCombos.

#include "core/ribbon_combos.h"

namespace lumo {

class RibbonBar;

class RibbonBarCombos final : public RibbonCombos {
public:
    explicit RibbonBarCombos(RibbonBar* ribbon) : ribbon_(ribbon) {}

    bool has(int id) const override;
    QString text(int id) const override;
    void clear(int id) override;
    void setText(int id, const QString& text) override;
    void add(int id, const QString& item) override;
    int count(int id) const override;
    void select(int id, int index) override;

private:
    // Not owned. May be null, which the methods check for; otherwise it must outlive this object.
    RibbonBar* ribbon_;
};

} // namespace lumo
