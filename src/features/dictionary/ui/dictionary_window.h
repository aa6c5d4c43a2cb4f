#pragma once
// "查字典": a small browser window with back, reload and forward buttons.
// It exists from start-up to exit and is only shown, moved and hidden; its
// browser is made the first time a page is opened (the web engine starts
// its own processes: the program's start does not wait for them) and let go
// when the window is closed.

#include <QUrl>
#include <QWidget>

class QToolButton;
class QWebEngineView;

namespace lumo {

class WebPaneView;

class DictionaryWindow final : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryWindow(QWidget* parent = nullptr);

    // Moves and sizes the window, shows it and opens `address`.
    void open(const QRect& geometry, const QUrl& address);
    // The address last opened (the browser may have moved on since).
    QUrl address() const { return address_; }
    // The browser; nullptr before the first page and while the window is closed.
    QWebEngineView* browser() const;
    WebPaneView* web() const { return web_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    QToolButton* back_;
    QToolButton* reload_;
    QToolButton* forward_;
    WebPaneView* web_;
    QUrl address_;
};

} // namespace lumo
