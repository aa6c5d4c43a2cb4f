#pragma once
// The place of a page in a pane. Its browser (a QWebEngineView on the one
// shared profile) is made at the first load and released when the place is
// hidden, so that the web engine's renderer ends while the page is out of
// sight; shown again, a new browser loads the same address and runs again
// the scripts run on the page since that load, and the page looks as before
// (its scroll position and what the page's own script changed aside). A page
// asked for while released is loaded when the place is shown again.

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>
#include <QWidget>
#include <functional>

class QWebEnginePage;
class QWebEngineProfile;

namespace lumo {

// The profile every page of the program uses.
QWebEngineProfile* SharedWebProfile();

class WebPaneView final : public QWidget {
    Q_OBJECT
public:
    // Makes the page of a new browser (on the shared profile, parent: the
    // browser); none: a plain page. `prepare` sets up each new browser.
    using PageMaker = std::function<QWebEnginePage*(QWebEngineProfile*, QWebEngineView*)>;
    explicit WebPaneView(QWidget* parent = nullptr, PageMaker makePage = {},
                         std::function<void(QWebEngineView*)> prepare = {});

    void load(const QUrl& address);
    // Code without a "javascript:" prefix.
    void runScript(const QString& code);
    void reloadBypassingCache();
    // The browser; nullptr before the first load and while released.
    QWebEngineView* view() const { return view_; }
    QUrl address() const { return address_; }

signals:
    // A load asked for through load() or reloadBypassingCache() ended (not a restoring one).
    void loadFinished(bool ok);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWebEngineView* ensureView();
    PageMaker makePage_;
    std::function<void(QWebEngineView*)> prepare_;
    QPointer<QWebEngineView> view_;
    QUrl address_;
    QStringList scripts_; // run since the last load, in order
    bool restoring_ = false;   // loading address_ again, then the scripts
    bool released_ = false;    // hidden after being seen, its browser let go
    bool pendingLoad_ = false; // a load asked for while released, made when shown
};

} // namespace lumo
