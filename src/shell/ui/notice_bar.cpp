/*
 * Shows one notice as an icon and coloured text. showNoticeText fills and reveals the bar, and
 * hideNotice only hides it, so text() and kind() still give the last notice afterwards.
 */
#include "notice_bar.h"

#include "core/notice_sink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace lumo {

namespace {
// 0x00BBGGRR colours of the three kinds.
QColor kindColour(int kind)
{
    // The low byte is red: 0x1299FF gives red FF, green 99 and blue 12. A kind that is neither
    // error nor warning turns green.
    switch (kind) {
    case NoticeError:
        return QColor(255, 0, 0);
    case NoticeWarning:
        return QColor(0xFF, 0x99, 0x12); // 1219071 = 0x1299FF
    default:
        return QColor(0, 0x77, 0); // 0x7700
    }
}
} // namespace

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent), icon_(new QLabel(this)), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("NoticeBar"));
    setFrameShape(QFrame::StyledPanel);
    // Without this the white window colour set below would not be painted behind the labels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f = font();
    f.setPixelSize(20);
    text_->setFont(f);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(icon_);
    layout->addWidget(text_, 1);
    // The bar keeps its room while hidden, so nothing under it moves when a
    // notice comes and goes.
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void NoticeBar::showNoticeText(int kind, const QString& text)
{
    kind_ = kind;
    const QStyle::StandardPixmap icon = kind == NoticeError     ? QStyle::SP_MessageBoxCritical
                                        : kind == NoticeWarning ? QStyle::SP_MessageBoxWarning
                                                                : QStyle::SP_MessageBoxInformation;
    icon_->setPixmap(style()->standardIcon(icon).pixmap(20, 20));
    QPalette pal = text_->palette();
    pal.setColor(QPalette::WindowText, kindColour(kind));
    text_->setPalette(pal);
    text_->setText(text);
    show();
    // Paints at once instead of waiting for the event loop, so the notice is seen even if the
    // caller goes straight on to long work.
    repaint();
}

void NoticeBar::hideNotice()
{
    hide();
}

QString NoticeBar::text() const
{
    return text_->text();
}

} // namespace lumo
