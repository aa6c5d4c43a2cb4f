#pragma once
// "查字典": a small browser window with back, reload and forward buttons.
// It exists from start-up to exit and is only shown, moved and hidden; its
// browser is made the first time a page is opened (the web engine starts
// its own processes: the program's start does not wait for them).

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QToolButton;
#include <QWebEngineView>

namespace lumo {

class DictionaryWindow final : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryWindow(QWidget* parent = nullptr);

    // Moves and sizes the window, shows it and opens `address`.
    void open(const QRect& geometry, const QUrl& address);
    // The address last opened (the browser may have moved on since).
    QUrl address() const { return address_; }
    QWebEngineView* browser() const { return browser_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    QToolButton* back_;
    QToolButton* reload_;
    QToolButton* forward_;
    QPointer<QWebEngineView> browser_;
    QUrl address_;
};

} // namespace lumo
