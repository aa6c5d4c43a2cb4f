/*
 * Lays out the import panel and, on a click, passes the typed text to the import callback and
 * shows the message it returns.
 */
#include "features/character_relations/ui/character_import_panel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumo {

CharacterImportPanel::CharacterImportPanel(std::function<QString(const QString&)> import, QWidget* parent)
    : QWidget(parent), import_(std::move(import)), text_(new QPlainTextEdit(this)),
      button_(new QPushButton(QStringLiteral("导入"), this)), result_(new QLabel(this))
{
    auto* title = new QLabel(QStringLiteral("批量导入汉字，最多30个。把汉字输入或粘贴到下面，然后点击“导入”。"), this);
    title->setWordWrap(true);
    text_->setObjectName(QStringLiteral("importText"));
    QFont f = text_->font();
    f.setPointSize(20);
    text_->setFont(f);
    result_->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(button_);
    // The stretch gives the message the width the button leaves, so long messages wrap there.
    row->addWidget(result_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text_, 1);
    layout->addLayout(row);
    // The callback is called unchecked, so the panel must be given a callable one. The typed text
    // stays in the box afterwards.
    connect(button_, &QPushButton::clicked, this, [this] { result_->setText(import_(text_->toPlainText())); });
}

} // namespace lumo
