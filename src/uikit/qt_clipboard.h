#pragma once
// The desktop clipboard and the open-file dialog for the text commands.

#include "core/text_area.h"

class QWidget;

namespace lumo {

class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

class QtTextFilePicker final : public TextFilePicker {
public:
    // Without a parent the dialog belongs to the active window.
    explicit QtTextFilePicker(QWidget* parent = nullptr) : parent_(parent) {}
    QString chooseTextFile(const QString& startFolder) override;

private:
    QWidget* parent_;
};

} // namespace lumo
