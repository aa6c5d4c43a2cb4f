/*
 * Gives the whole application one style and then a palette chosen by the look id. The four tinted
 * looks differ only in the four colours passed to tinted(), which spreads them over the palette
 * roles; any other id takes the style's own palette.
 */
#include "application_look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace lumo {

namespace {

QPalette tinted(const QColor& window, const QColor& base, const QColor& text, const QColor& highlight)
{
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window.lighter(105));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    // setColor without a group sets a role for all groups, so the disabled shades must come after
    // the general ones. lighter(250) multiplies the brightness by 2.5: text of 0x20 (32) becomes
    // 80.
    p.setColor(QPalette::Disabled, QPalette::ButtonText, text.lighter(250));
    p.setColor(QPalette::Disabled, QPalette::WindowText, text.lighter(250));
    p.setColor(QPalette::Disabled, QPalette::Text, text.lighter(250));
    return p;
}

} // namespace

void applyApplicationLook(QApplication& app, int lookId)
{
    // Set before the palette, because the default case asks the current style for its standard
    // palette. The application takes ownership of the style.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    switch (lookId) {
    case 215:
        app.setPalette(tinted(QColor(0xD5, 0xE4, 0xF2), Qt::white, QColor(0x15, 0x42, 0x8B), QColor(0x3A, 0x7B, 0xD5)));
        break;
    case 216:
        app.setPalette(tinted(QColor(0x53, 0x53, 0x53), QColor(0x3A, 0x3A, 0x3A), QColor(0xEE, 0xEE, 0xEE),
                              QColor(0xE0, 0x8A, 0x1E)));
        break;
    case 217:
        app.setPalette(tinted(QColor(0xE4, 0xE7, 0xEC), Qt::white, QColor(0x20, 0x20, 0x20), QColor(0x6A, 0x7F, 0x99)));
        break;
    case 218:
        app.setPalette(tinted(QColor(0xD8, 0xEE, 0xEB), Qt::white, QColor(0x10, 0x4A, 0x46), QColor(0x2A, 0x9D, 0x8F)));
        break;
    default:
        app.setPalette(app.style()->standardPalette());
        break;
    }
}

} // namespace lumo
