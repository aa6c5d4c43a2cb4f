/*
 * Builds the ribbon's widgets once from a definition and then works in three flows. Clicks, menu
 * picks and finished edits go out as commandTriggered() with the element's id. updateStates()
 * brings enabled and checked states back from the router, through the id maps controls_ and
 * actions_ that the build steps fill. Width changes and tab switches lead to fitLabels(), which
 * wraps or unwraps the long labels of the page in sight and gives all pages one height. Tabs and
 * pages are matched by index alone, so both must be added in the same order.
 */
#include "ribbon_bar.h"

#include <QActionGroup>
#include <algorithm>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace lumo {

namespace {
constexpr int kIconSize = 28;
constexpr int kSmallIconSize = 18;
// Labels of this many characters or more may go on two lines.
constexpr int kWrappedLabelLength = 4;

// The split goes by character count, not by words. An odd length leaves the extra character on the
// first line: 5 characters give half = 3 and split 3 + 2, while 4 split 2 + 2.
QString twoLines(const QString& label)
{
    const qsizetype half = (label.size() + 1) / 2;
    return label.left(half) + QLatin1Char('\n') + label.mid(half);
}

// The width a large button's label takes (at least its icon's).
int labelWidth(const QToolButton* b, const QString& text)
{
    // A text with a line break measures as wide as its longest line, so fitPage() can use this for
    // both forms of a label.
    return std::max(b->iconSize().width(), b->fontMetrics().size(Qt::TextShowMnemonic, text).width());
}

// An empty letter leaves a plain disc. The disc is 24 pixels wide inside the 28 pixel square, and
// the letter is 14 pixels high.
QIcon roundIcon(const QColor& colour, const QString& letter)
{
    QPixmap pm(kIconSize, kIconSize);
    // A new pixmap has undefined content, so the corners around the disc must be cleared first.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawEllipse(2, 2, kIconSize - 4, kIconSize - 4);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(kIconSize / 2);
    p.setFont(f);
    p.drawText(pm.rect(), Qt::AlignCenter, letter);
    return QIcon(pm);
}
} // namespace

// The definition is read only during construction. Ids are copied into the handlers and labels
// into the widgets, so it need not outlive the ribbon.
RibbonBar::RibbonBar(const RibbonDefinition& definition, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), pages_(new QStackedWidget(this)), appButton_(new QToolButton(this))
{
    setObjectName(QStringLiteral("RibbonBar"));
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    appButton_->setText(QStringLiteral("菜单"));
    appButton_->setObjectName(QStringLiteral("ApplicationButton"));
    appButton_->setPopupMode(QToolButton::InstantPopup);
    auto* appMenu = new QMenu(appButton_);
    // Grouped items become checkable and share an exclusive group, so one of them at most is
    // checked. Ungrouped items stay plain commands, which updateStates() only enables or disables.
    auto addItem = [this](QMenu* menu, const RibbonItem& item, QActionGroup* group) {
        QAction* a = menu->addAction(item.label);
        a->setData(item.id);
        if (group) {
            a->setCheckable(true);
            group->addAction(a);
        }
        // Being in this map is what lets updateStates() reach the item later.
        actions_.insert(item.id, a);
        connect(a, &QAction::triggered, this, [this, id = item.id] { emit commandTriggered(id); });
    };
    // Sub-menus sit after the first plain item, as on the application menu.
    std::size_t plain = 0;
    // With plain items A, B, C and one sub-menu M the menu reads A, M, B, C: this takes A, and the
    // loop after the sub-menus goes on from plain = 1.
    if (!definition.applicationItems.empty())
        addItem(appMenu, definition.applicationItems[plain++], nullptr);
    for (const RibbonMenu& m : definition.applicationMenus) {
        QMenu* sub = appMenu->addMenu(m.label);
        // The groups are looked up by name within one sub-menu only, so the same group name in two
        // sub-menus makes two independent groups.
        QHash<QString, QActionGroup*> groups;
        for (const RibbonItem& item : m.items) {
            QActionGroup* group = nullptr;
            if (!item.group.isEmpty()) {
                group = groups.value(item.group);
                if (!group)
                    group = groups[item.group] = new QActionGroup(sub);
            }
            addItem(sub, item, group);
        }
    }
    for (; plain < definition.applicationItems.size(); ++plain)
        addItem(appMenu, definition.applicationItems[plain], nullptr);
    appButton_->setMenu(appMenu);

    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    top->addWidget(appButton_);
    top->addWidget(tabs_, 1);

    for (const RibbonCategory& c : definition.categories) {
        tabs_->addTab(c.name);
        // A category wider than the window scrolls sideways rather than
        // cut its labels short.
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        // The page then fills the viewport and is scrolled only when the viewport is narrower than
        // the page's minimum size hint, which is the measure fitPage() tests as well.
        scroll->setWidgetResizable(true);
        // No vertical bar is needed, as fitLabels() fixes the height to that of the tallest page.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(buildCategory(c));
        pages_->addWidget(scroll);
    }
    // Connected after the tabs are added, because adding the first tab already makes it current
    // and would announce a category in the middle of the build. The page is switched before
    // fitLabels(), which measures the current page.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        fitLabels();
        emit categoryChanged(tabs_->tabText(index));
    });
    // The index is -1 when the click hits no tab. A click on another tab while the panels are
    // shown does nothing here, since currentChanged reports it; a second report would announce the
    // category twice.
    connect(tabs_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0 && !panelsVisible())
            emit panelsRequested();
        // The tab already chosen brings its pane back over the text view
        // or the subtitle editor.
        else if (index >= 0 && index == tabs_->currentIndex())
            emit categoryChanged(tabs_->tabText(index));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(pages_);
}

QWidget* RibbonBar::buildCategory(const RibbonCategory& category)
{
    auto* page = new QWidget;
    page->setObjectName(category.name);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    for (const RibbonPanel& p : category.panels)
        row->addWidget(buildPanel(p));
    // Takes up the spare width, so the panels keep to the left instead of being spread out.
    row->addStretch(1);
    return page;
}

QWidget* RibbonBar::buildPanel(const RibbonPanel& panel)
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setObjectName(panel.name);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    // This layout and the columns put into it have no widget yet. Adding it to the frame's column
    // further down gives their controls the frame as parent.
    auto* elements = new QHBoxLayout;
    // Combo and edit boxes stack in a column, as ribbon panels do; small
    // buttons three to a column.
    QVBoxLayout* stack = nullptr;
    // A null stack or buttons means that no such column is open. An element of another sort closes
    // the open column, so controls keep the order of the definition and never join a column
    // further left.
    QVBoxLayout* buttons = nullptr;
    int stacked = 0;
    for (const RibbonElement& e : panel.elements) {
        QWidget* w = buildElement(e);
        const bool box = e.kind == RibbonElement::Kind::Combo || e.kind == RibbonElement::Kind::Edit;
        if (box) {
            buttons = nullptr;
            if (!stack) {
                stack = new QVBoxLayout;
                elements->addLayout(stack);
            }
            stack->addWidget(w);
        } else if (e.small) {
            stack = nullptr;
            // Seven small buttons in a row make columns of 3, 3 and 1: the fourth and the seventh
            // find stacked == 3 and open a new column.
            if (!buttons || stacked == 3) {
                buttons = new QVBoxLayout;
                buttons->setSpacing(0);
                elements->addLayout(buttons);
                stacked = 0;
            }
            buttons->addWidget(w);
            ++stacked;
        } else {
            stack = nullptr;
            buttons = nullptr;
            elements->addWidget(w);
        }
    }
    // Still set only if the panel ends with a small button. A last column with one button gets two
    // stretches, which keep the button at the top rather than in the middle.
    if (buttons)
        for (; stacked < 3; ++stacked)
            buttons->addStretch(1);
    column->addLayout(elements, 1);
    auto* title = new QLabel(panel.name);
    title->setAlignment(Qt::AlignCenter);
    // Disabled only for the greyed look of a caption; it takes no input anyway.
    title->setEnabled(false);
    column->addWidget(title);
    return frame;
}

QWidget* RibbonBar::buildElement(const RibbonElement& e)
{
    // Only the first line of the tooltip is shown; a text without a line break is taken whole.
    const QString tip = e.tooltip.section(QLatin1Char('\n'), 0, 0);
    switch (e.kind) {
    case RibbonElement::Kind::Combo:
    case RibbonElement::Kind::Edit: {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(e.label));
        QWidget* input = nullptr;
        if (e.kind == RibbonElement::Kind::Combo) {
            auto* combo = new QComboBox;
            combo->setEditable(e.editable);
            combo->addItems(e.options);
            // Together with the size policy below, this makes the width follow six characters and
            // not the longest option, so items added later through RibbonBarCombos do not widen
            // the panel.
            combo->setMinimumContentsLength(6);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            if (!e.current.isEmpty())
                combo->setCurrentText(e.current);
            // The activated signal comes from the user's choice only. Filling or selecting from
            // code therefore issues no command.
            connect(combo, &QComboBox::activated, this, [this, id = e.id] { emit commandTriggered(id); });
            input = combo;
        } else {
            auto* edit = new QLineEdit;
            edit->setMinimumWidth(90);
            // Sent on Enter and also when the box loses the focus, so the command can arrive
            // without a key press in the box. Setting the text from code does not send it.
            connect(edit, &QLineEdit::editingFinished, this, [this, id = e.id] { emit commandTriggered(id); });
            input = edit;
        }
        input->setObjectName(QString::number(e.id));
        input->setToolTip(tip);
        row->addWidget(input, 1);
        controls_.insert(e.id, input);
        return box;
    }
    case RibbonElement::Kind::Button:
    case RibbonElement::Kind::MenuButton:
    case RibbonElement::Kind::Colour: {
        auto* b = new QToolButton;
        b->setObjectName(QString::number(e.id));
        b->setText(e.label);
        b->setToolTip(tip);
        b->setIconSize(e.small ? QSize(kSmallIconSize, kSmallIconSize) : QSize(kIconSize, kIconSize));
        // A small button without an icon of its own is its label only.
        const bool textOnly = e.small && e.icon.isEmpty() && e.kind == RibbonElement::Kind::Button;
        b->setToolButtonStyle(textOnly  ? Qt::ToolButtonTextOnly
                              : e.small ? Qt::ToolButtonTextBesideIcon
                                        : Qt::ToolButtonTextUnderIcon);
        // The one-line label is kept here because fitPage() overwrites the button's text. A label
        // that brings its own line break is left as it is.
        if (!e.small && e.label.size() >= kWrappedLabelLength && !e.label.contains(QLatin1Char('\n')))
            longLabels_.insert(b, e.label);
        // Small buttons in one column all stretch to the column's width, so their edges line up.
        if (e.small)
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        b->setAutoRaise(true);
        // A menu button shows a check too (the desktop subtitles are on).
        b->setCheckable(e.kind == RibbonElement::Kind::Button || e.kind == RibbonElement::Kind::MenuButton);
        // A small menu button without an icon name is not text only, so it still gets the grey
        // disc that iconFor() falls back to.
        if (!textOnly)
            b->setIcon(e.kind == RibbonElement::Kind::Colour ? roundIcon(QColor(0xFF, 0x99, 0x12), QString())
                                                              : iconFor(e.icon));
        if (e.kind == RibbonElement::Kind::MenuButton) {
            b->setPopupMode(QToolButton::MenuButtonPopup);
            // setMenu() does not take ownership; the button passed as parent is what deletes the
            // menu.
            b->setMenu(buildItemMenu(e.items, b));
        }
        // The update pass decides the check mark, not the click.
        connect(b, &QToolButton::clicked, this, [this, b, id = e.id] {
            // Qt has already toggled the button when clicked arrives, so this puts the old state
            // back until updateStates() sets the router's answer. setChecked() does not emit
            // clicked, so the handler is not entered again.
            if (b->isCheckable())
                b->setChecked(!b->isChecked());
            emit commandTriggered(id);
        });
        controls_.insert(e.id, b);
        return b;
    }
    }
    // A kind the switch does not handle yields an empty widget, so buildPanel() always has
    // something to add. It is not entered in controls_ and gets no state.
    return new QWidget;
}

// All items are checkable here, unlike those of the application menu, and their ids go into the
// same actions_ map.
QMenu* RibbonBar::buildItemMenu(const std::vector<RibbonItem>& items, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    for (const RibbonItem& item : items) {
        QAction* a = menu->addAction(item.label);
        a->setCheckable(true);
        actions_.insert(item.id, a);
        connect(a, &QAction::triggered, this, [this, a, id = item.id] {
            // Undoes Qt's own toggle, as for the buttons, so the mark changes only through
            // updateStates().
            a->setChecked(!a->isChecked());
            emit commandTriggered(id);
        });
    }
    return menu;
}

// The style's icons are tried first, then the drawn discs. An unknown name gives a grey disc with
// its first letter in upper case, "zoom" for instance a "Z", and an empty name a grey disc without
// a letter.
QIcon RibbonBar::iconFor(const QString& name) const
{
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("import"), QStyle::SP_ArrowDown},
        {QStringLiteral("export"), QStyle::SP_ArrowUp},
        {QStringLiteral("play"), QStyle::SP_MediaPlay},
        {QStringLiteral("stop"), QStyle::SP_MediaStop},
        {QStringLiteral("save"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("file"), QStyle::SP_FileIcon},
        {QStringLiteral("clipboard"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("help"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("update"), QStyle::SP_BrowserReload},
        {QStringLiteral("toolbar"), QStyle::SP_TitleBarShadeButton},
        {QStringLiteral("dictionary"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("listen"), QStyle::SP_MediaVolume},
        {QStringLiteral("skip"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("auto"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("reset"), QStyle::SP_DialogResetButton},
        {QStringLiteral("subtitle"), QStyle::SP_DesktopIcon},
    };
    static const QHash<QString, std::pair<QColor, QString>> drawn = {
        {QStringLiteral("record"), {QColor(0xD0, 0x20, 0x20), QStringLiteral("●")}},
        {QStringLiteral("chinese"), {QColor(0xC0, 0x30, 0x30), QStringLiteral("中")}},
        {QStringLiteral("append"), {QColor(0x30, 0x80, 0x30), QStringLiteral("+")}},
        {QStringLiteral("roleA"), {QColor(0x20, 0x60, 0xC0), QStringLiteral("A")}},
        {QStringLiteral("roleB"), {QColor(0x80, 0x40, 0xB0), QStringLiteral("B")}},
        {QStringLiteral("dialogue"), {QColor(0x20, 0x90, 0x90), QStringLiteral("对")}},
        {QStringLiteral("conversation"), {QColor(0x20, 0x90, 0x50), QStringLiteral("会")}},
        {QStringLiteral("demo"), {QColor(0xC0, 0x80, 0x20), QStringLiteral("示")}},
        {QStringLiteral("read"), {QColor(0x30, 0x70, 0xB0), QStringLiteral("读")}},
    };
    if (auto it = standard.find(name); it != standard.end())
        return style()->standardIcon(*it);
    if (auto it = drawn.find(name); it != drawn.end())
        return roundIcon(it->first, it->second);
    return roundIcon(Qt::gray, name.left(1).toUpper());
}

QStringList RibbonBar::categoryNames() const
{
    QStringList names;
    for (int i = 0; i < tabs_->count(); ++i)
        names << tabs_->tabText(i);
    return names;
}

QString RibbonBar::activeCategory() const
{
    return tabs_->tabText(tabs_->currentIndex());
}

void RibbonBar::setPanelsVisible(bool visible)
{
    pages_->setVisible(visible);
}

bool RibbonBar::panelsVisible() const
{
    // isHidden() tells only whether the pages themselves were hidden. isVisible() would also be
    // false while the window around them is not shown yet.
    return !pages_->isHidden();
}

// An unknown name changes nothing. A real change of tab runs the currentChanged handler and so
// emits categoryChanged(), just as a click does; naming the active category emits nothing.
void RibbonBar::setActiveCategory(const QString& name)
{
    for (int i = 0; i < tabs_->count(); ++i)
        if (tabs_->tabText(i) == name)
            tabs_->setCurrentIndex(i);
}

// An id can stand for several controls, also of different types, hence the cast as a filter.
// values() lists the latest insertion first, so of several combo boxes with one id the one built
// last is returned.
QComboBox* RibbonBar::comboBox(int id) const
{
    for (QWidget* w : controls_.values(id))
        if (auto* c = qobject_cast<QComboBox*>(w))
            return c;
    return nullptr;
}

void RibbonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitLabels();
}

void RibbonBar::fitLabels()
{
    // The pages are not laid out for the new width yet.
    const QMargins margins = layout()->contentsMargins();
    // With the side margins of 2 set in the constructor, a ribbon 1004 wide leaves room = 1000.
    const int room = width() - margins.left() - margins.right();
    // Only the page in sight measures true; the others are fitted when shown.
    if (auto* scroll = static_cast<QScrollArea*>(pages_->currentWidget()))
        fitPage(scroll->widget(), room);
    int height = 0;
    for (int i = 0; i < pages_->count(); ++i) {
        // The cast relies on the constructor putting nothing but scroll areas into pages_.
        auto* scroll = static_cast<QScrollArea*>(pages_->widget(i));
        // A page 110 high whose scroll bar needs 15 asks for 125; without the bar's share the bar
        // would cover the foot of the panels.
        height = std::max(height, scroll->widget()->sizeHint().height()
                                      + (scrolling_.contains(scroll->widget())
                                             ? scroll->horizontalScrollBar()->sizeHint().height()
                                             : 0));
    }
    // The categories share one height, that of the tallest, with room below
    // the panels for the scroll bar of one wider still than the window.
    pages_->setFixedHeight(height);
}

void RibbonBar::fitPage(QWidget* page, int room)
{
    QList<QToolButton*> buttons;
    int saved = 0; // by the labels now on two lines
    for (auto it = longLabels_.cbegin(); it != longLabels_.cend(); ++it) {
        // longLabels_ holds the buttons of all categories, and only those of this page count for
        // its width.
        if (!page->isAncestorOf(it.key()))
            continue;
        buttons << it.key();
        if (it.key()->text() != it.value())
            saved += labelWidth(it.key(), it.value()) - labelWidth(it.key(), twoLines(it.value()));
    }
    // The test uses the width with all labels on one line, whatever they show now. A wrapped page
    // 900 wide with saved = 120 counts as 1020 and stays wrapped in a room of 1000. Testing the
    // 900 would unwrap it, and the next pass would wrap it again, without end.
    const bool wrap = page->sizeHint().width() + saved > room;
    bool changed = false;
    for (QToolButton* b : buttons) {
        const QString label = wrap ? twoLines(longLabels_.value(b)) : longLabels_.value(b);
        // Setting only labels that differ is also what ends the queued passes: a pass that changes
        // nothing posts no further one.
        if (b->text() != label) {
            b->setText(label);
            changed = true;
        }
    }
    // The page's sizes follow its new labels once the layouts have had
    // the requests already posted: whether it scrolls is looked at again then.
    if (changed)
        QMetaObject::invokeMethod(this, &RibbonBar::fitLabels, Qt::QueuedConnection);
    // After a label change this may still rest on the old sizes; the queued pass then corrects the
    // entry.
    if (page->minimumSizeHint().width() > room)
        scrolling_.insert(page);
    else
        scrolling_.remove(page);
}

QLineEdit* RibbonBar::editBox(int id) const
{
    for (QWidget* w : controls_.values(id))
        if (auto* e = qobject_cast<QLineEdit*>(w))
            return e;
    return nullptr;
}

QToolButton* RibbonBar::button(int id) const
{
    for (QWidget* w : controls_.values(id))
        if (auto* b = qobject_cast<QToolButton*>(w))
            return b;
    return nullptr;
}

QString RibbonBar::comboText(int id) const
{
    QComboBox* c = comboBox(id);
    return c ? c->currentText().trimmed() : QString();
}

// Goes over every control and action, so all elements that share an id get the same state. Setting
// states emits neither clicked nor triggered, so the pass issues no commands.
void RibbonBar::updateStates(const CommandRouter& router)
{
    for (auto it = controls_.cbegin(); it != controls_.cend(); ++it) {
        const CommandState s = router.state(it.key());
        it.value()->setEnabled(s.enabled);
        if (auto* b = qobject_cast<QToolButton*>(it.value()); b && b->isCheckable())
            b->setChecked(s.checked);
    }
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const CommandState s = router.state(it.key());
        it.value()->setEnabled(s.enabled);
        if (it.value()->isCheckable())
            it.value()->setChecked(s.checked);
    }
}

} // namespace lumo
