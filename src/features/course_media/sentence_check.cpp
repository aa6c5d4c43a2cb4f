/*
 * Runs a read-after-me check over a playing course in two alternating timer phases. In the wait
 * phase each tick polls the course until the current sentence has ended, pauses it and hands over
 * to the answer phase. There the ticks wait for the sentence's model, start the recogniser and
 * poll the turn; a recognised sentence moves the index on and returns to the wait phase, a misread
 * one leaves the recogniser listening. Both phases share the index, the target text and the run
 * flags.
 */
#include "sentence_check.h"

#include "core/notice_sink.h"
#include "engines/recogniser/model_builder.h"
#include "engines/recogniser/recogniser_files.h"
#include "engines/recogniser/recogniser_health.h"
#include "engines/recogniser/recogniser_lock.h"
#include "engines/recogniser/recogniser_runs.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_score.h"
#include "features/course_media/course_view.h"

namespace lumo {

QString SpokenForm(const QString& sentence)
{
    QString s = sentence;
    s.replace(QChar(0x3000), QLatin1Char(' '));
    return s.trimmed();
}

int SentenceInProgress(const CourseTable& table, qint64 ms, int heard)
{
    const bool heardValid = heard >= 0 && heard < table.count;
    if (ms < 0)
        return heardValid ? heard : 0;
    const int at = RecordAtTime(table, ms);
    if (at >= 0)
        return at;
    // In a gap the sentence already heard wins. With spans 1000-3000 and 4000-6000, 3500 ms gives
    // 0 when `heard` is 0, but 1 when nothing was heard.
    if (heardValid && table.records[static_cast<std::size_t>(heard)].starttime <= ms)
        return heard;
    const int next = NextRecordAfter(table, ms);
    return next >= 0 ? next : table.count;
}

SentenceCheck::SentenceCheck(TimerClock& clock, SentenceCheckParts& parts)
    : timers_(clock, *this), parts_(parts), turn_(parts.runs, parts.files, result_), start_(parts.runs)
{
    turn_.setListener([this](const DecidedLine& heard) {
        round_.add(heard);
        if (!parts_.study)
            return;
        if (auto result = StudyResultOf(heard, kSentenceCheckStudySource)) {
            // The sentence as the course shows it, not as the recogniser's files hold it.
            if (!target_.isEmpty())
                result->item.text = target_;
            parts_.study->recordResult(*result);
        }
    });
    // An ended utterance is judged at once, not only on the next tick.
    parts_.runs.setOutputListener([this] {
        // Output that arrives while the course plays is left alone; only the answer phase has
        // something to judge.
        if (timers_.isArmed(kAnswerTimer))
            judge();
    });
}

SentenceCheck::~SentenceCheck()
{
    // The listener captures this object, and the runs are only referenced here, so it is taken off
    // before anything else goes.
    parts_.runs.setOutputListener({});
    stop();
}

bool SentenceCheck::start(int record)
{
    stop();
    const CourseTable& table = parts_.table;
    bool anySentence = false;
    for (int i = 0; i < table.count && !anySentence; ++i)
        anySentence = !SpokenForm(table.english.value(i)).isEmpty();
    if (!anySentence)
        return false;
    if (parts_.microphoneCount && parts_.microphoneCount() == 0) {
        parts_.notices.showNotice(NoticeError, kNoMicrophoneNotice, 6);
        return false;
    }
    if (parts_.lock && !parts_.lock->held() && !parts_.lock->acquire(0)) {
        parts_.notices.showNotice(NoticeError, kRecogniserBusyNotice, 6);
        return false;
    }
    running_ = true;
    // `table.count` itself is let through: the first wait tick then takes the end-of-round branch
    // and goes back to sentence 0. With 12 sentences, 12 stays 12, while 13 and -1 become 0.
    index_ = record >= 0 && record <= table.count ? record : 0;
    target_.clear();
    // Forgets the model of an earlier check; otherwise starting again on the same sentence would
    // make prepare() return without asking for one.
    prepared_ = -1;
    beginRound();
    prepare(index_);
    setListening(false);
    timers_.arm(kWaitTimer, kWaitMs);
    return true;
}

QDateTime SentenceCheck::now() const
{
    return parts_.now ? parts_.now() : QDateTime::currentDateTime();
}

void SentenceCheck::beginRound()
{
    round_.begin(now());
}

void SentenceCheck::stop()
{
    timers_.kill(kWaitTimer);
    timers_.kill(kAnswerTimer);
    if (running_) {
        parts_.runs.stopRecogniser();
        setListening(false);
    }
    if (parts_.lock && parts_.lock->held())
        parts_.lock->release();
    runsStarted_ = false;
    running_ = false;
}

void SentenceCheck::prepare(int record)
{
    const QString line = SpokenForm(parts_.table.english.value(record));
    if (line.isEmpty() || prepared_ == record)
        return;
    prepared_ = record;
    parts_.files.prepareCurrentSentence(line);
    parts_.files.writePhonemeGrammar(line);
    parts_.builder.startSentenceModel();
}

void SentenceCheck::setListening(bool listening)
{
    listening_ = listening;
    parts_.status.setRecognitionState(listening);
}

void SentenceCheck::onTimer(int id)
{
    if (id == kWaitTimer)
        waitForSentenceEnd();
    else if (id == kAnswerTimer)
        judge();
}

void SentenceCheck::waitForSentenceEnd()
{
    const CourseTable& table = parts_.table;
    MediaPlayer& course = parts_.course;
    if (index_ >= table.count) {
        // The round's summary; round again from the first sentence.
        const QDateTime ended = now();
        parts_.notices.showNotice(NoticeInformation, RoundSummaryText(round_, round_.started().msecsTo(ended)),
                                  kRoundNoticeSeconds);
        // A round without a line said is not recorded. This has to come before beginRound(), which
        // starts the tally afresh.
        if (parts_.study && round_.lines() > 0)
            parts_.study->recordRound(StudyRoundOf(round_, kSentenceCheckStudySource, ended));
        beginRound();
        index_ = 0;
        prepare(0);
        const int state = course.state();
        if (state == MediaPlaying || state == MediaPaused)
            course.setTime(table.records[0].starttime);
        else
            course.play();
        return;
    }
    const CourseSentence& r = table.records[static_cast<std::size_t>(index_)];
    // An ended course counts as past any end time: a cue may claim an end beyond the medium, as
    // the last one of an LRC script can with its 10000000 ms or more, and the ticks would
    // otherwise wait for ever.
    const bool ended = course.state() == MediaEnded;
    const qint64 now = course.time();
    if (!ended && now < r.endtime)
        return;
    const QString target = SpokenForm(table.english.value(index_));
    if (target.isEmpty()) {
        ++index_;
        prepare(index_);
        return;
    }
    if (course.isPlaying())
        course.pause();
    // With an end of 4000, a course found at 4501 or later goes back to 4000; at 4500 it stays.
    if (!ended && now > qint64(r.endtime) + kLateMs)
        course.setTime(r.endtime);
    if (parts_.showWaiting)
        parts_.showWaiting(index_);
    timers_.kill(kWaitTimer);
    target_ = target;
    prepare(index_);
    runsStarted_ = false;
    // The log only appends, so the score of the sentence before has to be emptied out first.
    result_.text.clear();
    timers_.arm(kAnswerTimer, kAnswerMs);
}

void SentenceCheck::judge()
{
    if (!parts_.modelReady.load())
        return;
    if (!runsStarted_) {
        // The model of this sentence is written: listen.
        runsStarted_ = true;
        start_.begin(true);
        return;
    }
    const bool heard = start_.listening(kAnswerMs);
    if (heard && !listening_)
        setListening(true);
    // The turn is polled only once the start reports listening; until then the outcome stays
    // Waiting and falls through to the test for a run that has ended.
    const TurnOutcome outcome = heard ? turn_.poll(kGrammarMismatchMarker) : TurnOutcome::Waiting;
    if (outcome == TurnOutcome::Recognised) {
        goOn();
        return;
    }
    if (outcome == TurnOutcome::Failed) {
        // The learner reads the sentence again; the recogniser keeps listening.
        parts_.notices.showNotice(NoticeError, kCheckWrong, 5);
        return;
    }
    if (parts_.runs.isRunning(AsrRun::Sentence))
        return;
    // The recogniser ended by itself.
    const bool missing = parts_.runs.recogniserMissing();
    stop();
    if (!missing)
        parts_.notices.showNotice(NoticeError, kRecogniserBrokenText, 6);
}

void SentenceCheck::goOn()
{
    // The runs from now on begin with the learner's voice as it was learnt.
    const QString cmn = CmnAfterLastUtterance(turn_.decidedSentenceOutput());
    if (!cmn.isEmpty())
        parts_.runs.setStartingCmn(cmn);
    parts_.runs.stopRecogniser();
    setListening(false);
    parts_.notices.showNotice(NoticeInformation, kCheckRight.arg(FormatScoreLine(turn_.score())), 5);
    timers_.kill(kAnswerTimer);
    target_.clear();
    ++index_;
    if (index_ < parts_.table.count)
        prepare(index_);
    // An ended course is not resumed here. With sentences left, the next wait tick takes the next
    // one at once; with none left, it sums up and plays the course again.
    if (parts_.course.state() == MediaPaused)
        parts_.course.play();
    timers_.arm(kWaitTimer, kWaitMs);
}

} // namespace lumo
