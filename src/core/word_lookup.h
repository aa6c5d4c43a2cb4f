#pragma once
// Looking words up; the dictionary offers it.

#include <QString>
#include <functional>

class QWidget;

namespace lumo {

class WordLookUp {
public:
    virtual ~WordLookUp() = default;
    // "查字典" of a text: the dictionary window on its entry.
    virtual void lookUpWord(const QString& text) = 0;
    // A word selected in a text view: spoken, then its entry shown in the
    // pop-up beside the pointer over `anchor`.
    virtual void lookUpSelection(const QString& selection, QWidget* anchor) = 0;
};

// "查字典" of `lookUp` as the function the panes take; empty without one.
inline std::function<void(const QString&)> lookingUpWith(WordLookUp* lookUp)
{
    if (!lookUp)
        return {};
    return [lookUp](const QString& text) { lookUp->lookUpWord(text); };
}

} // namespace lumo
