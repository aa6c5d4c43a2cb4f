/*
 * Shows the lesson tree beside the text area and turns clicks into loaded lessons or requests to
 * play course media. A click only selects an item and arms the load timer; LoadLesson then reads
 * the current item, so auto-play can use the same path by selecting an item itself. New text
 * reaches the script box through the text area's change signal, and requests for playback leave as
 * page commands in AppState. The highlight range belongs to the text on show and is reset when a
 * lesson is loaded.
 */
#include "test_dlg.h"

#include "uikit/text_context_menu.h"

#include "features/lessons/lesson_loading.h"
#include "uikit/catalogue_tree.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QCursor>
#include <QMenu>
#include <memory>
#include <QPainter>

namespace lumo {

namespace {
// Course items: the root holds an empty path, a medium its full path.
constexpr int kCourseRole = Qt::UserRole + 10;
} // namespace

CTestDlg::CTestDlg(TimerClock& clock, AppState& state, QString lessonStore, QWidget* parent)
    : QWidget(parent), timers_(clock, *this), state_(state), lessons_(std::move(lessonStore), QString()),
      tree_(new QTreeWidget(this)), text_(new RichTextBox(this))
{
    setObjectName(QStringLiteral("CTestDlg"));
    tree_->setObjectName(QStringLiteral("1043"));
    tree_->setHeaderHidden(true);
    text_->setObjectName(QStringLiteral("1028"));
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { itemClicked(item); });
    connect(text_, &QTextEdit::textChanged, this, &CTestDlg::copyToScriptBox);
    // The menu of the text's selection opens from anywhere in the pane.
    for (QWidget* w : {static_cast<QWidget*>(text_), static_cast<QWidget*>(tree_)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& at) {
            // Lesson items hold nothing under kCourseRole and so fall through to the text menu.
            // The course root's empty path is still a valid QVariant, so the root gets the course
            // menu too.
            if (w == tree_)
                if (QTreeWidgetItem* item = tree_->itemAt(at); item && item->data(0, kCourseRole).isValid()) {
                    const std::unique_ptr<QMenu> menu(createCourseMenu(item));
                    // A scroll area reports the menu position in viewport coordinates, hence the
                    // mapping from the viewport and not from the tree.
                    menu->exec(tree_->viewport()->mapToGlobal(at));
                    return;
                }
            timers_.arm(kMenuTimer, kClickDelayMs);
        });
    }
    resize(500, 500);
}

void CTestDlg::InitLessonPane(const PaneStyle& style)
{
    style_ = style;
    text_->show();
    text_->setLeftMargin(5);
    text_->applyPaneFormat(style.points(400), style.text, style.background);
    QPalette pal = tree_->palette();
    pal.setColor(QPalette::Base, style.background);
    pal.setColor(QPalette::Text, style.text);
    tree_->setPalette(pal);
    BuildLessonTree();
    range_ = {};
}

void CTestDlg::BuildLessonTree()
{
    // Deletes the course root with the other items; courseRoot_ is stale until it is set anew
    // below.
    tree_->clear();
    for (const QString& problem : lessons_.checkStores())
        addProblemItem(tree_, problem);
    for (const QString& name : lessons_.ListTopLevel()) {
        auto* item = new QTreeWidgetItem(tree_, QStringList{name});
        setItemImage(item, ImageFolderClosed);
    }
    courseRoot_ = nullptr;
    if (courseFiles_) {
        courseRoot_ = new QTreeWidgetItem(tree_, QStringList{kCourseFolderName});
        courseRoot_->setData(0, kCourseRole, QString());
        setItemImage(courseRoot_, ImageFolderClosed);
    }
}

void CTestDlg::fillCourseRoot()
{
    // The folder is read again on every opening: new media show at once.
    const QString playing = state_.mediaPath;
    // takeChildren hands the items over to the caller, so they have to be deleted here.
    qDeleteAll(courseRoot_->takeChildren());
    // The rows are added in the order of this list, so a row number is also an index into
    // courseMedia.
    state_.courseMedia = courseFiles_ ? courseFiles_() : QStringList();
    for (const QString& path : state_.courseMedia) {
        QTreeWidgetItem* item = addCatalogueItem(courseRoot_, QFileInfo(path).fileName(),
                                                 path == playing ? ImageMediumPlaying : ImageMedium);
        item->setData(0, kCourseRole, path);
        item->setToolTip(0, path);
    }
}

// The root only opens or closes, with its image as the record of which. A medium is requested by
// leaving the list, the index and a page command in the state.
void CTestDlg::loadCourseItem(QTreeWidgetItem* item)
{
    if (item == courseRoot_) {
        if (itemImage(item) == ImageFolderOpen) {
            item->setExpanded(false);
            setItemImage(item, ImageFolderClosed);
        } else {
            fillCourseRoot();
            setItemImage(item, ImageFolderOpen);
            item->setExpanded(true);
        }
        return;
    }
    // Rebuilt from the rows on show, so that the index below fits the list even if courseMedia has
    // changed since the folder was opened.
    state_.courseMedia.clear();
    for (int i = 0; i < courseRoot_->childCount(); ++i)
        state_.courseMedia.append(courseRoot_->child(i)->data(0, kCourseRole).toString());
    state_.courseMediaIndex = courseRoot_->indexOfChild(item);
    // Set last, when the list and the index it relies on are in place.
    state_.setPageCommand(QStringLiteral("KaleoSoftPlayLocalFile"));
}

void CTestDlg::MarkPlayingCourse(int index)
{
    if (!courseRoot_)
        return;
    // The old mark goes first, so at most one row shows as playing.
    for (int i = 0; i < courseRoot_->childCount(); ++i)
        if (itemImage(courseRoot_->child(i)) == ImageMediumPlaying)
            setItemImage(courseRoot_->child(i), ImageMedium);
    // child() gives null outside the range: -1, or a folder not yet filled, just leaves no row
    // marked. fillCourseRoot sets the mark later by comparing paths.
    if (QTreeWidgetItem* item = courseRoot_->child(index)) {
        setItemImage(item, ImageMediumPlaying);
        tree_->scrollToItem(item);
    }
}

// The caller deletes the menu. The play action keeps the raw item, so the menu must not be used
// after the folder has been refilled.
QMenu* CTestDlg::createCourseMenu(QTreeWidgetItem* item)
{
    auto* menu = new QMenu(this);
    const QString path = item->data(0, kCourseRole).toString();
    if (!path.isEmpty()) {
        connect(menu->addAction(QStringLiteral("播放")), &QAction::triggered, this, [this, item] {
            tree_->setCurrentItem(item);
            loadCourseItem(item);
        });
    }
    QAction* editor = menu->addAction(QStringLiteral("字幕编辑器"));
    // A disabled action cannot be triggered, which keeps an unset openEditor_ from being called.
    editor->setEnabled(static_cast<bool>(openEditor_));
    connect(editor, &QAction::triggered, this, [this, path] { openEditor_(path); });
    return menu;
}

void CTestDlg::LoadLessonChildren(QTreeWidgetItem* item)
{
    // Replaced, not extended: SelectNextLesson needs the names of one level only. The flags run
    // parallel to the names.
    lessonNames_.clear();
    lessonFlags_.clear();
    for (const CatalogueChild& child : lessons_.ListChildren(itemKey(item))) {
        lessonNames_.append(child.name);
        lessonFlags_.append(child.isLesson ? QStringLiteral("1") : QStringLiteral("0"));
        addCatalogueItem(item, child.name, child.isLesson ? ImageLesson : ImageFolderClosed);
    }
}

void CTestDlg::itemClicked(QTreeWidgetItem* item)
{
    if (isProblemItem(item))
        return;
    if (item)
        tree_->setCurrentItem(item);
    // The item is read when the timer fires, so of two quick clicks the later one decides.
    timers_.arm(kLoadTimer, kClickDelayMs);
}

void CTestDlg::LoadLesson()
{
    // Timers repeat until killed; without this the lesson would load again every 200 ms.
    timers_.kill(kLoadTimer);
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item)
        return;
    if (item->data(0, kCourseRole).isValid()) {
        loadCourseItem(item);
        return;
    }
    range_ = {};
    // Stores the text in state_.loadedText, which the next line reads, so the two cannot change
    // places.
    const bool begins = TakeLoadedLesson(state_, itemKey(item), lessons_.LoadText(itemKey(item)));
    const LessonAreaText shown = AreaTextOfLesson(state_.loadedText, text_->text(), state_.appendText);
    if (shown.append)
        text_->insertAtEnd(shown.text);
    else
        text_->setText(shown.text);
    // Only after the area holds the new text, since playback splits what it finds there.
    if (begins)
        state_.setPageCommand(QStringLiteral("BeginPlay"));
    text_->scrollToTop();
    // The image records whether a level is open. Children are fetched on the first opening and
    // reused later; an item with another image, such as a lesson, has no level to open.
    switch (itemImage(item)) {
    case ImageFolderClosed:
        if (item->childCount() == 0)
            LoadLessonChildren(item);
        setItemImage(item, ImageFolderOpen);
        item->setExpanded(true);
        break;
    case ImageFolderOpen:
        item->setExpanded(false);
        setItemImage(item, ImageFolderClosed);
        break;
    default:
        break;
    }
}

// QTextEdit reports a change of formatting as a change of text too. Comparing with the text sent
// last keeps highlighting from writing the same script again.
void CTestDlg::copyToScriptBox()
{
    if (!scriptBox_)
        return;
    const QString text = text_->text().trimmed();
    if (TakeTextToFollow(state_, text))
        scriptBox_->setText(text);
}

void CTestDlg::HighlightSentence(const QString& text, const QColor& colour)
{
    text_->highlightForward(range_, text, colour);
}

void CTestDlg::ClearSentenceHighlight()
{
    text_->clearHighlight(0);
    range_ = {};
}

// With A, B, C loaded and B selected, C is looked up among B's siblings, because the list holds
// names and not items. It lists folders as well as lessons. True means only that loading is due:
// LoadLesson asks for playback afterwards.
bool CTestDlg::SelectNextLesson()
{
    QTreeWidgetItem* item = tree_->currentItem();
    if (!item)
        return false;
    const std::optional<QString> next = NextLessonName(lessonNames_, item->text(0));
    if (!next)
        return false;
    const QString nextName = *next;
    // A top-level item has no parent; its siblings are then the tree's own top-level items.
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : tree_->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* candidate = parent ? parent->child(i) : tree_->topLevelItem(i);
        if (candidate->text(0) == nextName) {
            tree_->setCurrentItem(candidate);
            timers_.arm(kLoadTimer, kClickDelayMs);
            return true;
        }
    }
    return false;
}

void CTestDlg::onTimer(int id)
{
    if (id == kLoadTimer)
        LoadLesson();
    else if (id == kMenuTimer)
        showContextMenu();
}

void CTestDlg::showContextMenu()
{
    // Killed before exec(), which runs its own event loop: a timer still ticking there would open
    // menu after menu.
    timers_.kill(kMenuTimer);
    const std::unique_ptr<QMenu> menu(createTextContextMenu(text_->selectedText(), actions_, this));
    if (menu)
        menu->exec(QCursor::pos());
}

// Serves the bare parts of the pane, as the tree and the text send their own menu signal.
void CTestDlg::contextMenuEvent(QContextMenuEvent* event)
{
    timers_.arm(kMenuTimer, kClickDelayMs);
    event->accept();
}

void CTestDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cx = width();
    const int cy = height();
    // At a width of 500 the tree covers 20 to 125 and the text 125 to 500.
    tree_->setGeometry(20, 10, cx / 4 - 20, cy - 10);
    text_->setGeometry(cx / 4, 0, 3 * cx / 4, cy);
    if (panel_)
        panel_->setGeometry(rect());
}

// The panel replaced is hidden, not deleted. The new one becomes a child of the dialog, which
// deletes it on destruction unless it is moved or deleted earlier.
void CTestDlg::showPanel(QWidget* panel)
{
    if (panel_ && panel_ != panel)
        panel_->hide();
    panel_ = panel;
    tree_->setVisible(!panel);
    text_->setVisible(!panel);
    if (!panel)
        return;
    panel->setParent(this);
    panel->setGeometry(rect());
    // Needed even for a panel already visible: setParent hides a widget when its parent changes.
    panel->show();
    panel->raise();
}

void CTestDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Colours the margins left of and above the tree, which no child covers.
    p.fillRect(rect(), style_.background);
}

} // namespace lumo
