/*
 * Puts the card pane's boxes in place and turns calls and clicks into changes on screen and
 * handler calls. Texts come in through the CardView methods and go to two read-only text boxes and
 * the web view; clicks, choices and Escape go out through handlers_. Both text boxes are addressed
 * by line number, so entry n of a list is line n of its box. listMark_ and phraseMark_ remember
 * the highlighted range as document positions, which hold only for the text now in the box, so
 * whatever replaces or lengthens that text must reset or shift them.
 */
#include "features/characters/ui/card_pane.h"

#include "uikit/rich_text_box.h"
#include "uikit/web_pane_view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QUrl>
#include <QWebEngineView>

namespace lumo {

namespace {

const QColor kMarkBackground(82, 139, 139);
// A phrase the pupil said back.
const QColor kHeardColour(0, 150, 60);

// Lies over the animation page: the page itself takes the mouse in a window
// of its own, so a click on the animation is caught here.
class ClickCatcher final : public QWidget {
public:
    // The handler is kept by reference, not copied, so it must outlast the clicks; CardPane passes
    // a member of its own handlers_.
    ClickCatcher(QWidget* parent, std::function<void()>& clicked) : QWidget(parent), clicked_(clicked)
    {
        setAttribute(Qt::WA_NoSystemBackground);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("点击观看笔顺"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && clicked_)
            clicked_();
    }

private:
    std::function<void()>& clicked_;
};

// A text that is not among the items changes nothing, and the first item stays chosen.
QComboBox* makeBox(QWidget* parent, const QStringList& items, const QString& current)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentText(current);
    return box;
}

} // namespace

CardPane::CardPane(double scaleY, Handlers handlers, QWidget* parent)
    : QWidget(parent), scaleY_(scaleY), handlers_(std::move(handlers)), list_(new RichTextBox(this)),
      web_(new WebPaneView(this, {}, [](QWebEngineView* view) { view->setContextMenuPolicy(Qt::NoContextMenu); })),
      phrases_(new RichTextBox(this)),
      order_(makeBox(this, kCardOrderTexts, kCardOrderTexts[0])),
      interval_(makeBox(this, kCardIntervalTexts, QStringLiteral("3秒"))),
      count_(makeBox(this, kCardCountTexts, QStringLiteral("1次")))
{
    setObjectName(QStringLiteral("CHanZiCardDlg"));
    list_->setObjectName(QStringLiteral("cardCharacters"));
    phrases_->setObjectName(QStringLiteral("cardPhrases"));
    web_->setObjectName(QStringLiteral("cardAnimation"));
    for (RichTextBox* box : {list_, phrases_}) {
        box->setReadOnly(true);
        box->applyPaneFormat(30.0 * scaleY_, QColor(Qt::black), QColor(Qt::white));
    }
    // The count box starts at the phrase limit the session starts with (2):
    // the nearest listed text is shown until the pupil chooses one.
    count_->setCurrentIndex(-1);
    // A placeholder shows only while no item is current, hence the index of -1 set just before.
    count_->setPlaceholderText(QStringLiteral("2次"));
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    // Mouse events of a scrolling text box arrive at its viewport, so the filter sits there and
    // not on list_ itself.
    list_->viewport()->installEventFilter(this);
    catcher_ = new ClickCatcher(this, handlers_.animationClicked);
    // The handler is captured by reference, so it has to be a member of handlers_; the
    // constructor's parameter of nearly the same name has been moved from by now.
    const auto chosen = [](QComboBox* box, std::function<void(const QString&)>& handler) {
        // activated comes only from the pupil's own choice. Texts set by setIntervalText and
        // setCountText do not emit it, so they never come back as a choice.
        connect(box, &QComboBox::activated, box, [box, &handler](int) {
            if (handler)
                handler(box->currentText());
        });
    };
    chosen(order_, handlers_.orderChosen);
    chosen(interval_, handlers_.intervalChosen);
    chosen(count_, handlers_.countChosen);
    // Without keyboard focus the pane would get no Escape key in keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void CardPane::showPane()
{
    if (show_)
        show_();
}

void CardPane::setCharacterList(const QStringList& entries)
{
    QString text;
    // Each entry ends in a line feed, the last one too, so three entries are followed by a fourth,
    // empty line.
    for (const QString& e : entries)
        text += e + QLatin1Char('\n');
    list_->setText(text);
    // The old positions belong to the replaced text; kept, they would make the next markLine reset
    // the format of unrelated characters.
    listMark_ = {};
}

// Moves the highlight of one box: the range in `mark` goes back to the default format, then the
// new line is formatted and its range stored for the next call. It works on a cursor of its own,
// so the box's cursor and scroll position stay as they are.
void CardPane::markLine(RichTextBox* box, LineMark& mark, int line)
{
    QTextCursor cursor(box->document());
    if (mark.start >= 0) {
        cursor.setPosition(mark.start);
        // The last position a cursor can take is characterCount() - 1, as the count includes the
        // final paragraph separator.
        cursor.setPosition(std::min(mark.end, box->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        cursor.setCharFormat(box->defaultFormat());
    }
    const QTextBlock block = box->document()->findBlockByNumber(line);
    // With a number beyond the last line the old highlight is gone and no new one is made.
    if (!block.isValid()) {
        mark = {};
        return;
    }
    mark = {block.position(), block.position() + block.length() - 1};
    cursor.setPosition(mark.start);
    cursor.setPosition(mark.end, QTextCursor::KeepAnchor);
    QTextCharFormat format = box->defaultFormat();
    format.setFontWeight(QFont::Bold);
    format.setForeground(Qt::white);
    format.setBackground(kMarkBackground);
    cursor.setCharFormat(format);
}

void CardPane::keepLineInSight(RichTextBox* box, int line)
{
    const QTextBlock block = box->document()->findBlockByNumber(line);
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    // ensureCursorVisible follows the box's own cursor, so that is moved to the start of the line
    // first; this also drops a selection.
    box->setTextCursor(cursor);
    box->ensureCursorVisible();
}

void CardPane::highlightCharacter(int line)
{
    markLine(list_, listMark_, line);
    keepLineInSight(list_, line);
}

void CardPane::setPhrases(const QStringList& phrases)
{
    QStringList lines;
    for (const QString& key : phrases)
        lines.append(CardPhraseLine(key));
    // Joined without a line feed at the end, unlike the character list, so that phraseLineCount
    // gets no extra empty line.
    phrases_->setText(lines.join(QLatin1Char('\n')));
    phraseMark_ = {};
    phrases_->scrollToTop();
}

int CardPane::phraseLineCount() const
{
    // An empty document still has one block, so emptiness is tested apart to give 0.
    return phrases_->toPlainText().isEmpty() ? 0 : phrases_->document()->blockCount();
}

void CardPane::highlightPhrase(int line)
{
    markLine(phrases_, phraseMark_, line);
    keepLineInSight(phrases_, line);
}

// Adds the tick at the end of a line, once: a line that already ends with it is left alone. If the
// line is highlighted, its stored range still ends before the tick, so the tick keeps its green
// when the highlight moves on.
void CardPane::markPhraseHeard(int line)
{
    static const QString mark = QStringLiteral(" ✓");
    const QTextBlock block = phrases_->document()->findBlockByNumber(line);
    if (!block.isValid() || block.text().endsWith(mark))
        return;
    const int at = block.position() + block.length() - 1;
    QTextCursor cursor(phrases_->document());
    cursor.setPosition(at);
    QTextCharFormat format = phrases_->defaultFormat();
    format.setForeground(kHeardColour);
    format.setFontWeight(QFont::Bold);
    cursor.insertText(mark, format);
    // A highlight on a later line moves with its text.
    if (phraseMark_.start > at) {
        phraseMark_.start += int(mark.size());
        phraseMark_.end += int(mark.size());
    }
}

QWebEngineView* CardPane::browser() const
{
    return web_->view();
}

void CardPane::showAnimation(const QString& pagePath)
{
    web_->load(QUrl::fromLocalFile(pagePath));
}

void CardPane::setIntervalText(const QString& text)
{
    interval_->setCurrentText(text);
}

void CardPane::setCountText(const QString& text)
{
    // Choosing an item replaces the placeholder; a text that is not listed leaves the box as it
    // was.
    count_->setCurrentText(text);
}

void CardPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const double s = scaleY_;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Widths follow the screen against 1920 pixels, while heights follow scaleY_.
    const double sx = screen ? screen->size().width() / 1920.0 : 1.0;
    const int bottom = height() - int(40 * s);
    list_->setGeometry(10, 0, 250, std::max(0, bottom));
    web_->setGeometry(270, 0, 330, 330);
    catcher_->setGeometry(web_->geometry());
    // The catcher has to cover the animation exactly and lie above it, or clicks would reach the
    // page instead.
    catcher_->raise();
    phrases_->setGeometry(610, 0, std::max(100, width() - int(620 * sx)), std::max(0, bottom));
    int x = 10;
    for (QComboBox* box : {order_, interval_, count_}) {
        box->setGeometry(x, bottom, 120, box->sizeHint().height());
        x += 130;
    }
}

void CardPane::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && handlers_.escape) {
        handlers_.escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Only watches the list: the release is passed on afterwards, so the text box still handles it.
bool CardPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A release goes to the widget that was pressed even when the pointer has left it, so
        // dragging out of the list does not count as a click.
        if (mouse->button() == Qt::LeftButton && list_->viewport()->rect().contains(mouse->position().toPoint())) {
            // The nearest text position is taken, so a click below the entries gives the empty
            // last line, whose number equals the count of entries.
            const int line = list_->cursorForPosition(mouse->position().toPoint()).blockNumber();
            if (handlers_.characterClicked)
                handlers_.characterClicked(line);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumo
