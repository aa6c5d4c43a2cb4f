/*
 * Wraps one plain-text box that serves both the voice tests and the dictation. Both interfaces
 * read and write the same document, so setPaneText and setDictationText overwrite each other's
 * text. Keys typed in the box pass through eventFilter, which offers a few of them to the
 * dictation's handler before the box sees them.
 */
#include "hanzi_voice_dlg.h"

#include "uikit/interface_font.h"

#include "core/ui_settings.h"

#include <QColor>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumo {

namespace {
// Settings keep colours as 0x00BBGGRR.
QString cssColour(int bgr)
{
    // Red sits in the lowest byte: 0x00FF8000 has red 0x00, green 0x80 and blue 0xFF, and gives
    // "#0080ff".
    const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return colour.name();
}
} // namespace

CHanZiVoiceDlg::CHanZiVoiceDlg(QWidget* parent) : QWidget(parent), text_(new QTextEdit(this))
{
    setObjectName(QStringLiteral("CHanZiVoiceDlg"));
    text_->setObjectName(QStringLiteral("VoicePaneText"));
    text_->setAcceptRichText(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    // The text box receives the key presses when it has the focus, so the dialog has to filter
    // them there.
    text_->installEventFilter(this);
    resize(500, 500);
}

void CHanZiVoiceDlg::addControls(QWidget* controls)
{
    // Index 0 puts a later row above an earlier one. The cast relies on the QVBoxLayout set in the
    // constructor.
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

// Lines count from 0 and are paragraphs of the document, not wrapped rows. The box takes the focus
// even if the line does not exist. The result leaves out the line break and is empty for a missing
// line as well as for a blank one.
QString CHanZiVoiceDlg::selectLine(int line)
{
    text_->setFocus();
    const QTextBlock block = text_->document()->findBlockByNumber(line);
    if (!block.isValid())
        return {};
    QTextCursor cursor(block);
    // Moving to the next block takes the line break into the selection.
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    if (cursor.position() == block.position()) // the last line has no break after it
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    text_->setTextCursor(cursor);
    return block.text();
}

bool CHanZiVoiceDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The handler's result decides: true swallows the key, false lets the box have it. Without a
    // handler the box gets all its keys. The plus of the main key row is not offered, only the
    // keypad's.
    if (watched == text_ && event->type() == QEvent::KeyPress && keys_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return keys_(Key::Enter);
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier))
            return keys_(Key::KeypadPlus);
    }
    return QWidget::eventFilter(watched, event);
}

void CHanZiVoiceDlg::applyTextFormat(const UiSettings& settings, double scaleY)
{
    QFont font(kInterfaceFontFamily);
    font.setBold(true);
    // A vertical scale of 1.2 gives 30 points.
    font.setPointSizeF(25.0 * scaleY);
    text_->setFont(font);
    text_->setStyleSheet(QStringLiteral("QTextEdit { color: %1; background: %2; padding-left: 20px; }")
                             .arg(cssColour(settings.textColour), cssColour(settings.backgroundColour)));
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
