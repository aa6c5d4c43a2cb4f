#pragma once
// What the text commands need from a text box and from the clipboard.

#include <QString>

namespace lumo {

class TextArea {
public:
    virtual ~TextArea() = default;
    virtual QString text() const = 0;
    virtual QString selectedText() const = 0;
    virtual void setText(const QString& text) = 0;
    // Puts the caret at the end and inserts `text` there.
    virtual void insertAtEnd(const QString& text) = 0;
    virtual void scrollToTop() = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

class TextFilePicker {
public:
    virtual ~TextFilePicker() = default;
    // The file the pupil chose, or empty when cancelled.
    virtual QString chooseTextFile(const QString& startFolder) = 0;
};

} // namespace lumo
