/*
 * Shows the dictation controls in one row, turns the user's actions into command ids for run_, and
 * draws itself from what state_ reports. It keeps no dictation state of its own: refresh() pulls
 * everything again after a click and four times a second. A changed interval or readings box sends
 * just its id, and the receiver reads the chosen text back through comboText(). The level box and
 * those two boxes are enabled in turn, depending on the smart interval.
 */
#include "dictation_bar.h"

#include "core/command_ids.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace lumo {

// The widgets made here get this bar as their parent, so Qt deletes them with it and the raw
// pointers in the members own nothing.
DictationBar::DictationBar(Run run, State state, QWidget* parent)
    : QWidget(parent), run_(std::move(run)), state_(std::move(state)), level_(new QComboBox(this)),
      refresh_(new QTimer(this))
{
    setObjectName(QStringLiteral("DictationBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    const auto addButton = [&](int id, const QString& label, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setText(label);
        b->setToolTip(tip);
        b->setObjectName(QString::number(id));
        // Qt flips a checkable button before it emits clicked. The refresh after run_ therefore
        // matters: if the command did not take effect, it puts the button back to the command's
        // real state.
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, id] {
            run_(id);
            refresh();
        });
        buttons_.insert(id, b);
        layout->addWidget(b);
    };
    const auto addCombo = [&](int id, const QString& label, const QStringList& items, const QString& current) {
        layout->addWidget(new QLabel(label, this));
        auto* c = new QComboBox(this);
        c->setObjectName(QString::number(id));
        c->addItems(items);
        // The items and the starting text are set before the signal is connected, so filling the
        // box issues no command. From then on a change of text by code would run it just like one
        // by the user.
        c->setCurrentText(current);
        connect(c, &QComboBox::currentTextChanged, this, [this, id] { run_(id); });
        combos_.insert(id, c);
        layout->addWidget(c);
    };
    addButton(command::Dictate, QStringLiteral("开始听写"), QStringLiteral("开始朗读文本，进行听写"));
    addButton(command::DictationPause, QStringLiteral("暂停"), QStringLiteral("暂停朗读文本"));
    addButton(command::DictationHideText, QStringLiteral("隐藏原文"),
              QStringLiteral("听写时不显示原文，听写结束后再显示，方便对照检查"));
    addButton(command::SmartInterval, QStringLiteral("智能间隔"), QStringLiteral("软件根据文本长度自动设定间隔"));
    layout->addWidget(new QLabel(QStringLiteral("级别"), this));
    level_->setObjectName(QStringLiteral("SmartIntervalLevel"));
    for (int level = 1; level <= 5; ++level)
        level_->addItem(QString::number(level));
    // Index 1 is level 2, the level a new Dictation starts with.
    level_->setCurrentIndex(1);
    // activated is emitted for a choice by the user, not for setCurrentIndex, so refresh() can
    // move the box without issuing a level command. Index 0 maps to the first id, level 1.
    connect(level_, &QComboBox::activated, this, [this](int index) {
        run_(command::SmartIntervalFirst + index);
        refresh();
    });
    layout->addWidget(level_);
    addCombo(command::DictationInterval, QStringLiteral("间隔"),
             {QStringLiteral("1秒"), QStringLiteral("2秒"), QStringLiteral("3秒"), QStringLiteral("4秒"),
              QStringLiteral("5秒"), QStringLiteral("6秒"), QStringLiteral("8秒"), QStringLiteral("10秒")},
             QStringLiteral("3秒"));
    addCombo(command::DictationRepeats, QStringLiteral("次数"),
             {QStringLiteral("1次"), QStringLiteral("2次"), QStringLiteral("3次"), QStringLiteral("4次"),
              QStringLiteral("5次")},
             QStringLiteral("3次"));
    layout->addStretch(1);
    // Nothing notifies the bar when a state changes by some other route than its own controls, so
    // it polls.
    connect(refresh_, &QTimer::timeout, this, &DictationBar::refresh);
    refresh_->start(250);
    // Sets the controls before the first tick. state_ must therefore already work while the bar is
    // being constructed.
    refresh();
}

void DictationBar::refresh()
{
    // setChecked emits toggled but not clicked, so following the states here does not run the
    // commands again.
    for (auto it = buttons_.begin(); it != buttons_.end(); ++it) {
        const CommandState s = state_(it.key());
        it.value()->setEnabled(s.enabled);
        it.value()->setChecked(s.checked);
    }
    // The running state in words too: a checked look is easy to miss.
    if (QAbstractButton* start = buttons_.value(command::Dictate))
        start->setText(start->isChecked() ? QStringLiteral("停止听写") : QStringLiteral("开始听写"));
    // The wording is taken from the check marks, so it has to come after the loop that sets them.
    if (QAbstractButton* pause = buttons_.value(command::DictationPause))
        pause->setText(pause->isChecked() ? QStringLiteral("继续") : QStringLiteral("暂停"));
    if (QAbstractButton* hide = buttons_.value(command::DictationHideText))
        hide->setText(hide->isChecked() ? QStringLiteral("✓ 隐藏原文") : QStringLiteral("隐藏原文"));
    // The interval and readings are chosen by hand only with the smart interval off.
    const bool smart = state_(command::SmartInterval).checked;
    for (QComboBox* c : combos_)
        c->setEnabled(!smart);
    level_->setEnabled(smart);
    // With the smart interval off the level is 0, no level command is checked and the box keeps
    // its last choice. Switching it on again gives level 2, which moves the box to index 1. The
    // index is compared first so that an unchanged box is left alone.
    for (int level = 1; level <= 5; ++level)
        if (state_(command::SmartIntervalFirst + level - 1).checked && level_->currentIndex() != level - 1)
            level_->setCurrentIndex(level - 1);
}

QString DictationBar::comboText(int id) const
{
    // An id that was never added gives a null pointer. The level box is held apart in level_ and
    // cannot be reached here.
    const QComboBox* c = combos_.value(id);
    return c ? c->currentText().trimmed() : QString();
}

} // namespace lumo
