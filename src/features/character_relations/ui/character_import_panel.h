#pragma once
// "导入汉字": up to 30 characters typed or pasted at once, put into the
// 汉字 box of "汉字学习" for the cards and the game.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace lumo {

class CharacterImportPanel final : public QWidget {
    Q_OBJECT
public:
    // `import` takes the text and returns what to tell the pupil.
    explicit CharacterImportPanel(std::function<QString(const QString&)> import, QWidget* parent = nullptr);

    QPlainTextEdit* textBox() const { return text_; }

private:
    std::function<QString(const QString&)> import_;
    QPlainTextEdit* text_;
    QPushButton* button_;
    QLabel* result_;
};

} // namespace lumo
