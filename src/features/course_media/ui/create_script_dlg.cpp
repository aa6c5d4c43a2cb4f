/*
 * Shows the sentences, clock and file names of a ScriptEditor and turns clicks into calls on it.
 * The window keeps no script of its own: a button calls the editor, the editor reports back
 * through two callbacks, and these redraw either the whole list or just the two labels. Automatic
 * alignment goes to a separate object that is set after construction and may be absent. Positions
 * are worked out by hand at each resize from one table of buttons.
 */
#include "create_script_dlg.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

namespace lumo {

namespace {
// The id is both the key for button() and, as text, the widget's object name. x and width are in
// pixels; the vertical place and the height are common to the row and set in resizeEvent.
struct ButtonPlace {
    int id;
    const char* label;
    int x;
    int width;
};
// Each id connected in the constructor must stand here, since button() returns null for one that
// doesn't. The entries run from left to right as on screen, not by id.
constexpr ButtonPlace kButtons[] = {
    {1032, "打开文件", 50, 110},      {1033, "倒退2秒", 180, 110},  {1036, "更新开始时间", 310, 160},
    {1037, "更新结束时间", 490, 160}, {1034, "快进5秒", 670, 110},  {1038, "播放/暂停", 800, 110},
    {1035, "导出字幕", 930, 110}, {1039, "自动对齐", 1060, 110},
};

// The list's columns.
enum Column { kNumber, kStart, kEnd, kText, kColumns };
} // namespace

// The widgets get this window as parent, so Qt deletes them with it. The editor is only referred
// to and must outlive the window.
CCreateScriptDlg::CCreateScriptDlg(ScriptEditor& editor, QWidget* parent)
    : QWidget(parent), editor_(editor), list_(new QTableWidget(0, kColumns, this)), clock_(new QLabel(this)),
      files_(new QLabel(this))
{
    setObjectName(QStringLiteral("CCreateScriptDlg"));
    list_->setObjectName(QStringLiteral("1027"));
    list_->setHorizontalHeaderLabels(
        {QStringLiteral("行"), QStringLiteral("开始"), QStringLiteral("结束"), QStringLiteral("句子")});
    clock_->setObjectName(QStringLiteral("clock"));
    files_->setObjectName(QStringLiteral("files"));
    QFont big = clock_->font();
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    clock_->setFont(big);
    list_->verticalHeader()->hide();
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cells are for display: times change through the editor alone, and a double click is
    // passed to it as a row number.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { editor_.rowDoubleClicked(row); });
    for (const ButtonPlace& place : kButtons) {
        auto* b = new QPushButton(QString::fromUtf8(place.label), this);
        b->setObjectName(QString::number(place.id));
        buttons_.emplace_back(place.id, b);
    }
    connect(button(1032), &QPushButton::clicked, this, &CCreateScriptDlg::openFile);
    connect(button(1033), &QPushButton::clicked, this, [this] { editor_.back(); });
    connect(button(1036), &QPushButton::clicked, this, [this] { editor_.markStart(); });
    connect(button(1037), &QPushButton::clicked, this, [this] { editor_.markEnd(); });
    connect(button(1034), &QPushButton::clicked, this, [this] { editor_.forward(); });
    connect(button(1038), &QPushButton::clicked, this, [this] { editor_.playPause(); });
    connect(button(1035), &QPushButton::clicked, this, [this] { editor_.exportLrc(); });
    connect(button(1039), &QPushButton::clicked, this, &CCreateScriptDlg::alignAutomatically);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("自动对齐"), this, &CCreateScriptDlg::alignAutomatically);
        // For a scroll area such as this table the signal gives the position in viewport
        // coordinates, so the viewport has to map it; the widget itself would be off by the
        // header's height.
        menu.exec(list_->viewport()->mapToGlobal(at));
    });
    // Both answers that start an alignment have the accept role, so the box's result can't tell
    // them apart and the clicked button is compared instead. Whatever is neither of the two, such
    // as closing the box, counts as Cancel.
    askOverwrite_ = [](QWidget* parent, int marked) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("自动对齐"), kAlignAsk.arg(marked), QMessageBox::NoButton,
                        parent);
        QPushButton* all = box.addButton(QStringLiteral("全部重新对齐"), QMessageBox::AcceptRole);
        QPushButton* untimed = box.addButton(QStringLiteral("只对齐未标记的"), QMessageBox::AcceptRole);
        box.addButton(QMessageBox::Cancel);
        box.exec();
        return box.clickedButton() == all ? OverwriteAnswer::All
             : box.clickedButton() == untimed ? OverwriteAnswer::OnlyUntimed : OverwriteAnswer::Cancel;
    };
    // Both callbacks hold a pointer to this window, so the editor must not report changes after
    // the window is gone.
    editor_.setChanged([this] { showScript(); });
    editor_.setClockChanged([this] { showClock(); });
    chooseFile_ = [](QWidget* owner, const QString& folder) {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("打开媒体文件"), folder, QStringLiteral("*.*"));
    };
    resize(1100, 600);
}

QPushButton* CCreateScriptDlg::button(int id) const
{
    for (const auto& [buttonId, b] : buttons_)
        if (buttonId == id)
            return b;
    return nullptr;
}

void CCreateScriptDlg::openFile()
{
    // An empty path means the dialog was cancelled; the medium already open then stays.
    const QString path = chooseFile_(this, startFolder_);
    if (!path.isEmpty())
        editor_.openMedium(path);
}

void CCreateScriptDlg::showScript()
{
    const EditorScript& script = editor_.script();
    // Items are made anew only when the number of sentences changes; otherwise just their texts
    // are replaced. This fills every cell, so the item() calls below never return null.
    if (list_->rowCount() != script.size()) {
        list_->setRowCount(script.size());
        for (int i = 0; i < script.size(); ++i)
            for (int column = 0; column < kColumns; ++column)
                list_->setItem(i, column, new QTableWidgetItem);
    }
    for (int i = 0; i < script.size(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        list_->item(i, kNumber)->setText(QString::number(i + 1));
        list_->item(i, kStart)->setText(EditorTimeText(script.starts[at]));
        list_->item(i, kEnd)->setText(EditorTimeText(script.ends[at]));
        list_->item(i, kText)->setText(script.english[i]);
    }
    showClock();
    // The current line may lie outside the list, for instance when the script is empty. The
    // selection is then left alone, as there is no item to scroll to.
    if (editor_.currentLine() < script.size()) {
        list_->selectRow(editor_.currentLine());
        list_->scrollToItem(list_->item(editor_.currentLine(), 0));
    }
}

void CCreateScriptDlg::showClock()
{
    clock_->setText(editor_.clockText());
    files_->setText(editor_.filesText());
}

// Qt also sends this when a parent is hidden, so the editor is told to leave then too, not only
// when this window itself is closed.
void CCreateScriptDlg::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    editor_.leave();
}

void CCreateScriptDlg::alignAutomatically()
{
    if (!alignment_)
        return;
    bool keepMarked = false;
    // The question comes only before a new run. While one is running, start(false) is called at
    // once. With 3 marked sentences, "only the unmarked" leads to start(true), "all" to
    // start(false), and Cancel to no call.
    if (alignment_->needsAsking() && !alignment_->running()) {
        const OverwriteAnswer answer = askOverwrite_(this, editor_.markedCount());
        if (answer == OverwriteAnswer::Cancel)
            return;
        keepMarked = answer == OverwriteAnswer::OnlyUntimed;
    }
    alignment_->start(keepMarked);
}

void CCreateScriptDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    // The lower 120 pixels belong to the labels and buttons. At 1100 by 600 the list is 480 high,
    // the labels stand at 488, the buttons at 530, and the text column gets 820 beside the 260 of
    // the other three. The lower bound of 0 keeps sizes from going negative in a small window.
    list_->setGeometry(0, 0, w, std::max(0, h - 120));
    list_->setColumnWidth(kNumber, 60);
    list_->setColumnWidth(kStart, 100);
    list_->setColumnWidth(kEnd, 100);
    list_->setColumnWidth(kText, std::max(0, w - 280));
    clock_->setGeometry(50, h - 112, 300, 32);
    files_->setGeometry(360, h - 112, std::max(0, w - 380), 32);
    for (const ButtonPlace& place : kButtons)
        button(place.id)->setGeometry(place.x, h - 70, place.width, 40);
}

} // namespace lumo
