/*
 * Steps through a dialogue script one line at a time, again and again, until its timers are
 * killed. newLine waits for the recogniser's model and then either listens to the learner or has
 * the machine speak; machineLine or learnerLine waits for that line to end. Both go on through
 * advance, which moves the index, and prepareNext, which prepares the line and arms newLine again.
 * The position, the sentences and the learner's role are kept in the shared practice frame.
 */
#include "single_dialogue.h"

#include "engines/recogniser/recognition_markers.h"

namespace lumo {

SingleDialogue::SingleDialogue(TimerClock& clock, PracticeFrame& frame) : PracticeMode(frame), timers_(clock, *this)
{
}

void SingleDialogue::killTimers()
{
    for (int id : {kNewLineTimer, kMachineLineTimer, kLearnerLineTimer})
        timers_.kill(id);
}

void SingleDialogue::toggle()
{
    if (frame_.toggle(ActivitySingleDialogue))
        start();
}

QString SingleDialogue::rolePrefix(int index)
{
    return index % 2 == 0 ? QStringLiteral("A: ") : QStringLiteral("B: ");
}

void SingleDialogue::start()
{
    PracticePanel& panel = frame_.parts().panel;
    panel.setText(PracticePanel::Dialogue, QString());
    // Without a usable script nothing is armed, so the dialogue does not begin.
    if (!frame_.takeScript())
        return;
    const QStringList& lines = frame_.sentences.english;
    QString script;
    for (qsizetype i = 0; i < lines.size(); ++i)
        script += rolePrefix(static_cast<int>(i)) + lines[i].trimmed() + QLatin1Char('\n');
    panel.setText(PracticePanel::Script, script);
    panel.setText(PracticePanel::Dialogue, QString());
    panel.setText(PracticePanel::Score, QString());
    panel.scrollToTop(PracticePanel::Script);
    if (frame_.userRole() == 1)
        frame_.prepareLine(lines.first());
    frame_.setListening(false);
    frame_.beginRound();
    timers_.arm(kNewLineTimer, kTickMs);
}

void SingleDialogue::recogniserHeard()
{
    // Answers to fresh recogniser output without waiting for the tick, but only while a learner's
    // line is awaited.
    if (timers_.isArmed(kLearnerLineTimer))
        learnerLine();
}

void SingleDialogue::onTimer(int id)
{
    switch (id) {
    case kNewLineTimer:
        newLine();
        break;
    case kMachineLineTimer:
        machineLine();
        break;
    case kLearnerLineTimer:
        learnerLine();
        break;
    default:
        break;
    }
}

void SingleDialogue::newLine()
{
    if (!frame_.parts().state.modelReady.load())
        return;
    if (frame_.listening())
        frame_.setListening(false);
    timers_.kill(kNewLineTimer);
    const int index = frame_.sentenceIndex;
    const QString line = frame_.sentences.english.value(index).trimmed();
    frame_.appendLineNotes(line, frame_.sentences.chinese.value(index));
    // Must agree with rolePrefix: index 3 is odd, so the speaker is 2 and the line is marked "B:
    // ".
    const int speaker = index % 2 == 0 ? 1 : 2;
    if (speaker == frame_.userRole()) {
        frame_.parts().engine.setSpeakerRole(speaker);
        frame_.parts().engine.applyVoice();
        // Armed before listening starts, since recogniserHeard does nothing while this timer is
        // not armed.
        timers_.arm(kLearnerLineTimer, kTickMs);
        frame_.startListening(true);
    } else {
        frame_.speakAs(speaker, line);
        timers_.arm(kMachineLineTimer, kTickMs);
        frame_.holdSpeechGuard();
    }
    PracticePanel& panel = frame_.parts().panel;
    // Built the same way as the lines start wrote into the script box, prefix and trimming
    // included, or the highlight would not find its text.
    const QString marked = rolePrefix(index) + line;
    panel.highlight(PracticePanel::Script, marked);
    // The first nine lines, 0 to 8, leave the view alone; from the tenth on each new line scrolls
    // the script by two.
    if (index > 8)
        panel.scrollDownLines(PracticePanel::Script, 2);
    panel.append(PracticePanel::Dialogue, marked + QLatin1Char('\n'));
    panel.scrollToEnd(PracticePanel::Dialogue);
}

void SingleDialogue::machineLine()
{
    if (!frame_.machineQuiet())
        return;
    timers_.kill(kMachineLineTimer);
    advance();
    prepareNext();
}

void SingleDialogue::learnerLine()
{
    if (!frame_.recogniserListening(kTickMs)) {
        frame_.recogniserEnded();
        return;
    }
    if (!frame_.listening())
        frame_.setListening(true);
    switch (frame_.turn().poll(kErrorMarker)) {
    case TurnOutcome::Recognised:
        // The output belongs to the turn just decided, so it is read before advance and
        // prepareNext set up another line.
        frame_.rememberPupilVoice(frame_.turn().decidedSentenceOutput());
        timers_.kill(kLearnerLineTimer);
        advance();
        prepareNext();
        break;
    case TurnOutcome::Failed:
        // The learner says the line again; the recogniser keeps listening.
        break;
    case TurnOutcome::Waiting:
        frame_.recogniserEnded();
        break;
    }
}

void SingleDialogue::advance()
{
    // With 4 lines and index 2, 3 < 4 moves on to the last line; at index 3, 4 < 4 is false and
    // the round ends.
    if (frame_.sentenceIndex + 1 < frame_.sentences.english.size()) {
        ++frame_.sentenceIndex;
        return;
    }
    frame_.endRound();
    PracticePanel& panel = frame_.parts().panel;
    panel.scrollToTop(PracticePanel::Script);
    frame_.sentenceIndex = 0;
    // Roles 1 and 2 change places, and the highlight range is reset so that the search starts from
    // the top again.
    frame_.setUserRole(frame_.userRole() == 1 ? 2 : 1);
    panel.clearScriptHighlight();
    panel.resetScriptRange();
}

void SingleDialogue::prepareNext()
{
    // Machine lines are prepared as well, as newLine waits for modelReady before either kind of
    // line.
    frame_.prepareLine(frame_.sentences.english.value(frame_.sentenceIndex).trimmed());
    timers_.arm(kNewLineTimer, kTickMs);
}

} // namespace lumo
