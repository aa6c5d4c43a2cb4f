/*
 * Shows web pages under a strip of three buttons placed by hand, without a layout object. The
 * browser is missing until open() is first called, so the button handlers and layOut() test for
 * it. layOut() runs after construction, after the browser is made and on each resize.
 */
#include "dictionary_window.h"

#include <QStyle>
#include <algorithm>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace lumo {

DictionaryWindow::DictionaryWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("查字典"));
    auto button = [this](QStyle::StandardPixmap icon, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setIcon(style()->standardIcon(icon));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        return b;
    };
    back_ = button(QStyle::SP_ArrowBack, QStringLiteral("后退到后一个网页"));
    reload_ = button(QStyle::SP_BrowserReload, QStringLiteral("刷新"));
    forward_ = button(QStyle::SP_ArrowForward, QStringLiteral("前进"));
    // Without a page there is nothing to go back to: the buttons do nothing.
    connect(back_, &QToolButton::clicked, this, [this] {
        if (browser_)
            browser_->back();
    });
    connect(reload_, &QToolButton::clicked, this, [this] {
        if (browser_)
            browser_->reload();
    });
    connect(forward_, &QToolButton::clicked, this, [this] {
        if (browser_)
            browser_->forward();
    });
    resize(700, 500);
    layOut();
}

void DictionaryWindow::open(const QRect& geometry, const QUrl& address)
{
    // The same browser serves later calls, which keeps its history for the back and forward
    // buttons.
    if (!browser_) {
        browser_ = new QWebEngineView(this);
        layOut();
        // A child added to a window already on screen stays hidden until it is shown itself.
        browser_->show();
    }
    setGeometry(geometry);
    // Also brings the window back from a minimised or maximised state.
    showNormal();
    raise();
    address_ = address;
    browser_->load(address);
}

void DictionaryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void DictionaryWindow::layOut()
{
    back_->setGeometry(10, 0, 24, 24);
    reload_->setGeometry(60, 0, 24, 24);
    forward_->setGeometry(110, 0, 24, 24);
    // The top 30 pixels belong to the buttons: a 700 × 500 window leaves 700 × 470. The maximum
    // keeps the height from going negative in a very low window.
    if (browser_)
        browser_->setGeometry(0, 30, width(), std::max(0, height() - 30));
}

} // namespace lumo
