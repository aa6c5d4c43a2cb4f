/*
 * Reads a text aloud line by line for the pupil to write down, repeating each line with a pause
 * between. Three timers form the cycle: nextLine speaks a line, afterReading waits for the voice
 * to end and counts the reading, and repeatReading speaks the line again until the count is
 * reached. line_ and readings_ hold the position, while repeats_ and intervalMs_ come from the
 * pupil's settings or, with a smart level, from the length of each line.
 */
#include "dictation.h"

#include "core/text_codec.h"
#include "core/ui_settings.h"

#include <QStringList>

namespace lumo {

// Longer lines get more readings and longer pauses. For level 2 and 35 bytes, repeats is 25 / 10 +
// 4 - 1 = 5 by whole division, and the pause is (5 + 4 - 4) * 1000 = 5000 ms.
DictationPace smartDictationPace(int level, int bytes)
{
    if (bytes < 5)
        return {level, level * 1000};
    if (bytes < 10)
        return {level + 1, (level + 1) * 1000};
    const int repeats = (bytes - 10) / 10 + 2 * level - 1;
    return {repeats, (repeats + 2 * level - 4) * 1000};
}

Dictation::Dictation(TimerClock& clock, NoticeSink& notices, CSREngine& engine)
    : timers_(clock, *this), notices_(notices), engine_(engine)
{
}

void Dictation::setTextBox(DictationTextBox* box)
{
    box_ = box;
    if (box_)
        box_->setKeyHandler([this](DictationTextBox::Key key) {
            // While dictating the keys are ours (Enter is swallowed); otherwise
            // the pupil types the text, line breaks included.
            if (!running_)
                return false;
            if (key == DictationTextBox::Key::KeypadPlus)
                skipLine();
            return true;
        });
}

void Dictation::setHideText(bool hide)
{
    hideText_ = hide;
    // Otherwise the wish is only remembered, and start applies it. After the last line the text
    // stays visible for checking.
    if (box_ && running_ && !finished_)
        box_->setTextHidden(hide);
}

void Dictation::toggle()
{
    if (running_)
        stop();
    else
        start();
}

void Dictation::start()
{
    paused_ = false;
    const QString text = box_ ? box_->dictationText().trimmed() : QString();
    // A missing box gives an empty text too, so box_ is known to be set in the rest of this
    // method.
    if (text.isEmpty()) {
        notices_.showNotice(NoticeError, kDictationNoTextNotice, 3);
        return;
    }
    running_ = true;
    finished_ = false;
    line_ = 0;
    readings_ = 0;
    timers_.arm(kLineTimer, 2000);
    box_->setReadOnly(true);
    // Each line once, without line feeds or tabs inside, empty ones kept.
    QString rebuilt;
    // Counted while the text is rebuilt, so that the count matches the lines selectLine picks by
    // index.
    lineCount_ = 0;
    // The trimmed text: a final line break makes no empty last sentence.
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
        rebuilt += line.trimmed() + QLatin1Char('\n');
        ++lineCount_;
    }
    box_->setDictationText(rebuilt);
    box_->setTextHidden(hideText_);
    engine_.speakText(kDictationStartText.arg(lineCount_));
}

void Dictation::stop()
{
    paused_ = false;
    running_ = false;
    timers_.kill(kLineTimer);
    timers_.kill(kReadingTimer);
    timers_.kill(kRepeatTimer);
    if (box_) {
        box_->setReadOnly(false);
        box_->setTextHidden(false);
    }
}

void Dictation::setIntervalText(const QString& text)
{
    // "5秒" loses its unit and becomes 5000 ms. With a smart level set, nextLine overwrites the
    // value at each line.
    intervalMs_ = parseDecimal(QString(text).remove(QStringLiteral("秒")).toLatin1()) * 1000;
}

void Dictation::setRepeatsText(const QString& text)
{
    repeats_ = parseDecimal(QString(text).remove(QStringLiteral("次")).toLatin1());
}

void Dictation::onTimer(int id)
{
    // The timers go on ticking during a pause, so the step that was due is carried out once the
    // pause ends.
    if (paused_)
        return;
    switch (id) {
    case kLineTimer:
        nextLine();
        break;
    case kReadingTimer:
        afterReading();
        break;
    case kRepeatTimer:
        repeatReading();
        break;
    default:
        break;
    }
}

void Dictation::nextLine()
{
    // running_ stays true here, so the box remains read-only and the next toggle stops the
    // dictation.
    if (line_ >= lineCount_) {
        timers_.kill(kLineTimer);
        // The pupil checks what they wrote against the text.
        finished_ = true;
        if (box_)
            box_->setTextHidden(false);
        engine_.speakText(kDictationDoneText);
        return;
    }
    if (engine_.isSpeaking())
        return;
    timers_.kill(kLineTimer);
    const QString spoken = kDictationLineText.arg(line_ + 1) + (box_ ? box_->selectLine(line_).trimmed() : QString());
    engine_.speakText(spoken);
    if (smartLevel_ >= 1) {
        // An ideographic space counts as one ordinary space.
        QString counted = spoken;
        counted.replace(QChar(0x3000), QLatin1Char(' '));
        // The length measured includes the spoken announcement of the line number, not just the
        // line.
        const DictationPace pace = smartDictationPace(smartLevel_, ansiLength(counted));
        repeats_ = pace.repeats;
        intervalMs_ = pace.intervalMs;
    }
    timers_.arm(kReadingTimer, 200);
}

void Dictation::afterReading()
{
    if (engine_.isSpeaking())
        return;
    timers_.kill(kReadingTimer);
    ++readings_;
    // With repeats_ at 3, readings 1 and 2 lead to a repeat and the third moves on. A value of 0
    // still gives one reading.
    if (readings_ < repeats_) {
        timers_.arm(kRepeatTimer, intervalMs_);
        return;
    }
    ++line_;
    readings_ = 0;
    timers_.arm(kLineTimer, 200);
}

void Dictation::repeatReading()
{
    timers_.kill(kRepeatTimer);
    // A repeat leaves out the line number that nextLine announced.
    engine_.speakText(box_ ? box_->selectLine(line_).trimmed() : QString());
    timers_.arm(kReadingTimer, 200);
}

} // namespace lumo
