/*
 * Shows a test paper as a question list beside a browser page. The session drives it through the
 * TestView methods, while clicks, finished loads and option links go out through the handlers,
 * each of which may be missing. Items are found by a stored question number, so the list can lose
 * rows during a redo without renumbering the rest.
 */
#include "features/test_papers/ui/test_paper_panel.h"

#include "features/test_papers/paper_selection.h"
#include "uikit/link_scheme.h"
#include "uikit/web_pane_view.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace lumo {

namespace {

// The number stays with its item when rows shift after a removal. The state is kept beside the
// icon, since a QIcon cannot tell which state it was drawn for.
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kIconRole = Qt::UserRole + 2;

// The four state icons: not answered (grey ring), answered (blue dot),
// right (green tick), wrong (red cross).
QIcon stateIcon(int state)
{
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined content, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case IconAnswered:
        p.setBrush(QColor(40, 110, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    case IconRight:
        p.setPen(QPen(QColor(0, 150, 60), 2.5));
        p.drawPolyline(QPolygonF({QPointF(2, 8), QPointF(6, 12), QPointF(14, 3)}));
        break;
    case IconWrong:
        p.setPen(QPen(QColor(210, 30, 30), 2.5));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    default:
        p.setPen(QPen(QColor(150, 150, 150), 1.5));
        p.drawEllipse(QRectF(3, 3, 10, 10));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

void RegisterAnswerScheme()
{
    // The name must match the one installed on the browser profile below and the prefix the
    // session looks for.
    RegisterLinkScheme("clickanswer");
}

// Option links are taken before the page would leave.
class TestPaperPanel::Page final : public QWebEnginePage {
public:
    Page(TestPaperPanel& panel, QWebEngineProfile* profile, QObject* parent)
        : QWebEnginePage(profile, parent), panel_(panel)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override
    {
        // A handler that takes the URL cancels the navigation; a URL it declines loads as usual.
        if (panel_.handlers_.navigation && panel_.handlers_.navigation(url.toString()))
            return false;
        return true;
    }

private:
    TestPaperPanel& panel_;
};

TestPaperPanel::TestPaperPanel(Handlers handlers, QWidget* parent)
    : QWidget(parent), handlers_(std::move(handlers)), submit_(new QPushButton(QStringLiteral("交卷"), this)),
      redo_(new QPushButton(QStringLiteral("错题重做"), this)), back_(new QPushButton(QStringLiteral("返回课程"), this)),
      count_(new QComboBox(this)),
      tree_(new QTreeWidget(this)),
      web_(new WebPaneView(this, [this](QWebEngineProfile* profile, QWebEngineView* view) {
          InstallLinkScheme(profile, "clickanswer");
          // The view owns the page and deletes it; the panel it refers to must live at least that
          // long.
          return new Page(*this, profile, view);
      }))
{
    setObjectName(QStringLiteral("testPaperPanel"));
    submit_->setToolTip(QStringLiteral("结束考试，提交答案"));
    redo_->setToolTip(QStringLiteral("错题重新做一遍"));
    count_->addItems(PaperCountTexts());
    count_->setToolTip(QStringLiteral("每份试卷的题数"));
    // activated reports a choice by the user, not an index set in code. The index picks the count,
    // so the box's rows must keep the order of kPaperQuestionCounts.
    connect(count_, &QComboBox::activated, this, [this](int index) {
        if (handlers_.countChosen && index >= 0 && index < int(kPaperQuestionCounts.size()))
            handlers_.countChosen(kPaperQuestionCounts[std::size_t(index)]);
    });
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    // The success flag is ignored, so a failed load reaches the handler too.
    connect(web_, &WebPaneView::loadFinished, this, [this](bool) {
        if (handlers_.loaded)
            handlers_.loaded();
    });
    // itemClicked reports mouse clicks only, so selectItem() does not come back here as a choice
    // by the pupil.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (handlers_.itemChosen)
            handlers_.itemChosen(item->data(0, kNumberRole).toInt());
    });
    connect(submit_, &QPushButton::clicked, this, [this] {
        if (handlers_.submit)
            handlers_.submit();
    });
    connect(redo_, &QPushButton::clicked, this, [this] {
        if (handlers_.redo)
            handlers_.redo();
    });
    connect(back_, &QPushButton::clicked, this, [this] {
        if (handlers_.back)
            handlers_.back();
    });
}

QWebEngineView* TestPaperPanel::browser() const
{
    return web_->view();
}

// The left quarter holds the controls, the rest the page. At 800 by 600, left is 180 and each
// button (180 - 8) / 3 = 57 wide, at x 20, 81 and 142; the box starts at y 46, the tree at 82 with
// height 512, and the browser covers x 200 to 800.
void TestPaperPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cx = width();
    const int cy = height();
    const int left = cx / 4 - 20;
    const int buttonWidth = (left - 8) / 3;
    const int buttonHeight = 30;
    submit_->setGeometry(20, 10, buttonWidth, buttonHeight);
    redo_->setGeometry(20 + buttonWidth + 4, 10, buttonWidth, buttonHeight);
    back_->setGeometry(20 + 2 * (buttonWidth + 4), 10, buttonWidth, buttonHeight);
    count_->setGeometry(20, 10 + buttonHeight + 6, left, buttonHeight);
    const int treeTop = 10 + 2 * (buttonHeight + 6);
    tree_->setGeometry(20, treeTop, left, cy - treeTop - 6);
    web_->setGeometry(cx / 4, 0, 3 * cx / 4, cy);
}

void TestPaperPanel::setQuestionItems(int count)
{
    tree_->clear();
    for (int n = 1; n <= count; ++n) {
        auto* item = new QTreeWidgetItem(tree_, {QStringLiteral("第%1题").arg(n)});
        item->setData(0, kNumberRole, n);
        item->setData(0, kIconRole, IconUnanswered);
        item->setIcon(0, stateIcon(IconUnanswered));
    }
}

namespace {
// Searches by stored number, not by row: once item 2 is removed, item 3 sits in row 1. Gives
// nullptr for a removed or unknown number.
QTreeWidgetItem* itemOf(QTreeWidget* tree, int number)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->data(0, kNumberRole).toInt() == number)
            return tree->topLevelItem(i);
    return nullptr;
}
} // namespace

// A count that is not on offer selects the first entry.
void TestPaperPanel::showCount(int count)
{
    const auto at = std::find(kPaperQuestionCounts.begin(), kPaperQuestionCounts.end(), count);
    const QSignalBlocker quiet(count_);
    count_->setCurrentIndex(at == kPaperQuestionCounts.end() ? 0 : int(at - kPaperQuestionCounts.begin()));
}

bool TestPaperPanel::hasItem(int number) const
{
    return itemOf(tree_, number) != nullptr;
}

int TestPaperPanel::itemIcon(int number) const
{
    QTreeWidgetItem* item = itemOf(tree_, number);
    return item ? item->data(0, kIconRole).toInt() : -1;
}

// Does nothing when the item has been removed, so an answer to such a question cannot bring it
// back into the list.
void TestPaperPanel::setItemIcon(int number, int icon)
{
    if (QTreeWidgetItem* item = itemOf(tree_, number)) {
        item->setData(0, kIconRole, icon);
        item->setIcon(0, stateIcon(icon));
    }
}

void TestPaperPanel::removeItem(int number)
{
    // Deleting an item also takes it out of the tree, and deleting the nullptr of a missing item
    // is harmless.
    delete itemOf(tree_, number);
}

void TestPaperPanel::selectItem(int number)
{
    if (QTreeWidgetItem* item = itemOf(tree_, number)) {
        tree_->setCurrentItem(item);
        tree_->scrollToItem(item);
    }
}

void TestPaperPanel::showPage(const QString& path)
{
    web_->load(QUrl::fromLocalFile(path));
}

void TestPaperPanel::runScript(const QString& script)
{
    QString code = script;
    // The session's scripts are written as javascript: links; the 11 characters of that prefix are
    // cut off and the rest runs as plain code.
    if (code.startsWith(QStringLiteral("javascript:")))
        code = code.mid(11);
    web_->runScript(code);
}

// A preset answer skips the dialog, which would otherwise block until the user responds.
// Dismissing the dialog with Escape counts as Cancel, so the paper stays open.
bool TestPaperPanel::confirm(const QString& question)
{
    if (confirmAnswer_)
        return *confirmAnswer_;
    return QMessageBox::question(this, QStringLiteral("交卷"), question, QMessageBox::Ok | QMessageBox::Cancel)
           == QMessageBox::Ok;
}

void TestPaperPanel::speak(const QString& text)
{
    if (handlers_.speak)
        handlers_.speak(text);
}

} // namespace lumo
