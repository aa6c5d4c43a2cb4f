/*
 * Takes the learner through the script with three timers, of which one runs at a time: prepare
 * builds the model of a line, listen waits for it and opens the recogniser, judge polls the
 * learner's turn and hands back to prepare. The frame's sentenceIndex tells which line is due and
 * moves on only when a line is recognised. Because the recogniser already listens during a
 * demonstration, judge first discards what it heard of the machine's voice. A review is the same
 * loop over other lines, ended after one pass.
 */
#include "reading_aloud.h"

#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/recognition_markers.h"

namespace lumo {

ReadingAloud::ReadingAloud(TimerClock& clock, PracticeFrame& frame) : PracticeMode(frame), timers_(clock, *this)
{
}

void ReadingAloud::killTimers()
{
    for (int id : {kPrepareTimer, kListenTimer, kJudgeTimer})
        timers_.kill(id);
}

void ReadingAloud::toggle()
{
    if (frame_.toggle(ActivityReadingAloud))
        start();
}

void ReadingAloud::review(const QList<StudyItem>& lines)
{
    PracticeParts& parts = frame_.parts();
    if (reviewing()) {
        frame_.switchOff();
        return;
    }
    if (lines.isEmpty()) {
        parts.notices.showNotice(NoticeInformation, kNothingToReviewNotice, 5);
        return;
    }
    QStringList texts;
    QHash<QString, QString> sources;
    // Sources are keyed by text: if two items share a text, both lines are read but the later
    // item's source is used for both.
    for (const StudyItem& line : lines) {
        texts.append(line.text);
        sources.insert(line.text, line.source);
    }
    // Must come before start, which takes its lines from the script box. The box keeps the new
    // text even if toggle then refuses to start.
    parts.panel.setText(PracticePanel::Script, texts.join(QLatin1Char('\n')));
    // An ordinary reading may be running; toggle would take this call for its second press and
    // only switch it off.
    if (parts.state.activityMode == ActivityReadingAloud)
        frame_.switchOff();
    if (!frame_.toggle(ActivityReadingAloud))
        return;
    // Set after toggle, whose switchOff clears the review sources.
    frame_.setReviewSources(std::move(sources));
    start();
}

bool ReadingAloud::reviewing() const
{
    return frame_.parts().state.activityMode == ActivityReadingAloud && frame_.reviewing();
}

void ReadingAloud::start()
{
    PracticeParts& parts = frame_.parts();
    parts.panel.setText(PracticePanel::Dialogue, QString());
    parts.panel.setText(PracticePanel::Score, QString());
    // Has to read the box before the numbered lines replace its text below.
    if (!frame_.takeScript())
        return;
    parts.engine.setSpeakerRole(SpeakerRoleA);
    parts.engine.applyVoice();
    parts.panel.setText(PracticePanel::Script, NumberedLines(frame_.sentences.english));
    parts.panel.scrollToTop(PracticePanel::Script);
    frame_.setListening(false);
    frame_.beginRound();
    timers_.arm(kPrepareTimer, kTickMs);
}

void ReadingAloud::recogniserHeard()
{
    // In the other phases there is no turn to decide, so the call is ignored.
    if (timers_.isArmed(kJudgeTimer))
        judge();
}

void ReadingAloud::onTimer(int id)
{
    switch (id) {
    case kPrepareTimer:
        prepare();
        break;
    case kListenTimer:
        listen();
        break;
    case kJudgeTimer:
        judge();
        break;
    default:
        break;
    }
}

void ReadingAloud::prepare()
{
    PracticeParts& parts = frame_.parts();
    // Timer 485 stays armed, so the check is repeated every 100 ms until the worker is idle.
    if (parts.state.appIdle.load() != 1)
        return;
    if (frame_.listening())
        frame_.setListening(false);
    killTimers();
    // With three lines the index runs 0, 1, 2 and judge raises it to 3. A review ends there, while
    // ordinary reading falls through to the next test and starts again at 0.
    if (frame_.sentenceIndex >= frame_.sentences.english.size() && frame_.reviewing()) {
        // A review reads its lines once.
        frame_.endRound();
        frame_.switchOff();
        parts.notices.showNotice(NoticeInformation, kReviewDoneNotice, 5);
        return;
    }
    if (frame_.sentenceIndex >= frame_.sentences.english.size()) {
        // Round the text again from the top.
        frame_.endRound();
        frame_.sentenceIndex = 0;
        // The highlight searches onwards from the previous match, so without this it would start
        // at the last line and miss the first.
        parts.panel.resetScriptRange();
        parts.panel.clearScriptHighlight();
        parts.panel.scrollToTop(PracticePanel::Script);
    }
    frame_.prepareLine(frame_.sentences.english.value(frame_.sentenceIndex));
    timers_.arm(kListenTimer, kTickMs);
}

void ReadingAloud::listen()
{
    PracticeParts& parts = frame_.parts();
    if (!parts.state.modelReady.load())
        return;
    timers_.kill(kListenTimer);
    timers_.arm(kJudgeTimer, kJudgeTickMs);
    frame_.startListening(true);
    // Echo state belongs to one line; a leftover open utterance or waiting time would distort the
    // next one.
    echoOpen_ = false;
    echoSettleMs_ = 0;
    const int index = frame_.sentenceIndex;
    const QString line = frame_.sentences.english.value(index);
    frame_.appendLineNotes(line, frame_.sentences.chinese.value(index));
    parts.panel.highlight(PracticePanel::Script, line);
    if (demonstration_) {
        // Set before speaking, so that judge does not take the voice's start-up time for silence.
        frame_.holdSpeechGuard();
        parts.speaker.speakSentence(line);
    }
}

bool ReadingAloud::discardEcho()
{
    PracticeParts& parts = frame_.parts();
    const bool machineReads = parts.player.isPlaying() || parts.engine.runningState() != VoiceRunningState::Done;
    if (!machineReads && !echoOpen_)
        return false;
    const QString heard = parts.runs.peekOutput(AsrRun::Sentence);
    // The output is emptied on every tick spent here, so the text holds only what is new; the
    // previous state is passed in to tell whether an utterance begun earlier is still open.
    const bool open = UtteranceOpen(heard, echoOpen_);
    if (!machineReads) {
        echoSettleMs_ += kJudgeTickMs;
        // At 200 ms a call the limit of 4000 is reached on the 20th call after the machine falls
        // silent, so an utterance that never closes cannot block the learner for good.
        if (!open || echoSettleMs_ >= kEchoSettleMs) {
            // The machine's utterance is over: what follows is the learner's.
            echoOpen_ = false;
            parts.runs.clearOutput(AsrRun::Sentence);
            parts.runs.clearOutput(AsrRun::Phoneme);
            return false;
        }
    }
    echoOpen_ = open;
    parts.runs.clearOutput(AsrRun::Sentence);
    parts.runs.clearOutput(AsrRun::Phoneme);
    return true;
}

void ReadingAloud::judge()
{
    PracticeParts& parts = frame_.parts();
    if (!parts.state.modelReady.load())
        return;
    // Asked in a statement of its own: inside the condition below, a true discardEcho would skip
    // it, and it has to be asked on every tick before an output is read or emptied.
    const bool recogniserReady = frame_.recogniserListening(kJudgeTickMs);
    // Before the guard: a model reading shorter than the guard's two
    // seconds is thrown away all the same.
    if (discardEcho() || !parts.state.speechGuard || !recogniserReady) {
        // A recogniser that dies during the demonstration or while settling would otherwise go
        // unnoticed, as poll is not reached on these ticks.
        frame_.recogniserEnded();
        return;
    }
    if (!frame_.listening())
        frame_.setListening(true);
    switch (frame_.turn().poll(kGrammarMismatchMarker)) {
    case TurnOutcome::Recognised:
        frame_.rememberPupilVoice(frame_.turn().decidedSentenceOutput());
        timers_.kill(kJudgeTimer);
        // The only place the index advances, so a failed line stays current until it is
        // recognised.
        ++frame_.sentenceIndex;
        timers_.arm(kPrepareTimer, kTickMs);
        frame_.setListening(false);
        break;
    case TurnOutcome::Failed:
        // The learner reads the line again; the recogniser keeps listening.
        break;
    case TurnOutcome::Waiting:
        frame_.recogniserEnded();
        break;
    }
}

} // namespace lumo
