/*
 * Builds the row of status widgets and turns clicks and slider moves into command ids. The
 * commandTriggered signal carries just the id, so whoever handles a slider move reads the position
 * back through volume(). In the other direction the setters write straight into the widgets, and
 * the getters read from them, so no second copy of a value can drift apart. Notes without content
 * are hidden and take no room.
 */
#include "lumo_status_bar.h"

#include "core/study_result.h"

#include <QLabel>
#include <QProgressBar>
#include <QSlider>
#include <QStyle>
#include <QToolButton>

namespace lumo {

LumoStatusBar::LumoStatusBar(QWidget* parent)
    : QStatusBar(parent), folder_(new QToolButton(this)), volumeIcon_(new QToolButton(this)),
      slider_(new QSlider(Qt::Horizontal, this)), recognition_(new QLabel(kRecognitionStarting, this)),
      meter_(new QProgressBar(this)), home_(new QLabel(this)), voiceProblem_(new QLabel(this)), review_(new QLabel(this)),
      task_(new QLabel(this))
{
    setObjectName(QStringLiteral("StatusBar"));
    folder_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    folder_->setToolTip(QStringLiteral("打开软件所在文件夹"));
    folder_->setAutoRaise(true);
    connect(folder_, &QToolButton::clicked, this, [this] { emit commandTriggered(kFolderId); });

    volumeIcon_->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    volumeIcon_->setToolTip(QStringLiteral("调节音量"));
    volumeIcon_->setAutoRaise(true);
    connect(volumeIcon_, &QToolButton::clicked, this, [this] { emit commandTriggered(kVolumeIconId); });

    // The object name is the command id in decimal, which lets the widget be found by its command.
    slider_->setObjectName(QString::number(kSliderId));
    slider_->setRange(0, 200);
    // Set before valueChanged is connected, so the starting value of 200 triggers no volume
    // command.
    slider_->setValue(200);
    slider_->setFixedWidth(100);
    slider_->setToolTip(QStringLiteral("调节音量"));
    connect(slider_, &QSlider::valueChanged, this, [this] { emit commandTriggered(kSliderId); });

    auto* recogniserIcon = new QLabel(this);
    recogniserIcon->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
    recognition_->setObjectName(QString::number(command::RecognitionState));

    auto* meterIcon = new QLabel(this);
    meterIcon->setPixmap(style()->standardIcon(QStyle::SP_MediaSeekForward).pixmap(16, 16));
    meter_->setObjectName(QStringLiteral("LevelMeter"));
    // The meter counts in thousandths of full scale: a level of 250 fills a quarter of the bar.
    meter_->setRange(0, 1000);
    meter_->setValue(0);
    meter_->setTextVisible(false);
    meter_->setFixedSize(100, 22);
    meter_->setToolTip(QStringLiteral("话筒音量"));

    home_->setText(QStringLiteral("<a href=\"https://lumohanzi.example.org/\">乐沐英语主页</a>"));
    // The label opens the link itself; without this it would only emit linkActivated.
    home_->setOpenExternalLinks(true);

    // The order of the addWidget calls is the order from left to right. The home link is added as
    // a permanent widget and so sits at the right end, where temporary messages do not cover it.
    addWidget(folder_);
    addWidget(volumeIcon_);
    addWidget(slider_);
    addWidget(recogniserIcon);
    addWidget(recognition_);
    addWidget(meterIcon);
    addWidget(meter_);
    voiceProblem_->setObjectName(QStringLiteral("VoiceProblem"));
    voiceProblem_->setStyleSheet(QStringLiteral("color: #ff6a6a;"));
    // Stays hidden until setVoiceProblem brings a text that is not empty.
    voiceProblem_->hide();
    addWidget(voiceProblem_);
    review_->setObjectName(QStringLiteral("ReviewCount"));
    review_->setToolTip(QStringLiteral("对话训练和汉字学习的“复习”练习今天到期的句子和汉字"));
    review_->hide();
    addWidget(review_);
    task_->setObjectName(QStringLiteral("TaskProgress"));
    task_->hide();
    addWidget(task_);
    addPermanentWidget(home_);
}

int LumoStatusBar::volume() const
{
    return slider_->value();
}

// Signals are blocked while the slider moves. Otherwise valueChanged would issue the slider
// command, whose handler applies the volume and ends up here again. The slider limits the value to
// its range, so 250 shows as 200.
void LumoStatusBar::setVolume(int volume)
{
    const QSignalBlocker block(slider_);
    slider_->setValue(volume);
}

void LumoStatusBar::setVoiceProblem(const QString& problem)
{
    voiceProblem_->setText(problem);
    // The tooltip repeats the text, so it can be read in full when the bar is too narrow for it.
    voiceProblem_->setToolTip(problem);
    voiceProblem_->setVisible(!problem.isEmpty());
}

// The text is written even for a count of 0, so reviewText() returns it while the label is hidden.
void LumoStatusBar::setReviewCount(int count)
{
    review_->setText(reviewCountText(count));
    review_->setVisible(count > 0);
}

QString LumoStatusBar::reviewText() const
{
    return review_->text();
}

void LumoStatusBar::setTaskProgress(const QString& text)
{
    task_->setText(text);
    task_->setVisible(!text.isEmpty());
}

QString LumoStatusBar::voiceProblem() const
{
    return voiceProblem_->text();
}

void LumoStatusBar::setRecognitionText(const QString& text)
{
    recognition_->setText(text);
}

QString LumoStatusBar::recognitionText() const
{
    return recognition_->text();
}

// QProgressBar ignores a value outside its range instead of limiting it, so the level must already
// lie within 0 to 1000.
void LumoStatusBar::setLevel(int level)
{
    meter_->setValue(level);
}

int LumoStatusBar::level() const
{
    return meter_->value();
}

void LumoStatusBar::setLevelVisible(bool visible)
{
    meter_->setVisible(visible);
}

} // namespace lumo
