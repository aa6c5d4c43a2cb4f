/*
 * A separate window with back, reload and forward buttons above a web view. open() places it,
 * brings it to the front and loads the address in one call, so the same window can be used again
 * for each look-up. The children are positioned by hand in layOut(), which runs on construction
 * and after every resize.
 */
#include "dictionary_window.h"

#include "uikit/web_pane_view.h"

#include <QStyle>
#include <algorithm>
#include <QToolButton>
#include <QWebEngineHistory>
#include <QWebEngineView>

namespace lumo {

// Qt::Window makes this a top-level window even when a parent is given.
DictionaryWindow::DictionaryWindow(QWidget* parent) : QWidget(parent, Qt::Window), web_(new WebPaneView(this))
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
        if (QWebEngineView* view = web_->view())
            view->back();
    });
    // The view is fetched at each click instead of being captured, since it may be null when the
    // button is connected.
    connect(reload_, &QToolButton::clicked, this, [this] {
        if (QWebEngineView* view = web_->view())
            view->reload();
    });
    connect(forward_, &QToolButton::clicked, this, [this] {
        if (QWebEngineView* view = web_->view())
            view->forward();
    });
    resize(700, 500);
    // Qt holds back the resize event of a hidden widget until it is shown, so the children are
    // placed here once directly.
    layOut();
}

void DictionaryWindow::open(const QRect& geometry, const QUrl& address)
{
    // showNormal() also brings back a window the user had minimised or maximised, and raise()
    // lifts it above other windows.
    setGeometry(geometry);
    showNormal();
    raise();
    address_ = address;
    web_->load(address);
}

QWebEngineView* DictionaryWindow::browser() const
{
    return web_->view();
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
    // The page starts 6 pixels below the 24-pixel buttons. A height of 500 leaves it 470, and
    // below 30 the maximum keeps its height from going negative.
    web_->setGeometry(0, 30, width(), std::max(0, height() - 30));
}

} // namespace lumo
