#include "hanzi_voice_dlg.h"

#include "uikit/interface_font.h"

#include "core/ui_settings.h"

#include <QColor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumo {

namespace {
// Settings keep colours as 0x00BBGGRR.
QString cssColour(int bgr)
{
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
    resize(500, 500);
}

void CHanZiVoiceDlg::applyTextFormat(const UiSettings& settings, double scaleY)
{
    QFont font(kInterfaceFontFamily);
    font.setBold(true);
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
