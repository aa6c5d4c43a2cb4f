/*
 * Carries the steps the practices have in common, from the command that starts one to the summary
 * of a finished round. A start goes through toggle, which first switches off whatever runs, then
 * checks the microphone and the lock, and only then sets the activity. From there a practice calls
 * takeScript, prepareLine, startListening and turn in that order, driven by its own timers.
 * Decided lines come back through the turn's listener into the round tally and the study record.
 * The shared speechGuard flag keeps a practice from judging the learner while the machine may be
 * starting to speak.
 */
#include "practice_frame.h"

#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_health.h"
#include "engines/recogniser/recogniser_lock.h"
#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/recognition_markers.h"
#include "features/dialogue/line_notes.h"

namespace lumo {

// The number must match the position: as second line, "2: Hello" stays as it is, but "3: Hello"
// becomes "2: 3: Hello". The last line ends with a line feed too, and an empty list gives an empty
// string.
QString NumberedLines(const QStringList& lines)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString prefix = QStringLiteral("%1: ").arg(i + 1);
        text += (lines[i].startsWith(prefix) ? lines[i] : prefix + lines[i]) + QLatin1Char('\n');
    }
    return text;
}

// Registration lasts exactly as long as the mode, so the frame must outlive every mode made on it.
PracticeMode::PracticeMode(PracticeFrame& frame) : frame_(frame)
{
    frame_.addMode(this);
}

PracticeMode::~PracticeMode()
{
    frame_.removeMode(this);
}

PracticeFrame::PracticeFrame(TimerClock& clock, PracticeParts& parts)
    : timers_(clock, *this), parts_(parts), turn_(parts.runs, parts.files, parts.panel.scoreSink()), start_(parts.runs)
{
    parts_.runs.setOutputListener([this] {
        // Walks modes_ directly, so a recogniserHeard handler must not create or destroy a
        // practice: that would change the vector during the loop.
        for (PracticeMode* mode : modes_)
            mode->recogniserHeard();
    });
    turn_.setListener([this](const DecidedLine& heard) {
        // Counted before the study check, so the round summary is right even without a study
        // recorder.
        round_.add(heard);
        if (!parts_.study)
            return;
        // A line found among the review's sources is recorded under its own source, any other line
        // under the common one.
        if (const auto result = StudyResultOf(heard, reviewSources_.value(heard.line.trimmed(), kPracticeStudySource)))
            parts_.study->recordResult(*result);
    });
}

PracticeFrame::~PracticeFrame()
{
    // The listener captures this frame, and the runs are only referenced here, so they could
    // otherwise call into a destroyed object.
    parts_.runs.setOutputListener({});
}

void PracticeFrame::resetFrame()
{
    for (PracticeMode* mode : modes_)
        mode->killTimers();
    timers_.kill(kGuardTimer);
    sentenceIndex = 0;
    parts_.runs.stopRecogniser();
    // Timer 12 has just been killed and can no longer set the guard; left cleared, it would keep
    // the next practice from judging.
    parts_.state.speechGuard = true;
}

bool PracticeFrame::toggle(int activity)
{
    // Read before switchOff, which resets the activity and would make a second press look like a
    // first one.
    const bool wasOn = parts_.state.activityMode == activity;
    switchOff();
    if (wasOn)
        return false;
    // Checked before the lock is taken, so this early return leaves no lock held.
    if (parts_.microphoneCount() == 0) {
        parts_.notices.showNotice(NoticeError, kNoMicrophoneNotice, 6);
        return false;
    }
    if (parts_.lock && !parts_.lock->acquire(0)) {
        parts_.notices.showNotice(NoticeError, kRecogniserBusyNotice, 6);
        return false;
    }
    parts_.state.activityMode = activity;
    return true;
}

void PracticeFrame::switchOff()
{
    // Relies on the practices' activity values lying side by side between these two. An activity
    // outside the range keeps its mode, though the timers and the recogniser are stopped for it as
    // well.
    const bool practising = parts_.state.activityMode >= ActivitySingleDialogue
        && parts_.state.activityMode <= ActivityReadingAloud;
    resetFrame();
    reviewSources_.clear();
    if (parts_.lock && parts_.lock->held())
        parts_.lock->release();
    if (!practising)
        return;
    parts_.state.activityMode = ActivityNone;
    parts_.panel.clearScriptHighlight();
    setListening(false);
}

void PracticeFrame::stopPractice()
{
    switchOff();
    // switchOff leaves an activity that is not a speaking practice in place; here it is ended
    // whatever it was.
    parts_.state.activityMode = ActivityNone;
    parts_.panel.setText(PracticePanel::Script, QString());
    parts_.panel.setText(PracticePanel::Dialogue, QString());
    parts_.panel.setText(PracticePanel::Score, QString());
}

QDateTime PracticeFrame::now() const
{
    return parts_.now ? parts_.now() : QDateTime::currentDateTime();
}

void PracticeFrame::beginRound()
{
    round_.begin(now());
}

void PracticeFrame::endRound()
{
    // Taken once, so the summary's duration and the study record refer to the same moment.
    const QDateTime ended = now();
    ReportRound(parts_.panel.scoreSink(), round_, round_.started().msecsTo(ended));
    if (parts_.study && round_.lines() > 0)
        parts_.study->recordRound(StudyRoundOf(round_, kPracticeStudySource, ended));
    beginRound();
}

void PracticeFrame::setListening(bool listening)
{
    listening_ = listening;
    parts_.status.setRecognitionState(listening);
}

void PracticeFrame::holdSpeechGuard()
{
    parts_.state.speechGuard = false;
    timers_.arm(kGuardTimer, kGuardMs);
}

bool PracticeFrame::machineQuiet() const
{
    return parts_.state.speechGuard && !parts_.engine.isSpeaking() && !parts_.player.isPlaying();
}

void PracticeFrame::speakAs(int role, const QString& line)
{
    parts_.engine.setSpeakerRole(role);
    parts_.engine.applyVoice();
    parts_.speaker.speakSentence(line);
}

void PracticeFrame::prepareLine(const QString& line)
{
    parts_.files.prepareCurrentSentence(line);
    parts_.files.writePhonemeGrammar(line);
    parts_.builder.startSentenceModel();
}

void PracticeFrame::appendLineNotes(const QString& line, const QString& translation)
{
    parts_.panel.append(PracticePanel::Score, LineNotes(line, translation, WordNotes(parts_.glossary, line)));
    parts_.panel.scrollToEnd(PracticePanel::Score);
}

void PracticeFrame::startListening(bool withPhonemes)
{
    start_.begin(withPhonemes);
}

// Looks at the sentence run only. On true, switchOff has already killed the timers and released
// the lock, so the caller must not go on with the line.
bool PracticeFrame::recogniserEnded()
{
    if (parts_.runs.isRunning(AsrRun::Sentence))
        return false;
    // Asked before switchOff stops the runs, so the answer describes the run that ended.
    const bool missing = parts_.runs.recogniserMissing();
    switchOff();
    // A recogniser that cannot be run at all has been reported by the runner.
    if (!missing)
        parts_.notices.showNotice(NoticeError, kRecogniserBrokenText, 6);
    return true;
}

bool PracticeFrame::takeScript()
{
    const QString text = parts_.panel.text(PracticePanel::Script);
    parts_.panel.resetScriptRange();
    sentences = SplitSentences(text);
    if (sentences.english.isEmpty()) {
        parts_.notices.showNotice(NoticeError, kNoSentencesNotice, 5);
        return false;
    }
    // Only a warning: the practice goes on with the English lines.
    if (sentences.translationsDropped)
        parts_.notices.showNotice(NoticeError, kTranslationsDroppedNotice, 5);
    return true;
}

void PracticeFrame::rememberPupilVoice(const QString& sentenceOutput)
{
    const QString cmn = CmnAfterLastUtterance(sentenceOutput);
    // An output without such a value leaves the one learnt earlier in force.
    if (!cmn.isEmpty())
        parts_.runs.setStartingCmn(cmn);
}

void PracticeFrame::skipLine()
{
    parts_.runs.setOutput(AsrRun::Sentence, QStringLiteral("xxxxxyouarewelcome"));
    // Taken at once, even while the recogniser is still settling.
    start_.markListening();
}

void PracticeFrame::onTimer(int id)
{
    if (id != kGuardTimer)
        return;
    // Timers here repeat until killed, so this makes the guard a single two-second hold.
    timers_.kill(kGuardTimer);
    parts_.state.speechGuard = true;
}

} // namespace lumo
