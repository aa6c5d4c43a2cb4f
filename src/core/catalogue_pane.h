#pragma once
// What the pane "会话目录" offers the others: its text, and a place beside it
// for a panel (the character relations).

class QWidget;

namespace lumo {

class TextArea;

class CataloguePane {
public:
    virtual ~CataloguePane() = default;
    // The text as the other features write it (the pane follows where it came from).
    virtual TextArea* catalogueText() = 0;
    // Shows `panel` beside the text, the pane its parent; null takes it away.
    virtual void showBesideText(QWidget* panel) = 0;
};

// The text of `pane`, null without it.
inline TextArea* catalogueTextOf(CataloguePane* pane) { return pane ? pane->catalogueText() : nullptr; }

} // namespace lumo
