#pragma once
// Saying each sentence of a playing course after it ("跟读检查"): after
// every sentence the course pauses, the recogniser hears the learner say that
// sentence as reading aloud hears a line (the sentence run and the phoneme
// run of a RecognitionTurn, the score and the word marks of AssessLine), and
// the course goes on once the turn has recognised it. While the recogniser
// listens the status bar asks the learner to speak. The sentence's model is
// built while the sentence plays.

#include "core/notice_sink.h"
#include "core/status_display.h"
#include "core/study_result.h"
#include "core/timer_host.h"
#include "engines/player/media_player.h"
#include "engines/recogniser/recognition_turn.h"
#include "engines/recogniser/round_summary.h"
#include "engines/recogniser/score_log.h"
#include "engines/recogniser/turn_start.h"
#include "stores/course_table.h"

#include <QStringList>
#include <atomic>
#include <functional>

namespace lumo {

class ModelBuilder;
class RecogniserFiles;
class RecogniserLock;
class RecogniserRuns;

inline const QString kCheckWrong = QStringLiteral("读错了！请再读一次。");
// %1: the score line ("Scores : 80分").
inline const QString kCheckRight = QStringLiteral("读对了！%1 请读下一句。");

// A course sentence as the learner says it: ideographic spaces as blanks, trimmed.
QString SpokenForm(const QString& sentence);

// The sentence the learner is hearing at `ms`, where the check begins: the
// one whose span holds `ms`; in a gap the one still marked as heard
// (`heard`), when it began before `ms`; else the next one. 0 when the time is
// unknown and nothing was heard; the count when no sentence is left (the
// check then begins again with the first).
int SentenceInProgress(const CourseTable& table, qint64 ms, int heard);

struct SentenceCheckParts {
    NoticeSink& notices;
    StatusDisplay& status;
    MediaPlayer& course;
    const CourseTable& table;
    RecogniserRuns& runs;
    RecogniserFiles& files;
    ModelBuilder& builder;
    // The flag `builder` sets once a sentence's model is written.
    const std::atomic<bool>& modelReady;
    // Microphones the system offers now.
    std::function<int()> microphoneCount;
    // Held while the check runs (one recognition per data folder); null
    // where nothing else recognises.
    RecogniserLock* lock = nullptr;
    // Called with the sentence the course waits for, when it pauses.
    std::function<void(int)> showWaiting;
    // Keeps every sentence recognised; null for none.
    StudyRecorder* study = nullptr;
    // The time a round takes is read from it (the system clock when empty).
    std::function<QDateTime()> now = {};
};

// The source of the sentences the check records in the study record.
inline const QString kSentenceCheckStudySource = QStringLiteral("跟读检查");

class SentenceCheck final : public TimerClient {
public:
    static constexpr int kWaitTimer = 310;
    static constexpr int kWaitMs = 100;
    static constexpr int kAnswerTimer = 320;
    static constexpr int kAnswerMs = 200;
    // A course found this far past the sentence's end when it pauses (the
    // check began late) goes back to the end, so the next sentence is heard
    // from its start.
    static constexpr int kLateMs = 500;

    SentenceCheck(TimerClock& clock, SentenceCheckParts& parts);
    ~SentenceCheck() override;
    SentenceCheck(const SentenceCheck&) = delete;
    SentenceCheck& operator=(const SentenceCheck&) = delete;

    // Starts with the sentence `record` (see SentenceInProgress; one outside
    // the table is the first). False when
    // the course has no sentence, there is no microphone (the learner is
    // told) or another program recognises (told too).
    bool start(int record);
    void stop();
    bool running() const { return running_; }
    int sentenceIndex() const { return index_; }
    // The sentence the course waits for; empty while it plays.
    const QString& target() const { return target_; }
    // The recogniser listens for the learner now.
    bool listening() const { return listening_; }
    // The last line recognised: its score line and word marks.
    const QString& lastResult() const { return result_.text; }
    const RecognitionTurn& turn() const { return turn_; }
    // The sentences said since the check began or the course last came to
    // its end, where the round's summary (RoundSummaryText) is told.
    const RoundTally& round() const { return round_; }

    void onTimer(int id) override;

private:
    struct ResultLog final : ScoreLog {
        QString text;
        void appendText(const QString& t) override { text += t; }
        void highlightEvery(const QString&, HighlightColour) override {}
        void scrollToEnd() override {}
    };

    void prepare(int record);
    void waitForSentenceEnd();
    void judge();
    void setListening(bool listening);
    void goOn();
    QDateTime now() const;
    void beginRound();

    TimerHost timers_;
    SentenceCheckParts& parts_;
    ResultLog result_;
    RecognitionTurn turn_;
    TurnStart start_;
    bool running_ = false;
    bool listening_ = false;
    bool runsStarted_ = false;
    int index_ = 0;
    int prepared_ = -1; // the sentence whose model was last asked for
    QString target_;
    RoundTally round_;
};

inline constexpr int kRoundNoticeSeconds = 10;

} // namespace lumo
