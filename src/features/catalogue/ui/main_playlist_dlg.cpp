/*
 * Shows the catalogue tree, the search results and the text area, and loads, saves and deletes
 * texts through the library. Clicks and the tree's context menu only arm timers; onTimer() then
 * does the work. origin_ follows where the area's text came from and decides whether a save asks
 * first, while followText() copies each new text to the follower areas. Tree items are destroyed
 * on every refresh, so code that must survive one remembers keys instead of item pointers.
 */
#include "main_playlist_dlg.h"

#include "features/catalogue/library_save.h"
#include "uikit/catalogue_tree.h"

#include <QCursor>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <memory>
#include <QTreeWidgetItemIterator>

namespace lumo {

CMainPlaylistDlg::CMainPlaylistDlg(TimerClock& clock, AppState& state, NoticeSink& notices, TextLibrary& library,
                                   QWidget* parent)
    : QWidget(parent), timers_(clock, *this), state_(state), notices_(notices), library_(library),
      search_(new QLineEdit(this)), searchButton_(new QPushButton(QStringLiteral("搜索"), this)),
      tree_(new QTreeWidget(this)), results_(new QTreeWidget(this)), title_(new QLineEdit(this)),
      text_(new RichTextBox(this))
{
    setObjectName(QStringLiteral("CMainPlaylistDlg"));
    search_->setObjectName(QStringLiteral("1045"));
    search_->setPlaceholderText(QStringLiteral("关键字"));
    searchButton_->setObjectName(QStringLiteral("1046"));
    tree_->setObjectName(QStringLiteral("1020"));
    results_->setObjectName(QStringLiteral("1016"));
    title_->setObjectName(QStringLiteral("1050"));
    title_->setPlaceholderText(QStringLiteral("标题"));
    text_->setObjectName(QStringLiteral("1049"));
    for (QTreeWidget* t : {tree_, results_})
        t->setHeaderHidden(true);
    // The results tree shares the catalogue tree's place, so one of the two is hidden at a time.
    results_->hide();

    connect(searchButton_, &QPushButton::clicked, this, &CMainPlaylistDlg::Search);
    connect(search_, &QLineEdit::returnPressed, this, &CMainPlaylistDlg::Search);
    // Emptying the search box is the way back from the results to the catalogue.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.trimmed().isEmpty()) {
            results_->hide();
            tree_->show();
        }
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { itemClicked(tree_, item); });
    connect(results_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { itemClicked(results_, item); });
    connect(text_, &QTextEdit::textChanged, this, &CMainPlaylistDlg::followText);
    text_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(text_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // textMenu() hands over a new menu each time; the unique_ptr frees it once exec() returns.
        const std::unique_ptr<QMenu> menu(textMenu());
        menu->exec(text_->viewport()->mapToGlobal(pos));
    });
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = tree_->itemAt(pos);
        // By key: the tree may be rebuilt before the timer runs.
        menuKey_ = item ? itemKey(item) : QString();
        if (item)
            tree_->setCurrentItem(item);
        timers_.arm(kDeleteMenuTimer, kClickDelayMs);
    });
    resize(500, 500);
}

void CMainPlaylistDlg::InitCatalogue(const PaneStyle& style)
{
    style_ = style;
    text_->applyPaneFormat(style.points(400), style.text, style.background);
    for (QTreeWidget* t : {tree_, results_}) {
        QPalette pal = t->palette();
        pal.setColor(QPalette::Base, style.background);
        pal.setColor(QPalette::Text, style.text);
        t->setPalette(pal);
    }
    // Building the tree reads the stores, so it waits for this call instead of running in the
    // constructor.
    RefreshCatalogue();
}

// Clears the tree first, which deletes its items: pointers to them are invalid afterwards, and
// folders come back closed and without children.
void CMainPlaylistDlg::RefreshCatalogue()
{
    tree_->clear();
    // A damaged store says so where its texts would be; it is left as it is.
    for (const QString& problem : library_.checkStores())
        addProblemItem(tree_, problem);
    for (const QString& name : library_.ListTopLevel())
        setItemImage(new QTreeWidgetItem(tree_, QStringList{name}), ImageFolderClosed);
    setItemImage(new QTreeWidgetItem(tree_, QStringList{kUserLibraryRoot}), ImageFolderClosed);
}

QMenu* CMainPlaylistDlg::textMenu()
{
    return createEditableTextContextMenu(text_, actions_);
}

void CMainPlaylistDlg::setFollowers(TextArea* sentenceArea, TextArea* dialogueArea)
{
    sentenceArea_ = sentenceArea;
    dialogueArea_ = dialogueArea;
}

void CMainPlaylistDlg::itemClicked(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // A problem line stands for a damaged store, not for a key, so a click on it must not load
    // anything.
    if (isProblemItem(item))
        return;
    // loadItem() later reads the tree's current item, so the clicked one has to be made current
    // before the timer is armed.
    if (item)
        tree->setCurrentItem(item);
    timers_.arm(tree == results_ ? kResultClickTimer : kCatalogueClickTimer, kClickDelayMs);
}

void CMainPlaylistDlg::onTimer(int id)
{
    // Killed before the work starts, so one click leads to one run even while showDeleteMenu()
    // waits in the menu's own event loop.
    timers_.kill(id);
    if (id == kCatalogueClickTimer)
        loadItem(tree_);
    else if (id == kResultClickTimer)
        loadItem(results_);
    else if (id == kDeleteMenuTimer)
        showDeleteMenu();
}

void CMainPlaylistDlg::loadItem(QTreeWidget* tree)
{
    QTreeWidgetItem* item = tree->currentItem();
    if (!item)
        return;
    const QString key = itemKey(item);
    title_->setText(key);
    state_.loadedKey = key;
    state_.loadedText = library_.LoadText(key);
    // Must come before the area changes, because it looks at what was there. With appending on and
    // text already present, the result is a mixture and the origin is cleared; with a blank area
    // the key is kept.
    origin_.loaded(key, state_.appendText && !text_->text().trimmed().isEmpty());
    // Writes to text_ directly, not through AreaForOthers, which would clear the origin just set.
    // The change also triggers followText().
    if (state_.appendText)
        text_->insertAtEnd(QLatin1Char('\n') + state_.loadedText + QLatin1Char('\n'));
    else
        text_->setText(state_.loadedText + QLatin1Char('\n'));
    text_->scrollToTop();
    // Search results are already fully expanded, so only the catalogue tree toggles its folders.
    if (tree == results_)
        return;
    // The item's image, not isExpanded(), is the record of open or closed; rebuildShowing() relies
    // on it as well.
    if (itemImage(item) == ImageFolderOpen) {
        item->setExpanded(false);
        setItemImage(item, ImageFolderClosed);
    } else {
        openFolder(item);
    }
}

void CMainPlaylistDlg::openFolder(QTreeWidgetItem* item)
{
    // Children are fetched from the library at the first opening and reused later. An item without
    // any asks again each time.
    if (item->childCount() == 0)
        for (const CatalogueChild& child : library_.ListChildren(itemKey(item)))
            addCatalogueItem(item, child.name, ImageFolderClosed);
    setItemImage(item, ImageFolderOpen);
    item->setExpanded(true);
}

void CMainPlaylistDlg::rebuildShowing(const QString& key)
{
    // Parents come before their children, so each opens under an open parent.
    QStringList openFolders;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it)
        if (itemImage(*it) == ImageFolderOpen)
            openFolders << itemKey(*it);
    // The open folders were noted as keys because this deletes the items. One that lay inside a
    // closed folder is not found again below, as its parent's children are not loaded, and is
    // passed over.
    RefreshCatalogue();
    for (const QString& folder : openFolders)
        if (QTreeWidgetItem* item = findItemByKey(tree_, folder))
            openFolder(item);
    QTreeWidgetItem* current = nullptr;
    QString path;
    // Walks down one level at a time, since an item exists only once its parent was opened:
    // "A+B+C" looks for "A", then "A+B", then "A+B+C". The last item is selected but not opened.
    // If a level is missing, the selection is left alone.
    for (const QString& part : key.split(QLatin1Char('+'))) {
        if (current && itemImage(current) != ImageFolderOpen)
            openFolder(current);
        path = path.isEmpty() ? part : path + QLatin1Char('+') + part;
        current = findItemByKey(tree_, path);
        if (!current)
            return;
    }
    tree_->setCurrentItem(current);
    tree_->scrollToItem(current);
}

void CMainPlaylistDlg::followText()
{
    const QString text = text_->text().trimmed();
    // textChanged also fires for changes of format only. Comparing with the last copy keeps those,
    // and changes of outer blanks, from overwriting what the pupil has edited in the follower
    // areas.
    if (text == lastCopy_)
        return;
    lastCopy_ = text;
    if (sentenceArea_)
        sentenceArea_->setText(text);
    if (dialogueArea_)
        dialogueArea_->setText(text);
}

void CMainPlaylistDlg::Search()
{
    const QString query = search_->text().trimmed();
    if (query.isEmpty()) {
        notices_.showNotice(NoticeError, QStringLiteral("请输入关键字！"), 5);
        return;
    }
    const QStringList keys = library_.SearchTexts(query);
    if (keys.isEmpty()) {
        notices_.showNotice(NoticeError, QStringLiteral("没有检索到数据！"), 5);
        return;
    }
    // Reached only with at least one hit, so a search without results leaves the present view as
    // it was.
    tree_->hide();
    results_->show();
    results_->clear();
    // Each "+" in a key is one level of the tree: "A+B" appears as B below A.
    for (const QString& key : keys)
        ensurePath(results_, nullptr, key.split(QLatin1Char('+')), ImageFolderOpen);
    results_->expandAll();
}

void CMainPlaylistDlg::SaveToLibrary()
{
    // Title, text and origin are copied before the question box can open, so what is saved is what
    // stood there when the command came.
    const LibrarySaveRequest request{title_->text(), text_->text(), origin_.key(), state_.appIdle.load() != 0};
    // The lumo:: is needed: inside the class the plain name means this method, which hides the
    // free function.
    const QString key =
        lumo::SaveToLibrary(request, library_, notices_, [this](const QString& k) { return confirmOverwrite(k); });
    if (key.isEmpty())
        return;
    // From now on the area's text belongs to this key, so saving it there again does not ask.
    origin_.saved(key);
    title_->setText(key);
    // The whole library as it is now, with the new entry in view.
    rebuildShowing(key);
}

bool CMainPlaylistDlg::confirmOverwrite(const QString& key)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("保存"), kOverwriteQuestion,
                    QMessageBox::Yes | QMessageBox::No, this);
    // Shows the key without the library root and the "+" after it, hence the + 1.
    box.setInformativeText(key.mid(kUserLibraryRoot.size() + 1));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("覆盖"));
    box.button(QMessageBox::No)->setText(QStringLiteral("不覆盖"));
    // Enter keeps the old text, and any answer but "覆盖" counts as no.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CMainPlaylistDlg::AreaForOthers::setText(const QString& text)
{
    // The new text did not come from the catalogue, so a save over a taken key has to ask again.
    origin_.replaced();
    area_.setText(text);
}

void CMainPlaylistDlg::AreaForOthers::insertAtEnd(const QString& text)
{
    origin_.replaced();
    area_.insertAtEnd(text);
}

bool CMainPlaylistDlg::isDeletable(const QTreeWidgetItem* item)
{
    // Top-level items are never deletable, which covers the library root itself and the problem
    // lines. Below that, only items whose topmost ancestor is the library root qualify.
    if (!item || !item->parent())
        return false;
    const QTreeWidgetItem* top = item;
    while (top->parent())
        top = top->parent();
    return top->text(0) == kUserLibraryRoot;
}

bool CMainPlaylistDlg::DeleteItem(QTreeWidgetItem* item)
{
    if (!isDeletable(item))
        return false;
    // The store goes first, so that on failure the item stays in the tree and still matches what
    // is stored.
    if (!library_.DeleteUserText(itemKey(item))) {
        notices_.showNotice(NoticeError, QStringLiteral("删除失败！"), 3);
        return false;
    }
    // Deleting the item also removes it and its children from the tree.
    delete item;
    notices_.showNotice(NoticeInformation, QStringLiteral("删除成功！"), 3);
    return true;
}

void CMainPlaylistDlg::showDeleteMenu()
{
    // The item is looked up afresh by key; if a rebuild removed it, the result is null and
    // isDeletable() turns it down.
    QTreeWidgetItem* item = menuKey_.isEmpty() ? nullptr : findItemByKey(tree_, menuKey_);
    menuKey_.clear();
    if (!isDeletable(item))
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(QStringLiteral("删除"));
    if (menu.exec(QCursor::pos()) == remove)
        DeleteItem(item);
}

void CMainPlaylistDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void CMainPlaylistDlg::layoutChildren()
{
    const int w = width();
    const int h = height();
    search_->setGeometry(5, 0, w / 4 - 43, 40);
    searchButton_->setGeometry(w / 4 - 40, 0, 40, 40);
    tree_->setGeometry(20, 50, w / 4 - 20, h - 50);
    results_->setGeometry(20, 50, w / 4 - 20, h - 50);
    title_->setGeometry(w / 4, 0, 3 * w / 4, 40);
    // isVisibleTo() tells whether the panel would show with this dialog, so the split is right
    // even while the dialog itself is hidden.
    if (side_ && side_->isVisibleTo(this)) {
        text_->setGeometry(w / 4, 40, 3 * w / 8, h - 40);
        // The panel takes the rest by subtraction, so no pixel is lost to rounding: at width 500
        // the text gets 125 to 312 (187 wide) and the panel 312 to 500 (188 wide).
        side_->setGeometry(w / 4 + 3 * w / 8, 40, 3 * w / 4 - 3 * w / 8, h - 40);
    } else {
        text_->setGeometry(w / 4, 40, 3 * w / 4, h - 40);
    }
}

void CMainPlaylistDlg::setSidePanel(QWidget* panel)
{
    if (side_ && side_ != panel)
        side_->hide();
    side_ = panel;
    if (panel) {
        // setParent() makes the dialog the panel's owner and hides the panel, so show() has to
        // follow. A null panel just gives the text the full width again.
        panel->setParent(this);
        panel->show();
    }
    layoutChildren();
}

void CMainPlaylistDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), style_.background);
}

} // namespace lumo
