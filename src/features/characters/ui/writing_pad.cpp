/*
 * Shows the writing pad and carries each mouse stroke from the pointer to the practice and back to
 * the screen. The mouse handlers keep pointer_ up to date for the ink recorder, which hands a
 * track to strokeEnded; there practice_ judges it, and the outcome sets the message, the hint and
 * the dots for the next paint. Tracks and dots are in pad coordinates, while practice_ and the
 * stroke paths use the writing square, so both strokeEnded and paintEvent convert between the two.
 */
#include "features/characters/ui/writing_pad.h"

#include "features/characters/ui/stroke_paths.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace lumo {

namespace {
constexpr int kPadSide = 400;
constexpr int kMessageHeight = 40;
constexpr double kDotRadius = 8;
} // namespace

WritingPad::WritingPad(TimerClock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window), message_(new QLabel(this)), fromMemory_(new QCheckBox(QStringLiteral("默写"), this))
{
    setObjectName(QStringLiteral("CHandWritingInputDlg"));
    setWindowTitle(QStringLiteral("笔画手写板"));
    resize(kPadSide, kPadSide + kMessageHeight);
    message_->setAlignment(Qt::AlignCenter);
    // Dark words on the pad's white, whatever the window colours are.
    message_->setStyleSheet(QStringLiteral("color: #303030; background: white;"));
    QFont font = message_->font();
    font.setPointSize(14);
    message_->setFont(font);
    fromMemory_->setToolTip(QStringLiteral("不显示浅色的字，凭记忆写"));
    // The light look of a box on the pad's white, whatever the window colours are.
    fromMemory_->setPalette(fromMemory_->style()->standardPalette());
    fromMemory_->setFont(font);
    fromMemory_->adjustSize();
    fromMemory_->move(6, 4);
    connect(fromMemory_, &QCheckBox::toggled, this, [this](bool on) {
        practice_.setFromMemory(on);
        // Only before anything has been written or missed is the start text replaced by that of
        // the new mode; later the message about the last stroke stays.
        if (practice_.active() && practice_.nextStroke() == 0 && practice_.missesOfThisStroke() == 0)
            message_->setText(practice_.message(WritingPractice::Outcome::Ignored));
        update();
    });
    // The recorder asks for the position through the first callback, so the mouse handlers store
    // pointer_ before they call press() or release().
    ink_ = std::make_unique<InkRecorder>(
        clock, [this] { return pointer_; }, [this](const std::vector<QPointF>& track) { strokeEnded(track); });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

// The largest square above the message strip, centred across: a pad of 600 by 440 has a side of
// 400 starting at x = 100.
QRectF WritingPad::writingSquare() const
{
    const double side = std::min(width(), height() - kMessageHeight);
    return QRectF((width() - side) / 2, 0, side, side);
}

void WritingPad::startCharacter(const CharacterStrokes& strokes)
{
    practice_.start(strokes);
    dots_.clear();
    wrongTrack_.clear();
    showHint_ = false;
    // Ignored stands for no stroke judged yet and gives the start text. The from-memory choice
    // carries over from the character before.
    message_->setText(practice_.message(WritingPractice::Outcome::Ignored));
    show();
    raise();
    activateWindow();
    update();
}

void WritingPad::showWithoutCharacter()
{
    message_->setText(kPadNoCharacterText);
    show();
    raise();
    update();
}

void WritingPad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    message_->setGeometry(0, height() - kMessageHeight, width(), kMessageHeight);
}

void WritingPad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointer_ = event->position();
    dots_.clear();
    // The wrong stroke goes as soon as a new one begins, but showHint_ stays, so the orange stroke
    // can be followed while writing.
    wrongTrack_.clear();
    ink_->press();
    update();
}

void WritingPad::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position();
    if (ink_->drawing()) {
        // These dots are only for drawing; the stroke is judged by the recorder's track.
        dots_.push_back(pointer_);
        update();
    }
}

void WritingPad::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pointer_ = event->position();
    ink_->release();
}

void WritingPad::strokeEnded(const std::vector<QPointF>& padTrack)
{
    const QRectF square = writingSquare();
    std::vector<QPointF> track;
    for (const QPointF& p : padTrack)
        track.push_back(p - square.topLeft());
    const WritingPractice::Outcome outcome = practice_.addTrack(track, square.width());
    if (outcome == WritingPractice::Outcome::Wrong || outcome == WritingPractice::Outcome::Hint)
        wrongTrack_ = dots_;
    // Read after addTrack, which sets the misses back to 0 on a right stroke and so ends the hint.
    showHint_ = practice_.hintShown();
    dots_.clear();
    // A mere tap leaves the last message standing.
    if (outcome != WritingPractice::Outcome::Ignored)
        message_->setText(practice_.message(outcome));
    // Finished is returned once for each started character, since later tracks are Ignored, so the
    // result is reported once.
    if (outcome == WritingPractice::Outcome::Finished && onWritten_)
        if (const auto written = practice_.writtenResult())
            onWritten_(*written);
    update();
}

void WritingPad::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF square = writingSquare();
    p.translate(square.topLeft());
    const double size = square.width();
    DrawTianGrid(p, size);
    p.setPen(Qt::NoPen);
    if (const CharacterStrokes* strokes = practice_.strokes()) {
        const std::vector<QPainterPath> paths = StrokePaths(*strokes, size);
        for (int i = 0; i < int(paths.size()); ++i) {
            const bool written = i < practice_.nextStroke();
            const bool hinted = showHint_ && i == practice_.nextStroke();
            // A hinted stroke is drawn even from memory, when showsOutline is false for every
            // stroke.
            if (!written && !hinted && !practice_.showsOutline(i))
                continue;
            p.setBrush(written ? QColor(30, 30, 30) : hinted ? QColor(255, 153, 18) : QColor(235, 235, 235));
            p.drawPath(paths[i]);
        }
        // After a miss, where the stroke starts.
        if (const auto start = practice_.startPoint(size)) {
            p.setBrush(QColor(0, 170, 80));
            p.drawEllipse(*start, size * 0.035, size * 0.035);
        }
    }
    // Back to pad coordinates, in which both sets of dots are kept.
    p.translate(-square.topLeft());
    p.setBrush(QColor(240, 120, 120, 120));
    for (const QPointF& d : wrongTrack_)
        p.drawEllipse(d, kDotRadius, kDotRadius);
    p.setBrush(Qt::black);
    for (const QPointF& d : dots_)
        p.drawEllipse(d, kDotRadius, kDotRadius);
}

} // namespace lumo
