#include "uikit/web_pane_view.h"

#include "uikit/interface_font.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QHideEvent>
#include <QPalette>
#include <QWebEngineView>

namespace lumo {

namespace {

QString PageFacesScript()
{
    QStringList faces;
    for (const QString& face : kKaitiFaces)
        faces << QStringLiteral("local(\\\"%1\\\")").arg(face);
    // "楷体" drawn in a Kaiti face; a colour given as "RGB(0,100,0)" to a
    // <font>, which the browser's old colour rule reads as another colour,
    // given as the style colour it means.
    return QStringLiteral("(function () {"
                          "var style = document.createElement('style');"
                          "style.textContent = '@font-face{font-family:\\\"%1\\\";src:%2;}';"
                          "(document.head || document.documentElement).appendChild(style);"
                          "var fonts = document.querySelectorAll('font[color]');"
                          "for (var i = 0; i < fonts.length; ++i) {"
                          "  var colour = fonts[i].getAttribute('color');"
                          "  if (/^\\s*rgb\\s*\\(/i.test(colour)) fonts[i].style.color = colour.toLowerCase();"
                          "}"
                          "})();")
        .arg(kKaitiName, faces.join(QLatin1Char(',')));
}

} // namespace

QWebEngineProfile* SharedWebProfile()
{
    QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
    static const bool prepared = [profile] {
        QWebEngineScript faces;
        faces.setName(QStringLiteral("lumo-page-faces"));
        faces.setInjectionPoint(QWebEngineScript::DocumentReady);
        faces.setWorldId(QWebEngineScript::ApplicationWorld);
        faces.setRunsOnSubFrames(true);
        faces.setSourceCode(PageFacesScript());
        profile->scripts()->insert(faces);
        return true;
    }();
    (void)prepared;
    return profile;
}

WebPaneView::WebPaneView(QWidget* parent, PageMaker makePage, std::function<void(QWebEngineView*)> prepare)
    : QWidget(parent), makePage_(std::move(makePage)), prepare_(std::move(prepare))
{
    // Without a browser the place looks as an empty page does.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}

QWebEngineView* WebPaneView::ensureView()
{
    if (view_)
        return view_;
    auto* view = new QWebEngineView(this);
    QWebEnginePage* page = makePage_ ? makePage_(SharedWebProfile(), view) : new QWebEnginePage(SharedWebProfile(), view);
    view->setPage(page);
    view->setGeometry(rect());
    if (prepare_)
        prepare_(view);
    connect(view, &QWebEngineView::loadFinished, this, [this, view](bool ok) {
        if (view != view_)
            return;
        if (!restoring_) {
            emit loadFinished(ok);
            return;
        }
        restoring_ = false;
        for (const QString& code : scripts_)
            view->page()->runJavaScript(code);
    });
    view_ = view;
    released_ = false;
    if (isVisible())
        view->show();
    return view;
}

void WebPaneView::load(const QUrl& address)
{
    address_ = address;
    scripts_.clear();
    restoring_ = false;
    // Out of sight after being seen, the page waits until it is shown.
    pendingLoad_ = released_ && !view_;
    if (!pendingLoad_)
        ensureView()->load(address);
}

void WebPaneView::runScript(const QString& code)
{
    scripts_ << code;
    if (restoring_ || (released_ && !view_))
        return; // run once the page is back
    ensureView()->page()->runJavaScript(code);
}

void WebPaneView::reloadBypassingCache()
{
    scripts_.clear();
    restoring_ = false;
    if (released_ && !view_) {
        pendingLoad_ = true; // the page comes back from the disk when shown
        return;
    }
    ensureView()->triggerPageAction(QWebEnginePage::ReloadAndBypassCache);
}

void WebPaneView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!released_ || view_)
        return;
    ensureView();
    restoring_ = !pendingLoad_;
    pendingLoad_ = false;
    view_->load(address_);
}

void WebPaneView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A window minimised keeps its page.
    if (!view_ || !address_.isValid() || (event->spontaneous() && window()->isMinimized()))
        return;
    QWebEngineView* view = view_;
    view_ = nullptr;
    released_ = true;
    // A load not ended yet is made again, and told, when shown.
    pendingLoad_ = pendingLoad_ || (!restoring_ && view->page()->isLoading());
    restoring_ = false;
    view->hide();
    // Out of sight the renderer lets go of the page at once; deleting the
    // browser ends it.
    view->page()->setLifecycleState(QWebEnginePage::LifecycleState::Discarded);
    view->deleteLater();
}

void WebPaneView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (view_)
        view_->setGeometry(rect());
}

} // namespace lumo
