#pragma once
// Saying each sentence of a playing course: after every sentence the course
// pauses until the learner has said that sentence, heard by the command
// words among all sentences of the course; it goes on when the sentence
// heard is the one just played.

#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "engines/command_words/answer_listener.h"
#include "engines/player/media_player.h"
#include "stores/course_table.h"

#include <QStringList>

namespace lumo {

inline const QString kCheckNotHeard = QStringLiteral("我没听清楚，请再说一遍。");
inline const QString kCheckWrong = QStringLiteral("读错了！请再读一次。");
inline const QString kCheckRight = QStringLiteral("读对了！请读下一句。");

// A course sentence as the learner says it: ideographic spaces as blanks, trimmed.
QString SpokenForm(const QString& sentence);

class SentenceCheck final : public TimerClient {
public:
    static constexpr int kWaitTimer = 310;
    static constexpr int kWaitMs = 100;
    static constexpr int kAnswerTimer = 320;
    static constexpr int kAnswerMs = 500;

    SentenceCheck(TimerClock& clock, NoticeSink& notices, MediaPlayer& course, const CourseTable& table,
                  AnswerListener& listener);

    // Starts with the sentence `record`; false when the course has no
    // sentence or the listener does not start.
    bool start(int record);
    void stop();
    bool running() const { return running_; }
    int sentenceIndex() const { return index_; }
    const QString& target() const { return target_; }

    void onTimer(int id) override;

private:
    void waitForSentenceEnd();
    void judge();

    TimerHost timers_;
    NoticeSink& notices_;
    MediaPlayer& course_;
    const CourseTable& table_;
    AnswerListener& listener_;
    bool running_ = false;
    int index_ = 0;
    QString target_;
};

} // namespace lumo
