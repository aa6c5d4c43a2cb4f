#pragma once
// What the three speaking practices of "对话训练" share: the parts they
// drive, the common start and stop (every practice timer killed, the
// recogniser stopped), the listening state on the status bar, the
// two-second hold after the machine starts speaking (timer 12), the line
// notes of the score log and the learner's recognition turn.

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/sentence_split.h"
#include "core/status_display.h"
#include "core/study_result.h"
#include "core/timer_host.h"
#include "engines/player/media_player.h"
#include "engines/recogniser/recogniser_lock.h"
#include "engines/recogniser/recognition_turn.h"
#include "engines/recogniser/round_summary.h"
#include "engines/recogniser/turn_start.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/sr_engine.h"
#include "features/dialogue/practice_panel.h"
#include "stores/keyword_store.h"

#include <QHash>
#include <functional>
#include <vector>

namespace lumo {

class ModelBuilder;
class RecogniserFiles;
class RecogniserRuns;

struct PracticeParts {
    AppState& state;
    NoticeSink& notices;
    StatusDisplay& status;
    CSREngine& engine;
    SentenceSpeaker& speaker;
    MediaPlayer& player;
    PracticePanel& panel;
    RecogniserRuns& runs;
    RecogniserFiles& files;
    ModelBuilder& builder;
    // The glossary of the word notes (loaded at start-up).
    const WordPhraseList& glossary;
    // Microphones the system offers now.
    std::function<int()> microphoneCount;
    // Held while a practice runs, so that no other program recognises with
    // the same files; null where nothing else can.
    RecogniserLock* lock = nullptr;
    // Keeps every line the learner was heard to say; null for none.
    StudyRecorder* study = nullptr;
    // The time a round takes is read from it (the system clock when empty).
    std::function<QDateTime()> now = {};
};

// The source of the lines the practices record: one for all three, so a
// line said in any of them is one item of the study record.
inline const QString kPracticeStudySource = QStringLiteral("对话训练");
inline const QString kNothingToReviewNotice = QStringLiteral("今天没有需要复习的句子。");
inline const QString kReviewDoneNotice = QStringLiteral("今天的句子复习完成了！");

class PracticeFrame;

// One practice with timers of its own; the frame kills them on every start
// and stop while the practice exists.
class PracticeMode {
public:
    explicit PracticeMode(PracticeFrame& frame);
    virtual ~PracticeMode();
    PracticeMode(const PracticeMode&) = delete;
    PracticeMode& operator=(const PracticeMode&) = delete;
    virtual void killTimers() = 0;
    // The recogniser has ended an utterance: a practice waiting for the
    // learner decides now instead of on its next tick.
    virtual void recogniserHeard() {}

protected:
    PracticeFrame& frame_;
};

// The lines numbered from 1 ("1: …"), one a line; a line that already
// begins with its own number keeps it.
QString NumberedLines(const QStringList& lines);

class PracticeFrame final : public TimerClient {
public:
    static constexpr int kGuardTimer = 12;
    static constexpr int kGuardMs = 2000;

    PracticeFrame(TimerClock& clock, PracticeParts& parts);
    ~PracticeFrame() override;
    PracticeFrame(const PracticeFrame&) = delete;
    PracticeFrame& operator=(const PracticeFrame&) = delete;

    PracticeParts& parts() { return parts_; }
    void addMode(PracticeMode* mode) { modes_.push_back(mode); }
    void removeMode(PracticeMode* mode) { std::erase(modes_, mode); }

    // The start and stop of a practice command: every practice timer killed,
    // the line index 0, the recogniser stopped, SpeechGuard set. A second
    // press switches the running practice off (false); without a microphone
    // the learner is told and nothing starts (false). Otherwise the activity
    // is set and the caller starts it (true).
    bool toggle(int activity);
    // Ends the running practice as a second press would; the boxes keep
    // their texts.
    void switchOff();
    // Ends any practice and empties the script box and both logs (another
    // activity takes over).
    void stopPractice();

    // "请大声说英语" (the learner should speak) or "准备中...".
    void setListening(bool listening);
    bool listening() const { return listening_; }

    // The machine begins to speak: SpeechGuard is cleared and set again by
    // timer 12 two seconds later, so that a voice still starting up is not
    // taken for silence.
    void holdSpeechGuard();
    // The guard is set and neither the voice nor the sentence player sounds.
    bool machineQuiet() const;

    // Speaks the line in the voice of `role` (the recorded clip first).
    void speakAs(int role, const QString& line);
    // Writes the grammar of the line and starts building its model.
    void prepareLine(const QString& line);
    // The separator, the line, its translation and its word notes at the end
    // of the score log, scrolled to the end.
    void appendLineNotes(const QString& line, const QString& translation);

    // Starts listening for the learner's line (the phoneme run beside the
    // sentence run when asked).
    void startListening(bool withPhonemes);
    // The runs of the turn listen to the microphone and have settled
    // (TurnStart::listening). Asked on every tick (of `tickMs`) before
    // anything else reads or empties an output. The pupil is asked to speak
    // only then: words said earlier are lost or merged with the noise.
    bool recogniserListening(int tickMs) { return start_.listening(tickMs); }
    // The learner's turn as the recogniser timers see it.
    RecognitionTurn& turn() { return turn_; }
    // True when the recogniser of the turn has ended by itself: the practice
    // is switched off and the learner told. Checked while waiting.
    bool recogniserEnded();

    // Splits the script box's text into `sentences` and starts the next
    // script highlight at the top. False (the learner told) when it holds no
    // line; the practice stays on until it is switched off.
    bool takeScript();

    // The runs from now on begin with the pupil's voice as the recogniser
    // learnt it from this recognised output.
    void rememberPupilVoice(const QString& sentenceOutput);

    // "跳过": the waiting recogniser timer takes the line as heard and
    // scores whatever the phoneme run has heard so far. Outside a learner's
    // turn the next run start overwrites it.
    void skipLine();

    // The review's lines and the source each is kept under in the study
    // record; cleared when the practice is switched off.
    void setReviewSources(QHash<QString, QString> sources) { reviewSources_ = std::move(sources); }
    bool reviewing() const { return !reviewSources_.isEmpty(); }

    // A round of the lines begins: its tally and its time start afresh.
    void beginRound();
    // The round is over: its summary at the end of the score log
    // (RoundSummaryText) and, with a line said, in the study record; then
    // the next round begins.
    void endRound();
    const RoundTally& round() const { return round_; }

    int userRole() const { return userRole_; }
    void setUserRole(int role) { userRole_ = role == 2 ? 2 : 1; }

    SentenceList sentences;
    int sentenceIndex = 0;

    void onTimer(int id) override;

private:
    void resetFrame();
    QDateTime now() const;

    TimerHost timers_;
    PracticeParts& parts_;
    std::vector<PracticeMode*> modes_;
    RecognitionTurn turn_;
    TurnStart start_;
    bool listening_ = false;
    int userRole_ = 1;
    QHash<QString, QString> reviewSources_;
    RoundTally round_;
};

} // namespace lumo
