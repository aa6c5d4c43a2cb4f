#pragma once
// The ribbon's combo boxes as the voice settings use them: found by command
// id, read, emptied and filled. The window side adapts the real ribbon.

#include <QString>

namespace lumo {

class RibbonCombos {
public:
    virtual ~RibbonCombos() = default;
    virtual bool has(int id) const = 0;
    // The current text, trimmed; empty when there is no such combo.
    virtual QString text(int id) const = 0;
    virtual void clear(int id) = 0;
    // Replaces the text of an edit box (or a combo box's edit field).
    virtual void setText(int id, const QString& text) = 0;
    virtual void add(int id, const QString& item) = 0;
    virtual int count(int id) const = 0;
    // Shows item `index`; nothing happens for an index out of range.
    virtual void select(int id, int index) = 0;
};

} // namespace lumo
