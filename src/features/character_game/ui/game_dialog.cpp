/*
 * Builds the game pane and passes what the pupil does in it to the callbacks in handlers_, while
 * the GameView methods carry the session's orders to the widgets. A browser navigation reaches its
 * handler through Page; page clicks and right clicks are connected directly. Each handler may be
 * empty and is tested before it is called. Page numbers from the session count from 1, those sent
 * to pageChosen from 0.
 */
#include "features/character_game/ui/game_dialog.h"

#include "uikit/link_scheme.h"
#include "uikit/rich_text_box.h"
#include "uikit/web_pane_view.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace lumo {

void RegisterCellScheme()
{
    RegisterLinkScheme("clickhanzi");
}

class CHanZiGameDlg::Page final : public QWebEnginePage {
public:
    Page(CHanZiGameDlg& dialog, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent), dialog_(dialog)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        // A handler that takes the address returns true, so the answer here is false and the
        // browser stays on its page. With no handler, the navigation goes on.
        return !(dialog_.handlers_.navigation && dialog_.handlers_.navigation(url.toString()));
    }

private:
    CHanZiGameDlg& dialog_;
};

CHanZiGameDlg::CHanZiGameDlg(double scaleY, Handlers handlers, QWidget* parent)
    : QWidget(parent), handlers_(std::move(handlers)), pages_(new QTreeWidget(this)), log_(new RichTextBox(this)),
      web_(new WebPaneView(
          this,
          [this](QWebEngineProfile* profile, QWebEngineView* view) {
              InstallLinkScheme(profile, "clickhanzi");
              return new Page(*this, profile, view);
          },
          [this](QWebEngineView* view) {
              // The page's own menu gives way to splitting the character.
              view->setContextMenuPolicy(Qt::CustomContextMenu);
              connect(view, &QWidget::customContextMenuRequested, this, [this] {
                  if (handlers_.split)
                      handlers_.split();
              });
          }))
{
    setObjectName(QStringLiteral("CHanZiGameDlg"));
    pages_->setHeaderHidden(true);
    pages_->setRootIsDecorated(false);
    log_->setReadOnly(true);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSizeF(30.0 * scaleY); // 600 twips
    log_->setFont(font);
    log_->document()->setDocumentMargin(log_->document()->documentMargin() + 10);
    connect(web_, &WebPaneView::loadFinished, this, [this](bool) {
        if (handlers_.loaded)
            handlers_.loaded();
    });
    connect(pages_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (handlers_.pageChosen)
            handlers_.pageChosen(pages_->indexOfTopLevelItem(item));
    });
}

QSize CHanZiGameDlg::pageArea() const
{
    // The 250 is the browser's left edge in resizeEvent, so both must change together. A width of
    // 1000 gives 750; a width of 300 gives 100, not 50.
    return QSize(std::max(width() - 250, 100), std::max(height(), 100));
}

void CHanZiGameDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    pages_->setGeometry(30, 0, 220, h / 2);
    log_->setGeometry(3, h / 2, 245, h / 2);
    web_->setGeometry(250, 0, std::max(w - 250, 0), h);
}

QWebEngineView* CHanZiGameDlg::browser() const
{
    return web_->view();
}

void CHanZiGameDlg::showPage(const QString& path)
{
    // The web engine starts with the first game, not with the program.
    web_->load(QUrl::fromLocalFile(path));
}

void CHanZiGameDlg::setCellPicture(int cell, const QString& source)
{
    // Only what follows the first colon is run; later colons in the script are kept.
    web_->runScript(CellPictureScript(cell, source).section(QLatin1Char(':'), 1));
}

void CHanZiGameDlg::reloadPage()
{
    // The pictures changed on disk under the same names: not from the cache.
    web_->reloadBypassingCache();
}

void CHanZiGameDlg::appendLog(const QString& text)
{
    // insertPlainText writes at the cursor and replaces a selection, so without this step text
    // marked in the log would be overwritten.
    log_->moveCursor(QTextCursor::End);
    log_->insertPlainText(text + QLatin1Char('\n'));
    log_->verticalScrollBar()->setValue(log_->verticalScrollBar()->maximum());
}

void CHanZiGameDlg::speak(const QString& text)
{
    if (handlers_.speak)
        handlers_.speak(text);
}

void CHanZiGameDlg::showPageList(int count)
{
    pages_->clear();
    for (int n = 1; n <= count; ++n)
        new QTreeWidgetItem(pages_, {kPageItemText.arg(n)});
}

void CHanZiGameDlg::selectPageItem(int page)
{
    // Page 1 is item 0, and a page without an item leaves the selection alone. setCurrentItem does
    // not emit itemClicked, so pageChosen is not called back.
    if (QTreeWidgetItem* item = pages_->topLevelItem(page - 1))
        pages_->setCurrentItem(item);
}

} // namespace lumo
