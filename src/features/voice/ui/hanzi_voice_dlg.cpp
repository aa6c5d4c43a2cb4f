/*
 * Shows a text box with an opaque label in the same grid cell, so text can be hidden while it is
 * still selected and read line by line. Lines are the document's blocks, counted from 0 in the
 * code and from 1 on the cover. selectLine() moves the selection and, while the cover is up,
 * refreshes its note. Key presses in the box pass through an event filter to the handler set by
 * setKeyHandler().
 */
#include "hanzi_voice_dlg.h"

#include "uikit/interface_font.h"

#include "core/ui_settings.h"

#include <QColor>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumo {

namespace {
// Settings keep colours as 0x00BBGGRR.
QString cssColour(int bgr)
{
    // Red sits in the lowest byte, so 0x00FF8000 becomes "#0080ff".
    const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return colour.name();
}

// Three fifths of the way from one colour (0x00BBGGRR) to the other.
int blend(int text, int background)
{
    int out = 0;
    for (int shift : {0, 8, 16}) {
        const int t = (text >> shift) & 0xFF;
        const int b = (background >> shift) & 0xFF;
        // Each channel is mixed on its own. Black text on a white background gives 255 + (0 - 255)
        // * 3 / 5 = 102, a mid grey; the result stays between the two inputs, so no channel spills
        // into the next.
        out |= ((b + (t - b) * 3 / 5) & 0xFF) << shift;
    }
    return out;
}
} // namespace

CHanZiVoiceDlg::CHanZiVoiceDlg(QWidget* parent)
    : QWidget(parent), text_(new QTextEdit(this)), cover_(new QLabel(this))
{
    setObjectName(QStringLiteral("CHanZiVoiceDlg"));
    text_->setObjectName(QStringLiteral("VoicePaneText"));
    text_->setAcceptRichText(false);
    // The cover lies over the text box in the same place; the box keeps the
    // focus and the keys under it.
    cover_->setObjectName(QStringLiteral("VoicePaneCover"));
    cover_->setAlignment(Qt::AlignCenter);
    cover_->setWordWrap(true);
    cover_->setAutoFillBackground(true);
    cover_->hide();
    auto* box = new QGridLayout;
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(text_, 0, 0);
    box->addWidget(cover_, 0, 0);
    // The outer column leaves room for addControls() to put rows above the grid.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(box);
    // Without the filter the box would handle Enter itself before the dialog could offer it to
    // keys_.
    text_->installEventFilter(this);
    resize(500, 500);
}

void CHanZiVoiceDlg::setTextHidden(bool hidden)
{
    cover_->setVisible(hidden);
    if (hidden) {
        cover_->raise();
        showCoverLine(text_->textCursor().block().blockNumber());
    }
}

bool CHanZiVoiceDlg::textHidden() const
{
    // isHidden() reports the cover's own state; isVisible() would also be false while the dialog
    // is not on screen.
    return !cover_->isHidden();
}

void CHanZiVoiceDlg::showCoverLine(int line)
{
    // A final line break leaves an empty last block that is not a sentence: "a\nb\n" has three
    // blocks but counts as 2.
    const int lines = text_->document()->blockCount() - (text_->document()->lastBlock().text().isEmpty() ? 1 : 0);
    QString text = QStringLiteral("原文已隐藏，听写结束后显示。");
    // With nothing selected no sentence is being read, so the numbers are left out. The maximum
    // keeps the total from falling below the number shown.
    if (text_->textCursor().hasSelection())
        text += QStringLiteral("\n\n正在读第%1句，共%2句。").arg(line + 1).arg(std::max(lines, line + 1));
    cover_->setText(text);
}

void CHanZiVoiceDlg::addControls(QWidget* controls)
{
    // The cast relies on the constructor having installed a QVBoxLayout. Index 0 puts the newest
    // row on top.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, controls);
}

void CHanZiVoiceDlg::setDictationText(const QString& text)
{
    text_->setPlainText(text);
    text_->moveCursor(QTextCursor::Start);
}

void CHanZiVoiceDlg::setReadOnly(bool readOnly)
{
    text_->setReadOnly(readOnly);
}

QString CHanZiVoiceDlg::selectLine(int line)
{
    // The box takes the focus even when the line does not exist, so keys still reach the filter.
    text_->setFocus();
    const QTextBlock block = text_->document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    if (cursor.position() == block.position()) // the last line has no break after it
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    if (textHidden())
        showCoverLine(line);
    return block.text();
}

bool CHanZiVoiceDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_ && event->type() == QEvent::KeyPress && keys_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The handler's answer becomes the filter's: true swallows the key, false lets the box
        // handle it as usual.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return keys_(Key::Enter);
        // The modifier tells the keypad's plus from the one in the main block, which stays
        // ordinary typing.
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier))
            return keys_(Key::KeypadPlus);
    }
    return QWidget::eventFilter(watched, event);
}

void CHanZiVoiceDlg::applyTextFormat(const UiSettings& settings, double scaleY)
{
    QFont font(kInterfaceFontFamily);
    font.setBold(true);
    // Qt requires a point size above zero, so scaleY must be positive. At scale 1 the text has 25
    // points and the note 17.5.
    font.setPointSizeF(25.0 * scaleY);
    text_->setFont(font);
    text_->setStyleSheet(QStringLiteral("QTextEdit { color: %1; background: %2; padding-left: 20px; }")
                             .arg(cssColour(settings.textColour), cssColour(settings.backgroundColour)));
    // The cover in the box's background, its note smaller and dimmer than the text.
    QFont note = font;
    note.setPointSizeF(font.pointSizeF() * 0.7);
    cover_->setFont(note);
    cover_->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                              .arg(cssColour(blend(settings.textColour, settings.backgroundColour)),
                                   cssColour(settings.backgroundColour)));
}

void CHanZiVoiceDlg::setPaneText(const QString& text)
{
    text_->setPlainText(text);
}

QString CHanZiVoiceDlg::paneText() const
{
    return text_->toPlainText();
}

} // namespace lumo
