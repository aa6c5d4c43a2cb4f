/*
 * Lays out three text boxes and carries out the panel calls that the dialogue modes make on them.
 * Most calls pick a box by its Box value and forward to it. Highlighting differs by box: the
 * script keeps a range that moves forward from hit to hit, while the two logs colour every
 * occurrence. The scoring writes to the score box through a separate sink object.
 */
#include "han_zi_tie_dlg.h"

#include <QMenu>
#include <QPainter>

namespace lumo {

// The sink is bound to the score box by reference, so score_ must stay declared before scoreSink_:
// members are initialised in declaration order. The boxes are children of this widget, and Qt
// deletes them with it.
CHanZiTieDlg::CHanZiTieDlg(QWidget* parent)
    : QWidget(parent), script_(new RichTextBox(this)), dialogue_(new RichTextBox(this)), score_(new RichTextBox(this)),
      scoreSink_(*score_)
{
    setObjectName(QStringLiteral("CHanZiTieDlg"));
    script_->setObjectName(QStringLiteral("1001"));
    dialogue_->setObjectName(QStringLiteral("1002"));
    score_->setObjectName(QStringLiteral("1003"));
    for (RichTextBox* box : {script_, dialogue_, score_}) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // A null menu means nothing is selected, and the click has no effect. A new menu is built
        // on each request, so it is deleted after exec returns; otherwise menus would pile up as
        // children of the panel.
        connect(box, &QWidget::customContextMenuRequested, this, [this, box](const QPoint& pos) {
            if (QMenu* menu = contextMenuFor(box)) {
                menu->exec(box->viewport()->mapToGlobal(pos));
                menu->deleteLater();
            }
        });
    }
    resize(500, 500);
}

void CHanZiTieDlg::InitReadingPanel(const PaneStyle& style)
{
    // Kept because paintEvent needs the background colour long after this call.
    style_ = style;
    script_->applyPaneFormat(style.points(400), style.text, style.background);
    dialogue_->applyPaneFormat(style.points(320), style.text, style.background);
    score_->applyPaneFormat(style.points(320), style.text, style.background);
    for (QWidget* w : {static_cast<QWidget*>(script_), static_cast<QWidget*>(dialogue_), static_cast<QWidget*>(score_)})
        w->show();
    update();
}

void CHanZiTieDlg::HighlightText(int kind, const QString& text, const QColor& colour)
{
    // The kind is a plain integer holding a Box value. Only the two log values reach the cast, and
    // unknown kinds are ignored.
    switch (kind) {
    case Script:
        // The range is updated by the search, so a repeated text is found at its next occurrence
        // until resetScriptRange is called.
        script_->highlightForward(scriptRange_, text, colour);
        break;
    case Dialogue:
    case Score:
        box(static_cast<Box>(kind))->highlightAll(text, colour);
        break;
    default:
        break;
    }
}

void CHanZiTieDlg::ClearScriptHighlight()
{
    script_->clearHighlight(script_->textCursor().selectionStart());
}

RichTextBox* CHanZiTieDlg::box(Box which) const
{
    switch (which) {
    case Dialogue:
        return dialogue_;
    case Score:
        return score_;
    case Script:
        break;
    }
    // Script leaves the switch and lands here, so this function never returns null.
    return script_;
}

QString CHanZiTieDlg::text(Box which) const
{
    return box(which)->text();
}

void CHanZiTieDlg::setText(Box which, const QString& text)
{
    box(which)->setText(text);
}

void CHanZiTieDlg::append(Box which, const QString& text)
{
    box(which)->insertAtEnd(text);
}

void CHanZiTieDlg::scrollToTop(Box which)
{
    box(which)->scrollToTop();
}

void CHanZiTieDlg::scrollToEnd(Box which)
{
    box(which)->scrollToEnd();
}

void CHanZiTieDlg::scrollDownLines(Box which, int lines)
{
    box(which)->scrollDownLines(lines);
}

void CHanZiTieDlg::highlight(Box which, const QString& text)
{
    HighlightText(which, text, QColor(kResultHighlight.red, kResultHighlight.green, kResultHighlight.blue));
}

QMenu* CHanZiTieDlg::contextMenuFor(RichTextBox* box)
{
    QMenu* menu = createTextContextMenu(box->selectedText(), actions_, this);
    // The text is stored only when a menu was built, so a click without a selection keeps the
    // previous one.
    if (menu)
        contextText_ = box->selectedText().trimmed();
    return menu;
}

// At 900 by 600 the script gets x 5, width 595, height 480; the dialogue log sits below it with
// height 120; the score log takes x 600, width 300 and the full height. The left boxes end where
// the score log begins.
void CHanZiTieDlg::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int cx = width();
    const int cy = height();
    script_->setGeometry(5, 0, 2 * cx / 3 - 5, cy - 120);
    dialogue_->setGeometry(5, cy - 120, 2 * cx / 3 - 5, 120);
    score_->setGeometry(2 * cx / 3, 0, cx / 3, cy);
}

void CHanZiTieDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Shows in the 5-pixel left margin and in any column lost to integer division: at width 500
    // the boxes end at 333 + 166 = 499.
    p.fillRect(rect(), style_.background);
}

} // namespace lumo
