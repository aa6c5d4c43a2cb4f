#pragma once
// The desktop clipboard and the open-file dialog for the text commands.

#include "data/text_area.h"

class QWidget;

namespace lumo {

class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

class QtTextFilePicker final : public TextFilePicker {
public:
    explicit QtTextFilePicker(QWidget* parent) : parent_(parent) {}
    QString chooseTextFile(const QString& startFolder) override;

private:
    QWidget* parent_;
};

} // namespace lumo
