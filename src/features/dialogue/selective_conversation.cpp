/*
 * Runs a spoken conversation as a chain of timer steps. A step looks whether what it waits for is
 * done, returns until the next tick if not, and otherwise stops its timer and arms the next
 * step's. A round builds options, turns them into a recogniser model, shows them, hears the
 * learner's choice, speaks the line that follows and builds new options from that line. The steps
 * hand lines on through builder_, whose options are either the learner's list or the machine's
 * next line, depending on which step asked for them. When the machine opens, the chain is entered
 * at the answering step.
 */
#include "selective_conversation.h"

#include "core/text_codec.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/recognition_markers.h"

#include <QDateTime>

namespace lumo {

// The builder is given the appIdle flag, the same one that newOptions and answer poll to learn
// that the options they wait for are ready.
SelectiveConversation::SelectiveConversation(TimerClock& clock, PracticeFrame& frame, RibbonCombos& keywords,
                                             QString userStore, QString mainStore)
    : PracticeMode(frame), timers_(clock, *this), keywords_(keywords), userStore_(std::move(userStore)),
      mainStore_(std::move(mainStore)), builder_(frame.parts().state.appIdle)
{
    // The cast keeps the low 32 bits of the time in milliseconds, which still change from one
    // start to the next.
    builder_.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
}

void SelectiveConversation::killTimers()
{
    // The loop relies on the five timer ids being consecutive, 475 to 479. A timer with an id
    // outside that range would go on running after the mode is switched off.
    for (int id = kNewOptionsTimer; id <= kAfterAnswerTimer; ++id)
        timers_.kill(id);
}

void SelectiveConversation::toggle()
{
    if (frame_.toggle(ActivitySelectiveConversation))
        start();
}

void SelectiveConversation::start()
{
    PracticeParts& parts = frame_.parts();
    parts.engine.setSpeakerRole(SpeakerRoleA);
    parts.engine.applyVoice();
    for (PracticePanel::Box box : {PracticePanel::Script, PracticePanel::Dialogue, PracticePanel::Score})
        parts.panel.setText(box, QString());
    parts.panel.resetScriptRange();

    QStringList keywords;
    for (int id : kKeywordBoxes) {
        // No timer has been armed yet, so returning here or for an empty pool begins no step.
        if (!keywords_.has(id)) {
            parts.notices.showNotice(NoticeError, kKeywordsMissingNotice, 5);
            return;
        }
        keywords.append(keywords_.text(id));
    }
    const ConversationPool pool = BuildConversationPool(LoadConversationTexts(userStore_, mainStore_, keywords));
    if (pool.english.isEmpty()) {
        parts.notices.showNotice(NoticeError, kNoSentencesNotice, 5);
        return;
    }
    builder_.setPool(pool);
    frame_.setListening(false);
    if (machineOpens()) {
        openTopic();
        return;
    }
    builder_.start(QString(), 10, frame_.userRole());
    timers_.arm(kNewOptionsTimer, kTickMs);
}

bool SelectiveConversation::machineOpens() const
{
    return frame_.userRole() == 2;
}

void SelectiveConversation::openTopic()
{
    builder_.start(QString(), 1, kStarterLines);
    // Opening a topic reuses the answering step: the builder is asked for a line that begins a
    // conversation, and answer speaks the first option whatever it was built for.
    timers_.arm(kAnswerTimer, kTickMs);
}

void SelectiveConversation::recogniserHeard()
{
    // Acts on fresh recogniser output at once instead of at the next tick. The check drops news
    // that arrives in another step, when no choice is awaited.
    if (timers_.isArmed(kChooseTimer))
        choose();
}

void SelectiveConversation::onTimer(int id)
{
    switch (id) {
    case kNewOptionsTimer:
        newOptions();
        break;
    case kShowOptionsTimer:
        showOptions();
        break;
    case kChooseTimer:
        choose();
        break;
    case kAnswerTimer:
        answer();
        break;
    case kAfterAnswerTimer:
        afterAnswer();
        break;
    default:
        break;
    }
}

void SelectiveConversation::newOptions()
{
    // The builder is still at work. The timer keeps running, so the next tick asks again.
    if (frame_.parts().state.appIdle.load() != 1)
        return;
    if (frame_.listening())
        frame_.setListening(false);
    killTimers();
    // The machine's line ended its conversation: it begins another one.
    if (machineOpens() && builder_.options().isEmpty()) {
        openTopic();
        return;
    }
    frame_.sentenceIndex = 0;
    // The model is built from the very lines that will be shown, and showOptions waits for
    // modelReady before it puts them on the screen.
    frame_.parts().builder.startOptionsModel(builder_.options());
    timers_.arm(kShowOptionsTimer, kTickMs);
}

void SelectiveConversation::showOptions()
{
    PracticeParts& parts = frame_.parts();
    if (!parts.state.modelReady.load())
        return;
    // Stopped before the checks below, so that their notices appear once and not at every tick.
    timers_.kill(kShowOptionsTimer);
    const QString text = NumberedLines(builder_.options());
    parts.panel.setText(PracticePanel::Script, text);
    parts.panel.scrollToTop(PracticePanel::Script);
    if (ansiLength(text) < 3) {
        parts.notices.showNotice(NoticeError, kNoOptionsNotice, 5);
        return;
    }
    // Options the recogniser cannot hear (Chinese or names only) would leave
    // the learner waiting for ever.
    if (parts.files.candidates().isEmpty()) {
        parts.notices.showNotice(NoticeError, kNothingToRecogniseNotice, 8);
        return;
    }
    // Armed before listening starts, because recogniserHeard ignores whatever comes while this
    // timer is not armed.
    timers_.arm(kChooseTimer, kTickMs);
    frame_.startListening(false);
}

void SelectiveConversation::choose()
{
    PracticeParts& parts = frame_.parts();
    if (!parts.state.modelReady.load())
        return;
    if (!frame_.recogniserListening(kTickMs)) {
        frame_.recogniserEnded();
        return;
    }
    if (!frame_.listening())
        frame_.setListening(true);
    const QString output = parts.runs.peekOutput(AsrRun::Sentence);
    if (SentenceRecognised(output)) {
        // The voice is taken from the output now, since the output is cleared further down.
        frame_.rememberPupilVoice(output);
        timers_.kill(kChooseTimer);
        const QList<ModelCandidate> candidates = parts.files.candidates();
        const qsizetype found = parts.files.findCandidate(ExtractRecognisedKey(output));
        QString chosen;
        // With a known key the line is marked and written in the log. With an unknown key the
        // conversation goes on from the first candidate, and no "Me:" line is written for it.
        if (found >= 0) {
            chosen = candidates[found].source;
            parts.panel.resetScriptRange();
            parts.panel.highlight(PracticePanel::Script, chosen);
            frame_.appendLineNotes(chosen, QString());
            parts.panel.append(PracticePanel::Dialogue, QStringLiteral("Me:") + chosen + QLatin1Char('\n'));
            parts.panel.scrollToEnd(PracticePanel::Dialogue);
            parts.panel.highlight(PracticePanel::Dialogue, QStringLiteral("Me:"));
        } else if (!candidates.isEmpty()) {
            chosen = candidates.first().source;
        }
        // Without this the same result would still be there the next time the learner is to
        // choose, and would be taken as a new choice.
        parts.runs.clearOutput(AsrRun::Sentence);
        // The line that follows, or else the machine begins a conversation.
        builder_.start(chosen, 5, kStarterLines);
        // The longer tick of 1000 ms puts a pause of about a second between the learner's line and
        // the machine's.
        timers_.arm(kAnswerTimer, kAnswerTickMs);
        frame_.setListening(false);
        return;
    }
    // Clearing the output leaves the timer armed, so the learner can speak again and only new
    // output is judged.
    if (output.contains(kErrorMarker)) {
        parts.runs.clearOutput(AsrRun::Sentence);
        return;
    }
    // Something was said that is none of the lines: the pupil says one again.
    if (SentenceSearchFailed(output)) {
        parts.runs.clearOutput(AsrRun::Sentence);
        parts.notices.showNotice(NoticeError, kNotHeardNotice, 5);
        return;
    }
    // The output holds neither a result nor a failure so far, so all that is left to look at is
    // whether the recogniser has ended.
    frame_.recogniserEnded();
}

void SelectiveConversation::answer()
{
    PracticeParts& parts = frame_.parts();
    if (parts.state.appIdle.load() != 1)
        return;
    timers_.kill(kAnswerTimer);
    const QStringList options = builder_.options();
    // The timer is already stopped, so the notice is shown once and no further step follows.
    if (options.isEmpty()) {
        // The mode stays on until it is switched off.
        parts.notices.showNotice(NoticeInformation, kConversationOverNotice, 5);
        return;
    }
    if (frame_.listening())
        frame_.setListening(false);
    // Kept beyond this step, because afterAnswer builds the learner's next options from it.
    machineLine_ = options.first();
    parts.panel.setText(PracticePanel::Script, machineLine_);
    parts.speaker.speakSentence(machineLine_);
    frame_.appendLineNotes(machineLine_, QString());
    frame_.holdSpeechGuard();
    parts.panel.append(PracticePanel::Dialogue, QStringLiteral("Machine:") + machineLine_ + QLatin1Char('\n'));
    parts.panel.scrollToEnd(PracticePanel::Dialogue);
    parts.panel.highlight(PracticePanel::Dialogue, QStringLiteral("Machine:"));
    timers_.arm(kAfterAnswerTimer, kTickMs);
}

void SelectiveConversation::afterAnswer()
{
    // Waits until the machine has finished, so that its own voice is not offered to the recogniser
    // as the learner's choice.
    if (!frame_.machineQuiet())
        return;
    killTimers();
    frame_.parts().runs.stopRecogniser();
    // As A the learner may also begin another conversation; as B the
    // learner answers what the machine said.
    builder_.start(machineLine_, machineOpens() ? 0 : 10, frame_.userRole());
    // If nothing follows the machine's line and the learner is B, newOptions finds no options and
    // lets the machine open a new topic.
    timers_.arm(kNewOptionsTimer, kTickMs);
}

} // namespace lumo
