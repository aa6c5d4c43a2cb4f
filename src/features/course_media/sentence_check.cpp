/*
 * Alternates between two timers, one armed at a time. The wait timer polls the course until the
 * current sentence is over, then pauses it, stores the sentence in target_ and arms the answer
 * timer, which polls the listener and compares the phrase heard with target_. A match advances
 * index_, resumes the course and hands back to the wait timer; start() sets this going and stop()
 * kills both timers.
 */
#include "sentence_check.h"

namespace lumo {

// The phrase list and the target both pass through here, so judge() can compare them with a plain
// !=.
QString SpokenForm(const QString& sentence)
{
    QString s = sentence;
    s.replace(QChar(0x3000), QLatin1Char(' '));
    return s.trimmed();
}

SentenceCheck::SentenceCheck(TimerClock& clock, NoticeSink& notices, MediaPlayer& course, const CourseTable& table,
                             AnswerListener& listener)
    : timers_(clock, *this), notices_(notices), course_(course), table_(table), listener_(listener)
{
}

bool SentenceCheck::start(int record)
{
    stop();
    QStringList phrases;
    for (int i = 0; i < table_.count; ++i) {
        const QString phrase = SpokenForm(table_.english.value(i));
        if (!phrase.isEmpty() && !phrases.contains(phrase))
            phrases.append(phrase);
    }
    if (phrases.isEmpty() || !listener_.listen(phrases))
        return false;
    running_ = true;
    index_ = record >= 0 && record < table_.count ? record : 0;
    listener_.takePhrase();
    listener_.takeFalseRecognition();
    timers_.arm(kWaitTimer, kWaitMs);
    return true;
}

void SentenceCheck::stop()
{
    timers_.kill(kWaitTimer);
    timers_.kill(kAnswerTimer);
    if (running_)
        listener_.stop();
    running_ = false;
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
    // Neither increment of index_ wraps, so it can equal the count here; this has to be caught
    // before records is indexed.
    if (index_ >= table_.count) {
        // Round again from the first sentence.
        index_ = 0;
        const int state = course_.state();
        if (state == MediaPlaying || state == MediaPaused)
            course_.setTime(table_.records[0].starttime);
        else
            course_.play();
        return;
    }
    const CourseSentence& r = table_.records[static_cast<std::size_t>(index_)];
    // An ended course counts as past the sentence, so an endtime beyond the medium's length cannot
    // stall the check.
    const bool ended = course_.state() == MediaEnded;
    if (!ended && course_.time() < r.endtime)
        return;
    const QString target = SpokenForm(table_.english.value(index_));
    if (target.isEmpty()) {
        ++index_;
        return;
    }
    if (course_.isPlaying())
        course_.pause();
    timers_.kill(kWaitTimer);
    timers_.arm(kAnswerTimer, kAnswerMs);
    target_ = target;
    // What was said while the course played does not count.
    listener_.takePhrase();
    listener_.takeFalseRecognition();
}

void SentenceCheck::judge()
{
    if (listener_.takeFalseRecognition()) {
        notices_.showNotice(NoticeError, kCheckNotHeard, 5);
        return;
    }
    const QString heard = listener_.takePhrase();
    if (heard.isEmpty())
        return;
    if (heard != target_) {
        notices_.showNotice(NoticeError, kCheckWrong, 5);
        return;
    }
    notices_.showNotice(NoticeInformation, kCheckRight, 5);
    timers_.kill(kAnswerTimer);
    ++index_;
    // An ended course stays as it is; after the last sentence the wrap in waitForSentenceEnd()
    // plays it again.
    if (course_.state() == MediaPaused)
        course_.play();
    timers_.arm(kWaitTimer, kWaitMs);
}

} // namespace lumo
