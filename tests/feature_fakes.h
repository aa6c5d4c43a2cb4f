#pragma once
// Stand-ins for the window's parts a feature is built with in tests: the
// ribbon's boxes showing one fixed text, and a status bar nobody sees.

#include "core/ribbon_combos.h"
#include "core/status_display.h"

namespace lumo::testing {

struct FixedCombos final : RibbonCombos {
    QString shown; // the text of every box
    bool has(int) const override { return !shown.isEmpty(); }
    QString text(int) const override { return shown; }
    void clear(int) override {}
    void setText(int, const QString& text) override { shown = text; }
    void add(int, const QString&) override {}
    int count(int) const override { return 0; }
    void select(int, int) override {}
};

struct NoStatus final : StatusDisplay {
    void setRecognitionState(bool) override {}
    void setLevel(int) override {}
    void setVoiceProblem(const QString&) override {}
};

} // namespace lumo::testing
