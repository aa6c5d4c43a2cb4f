#pragma once
// "开始会话": the stored texts holding the three keywords become a pool of
// short conversations. At every turn the learner sees a numbered list of
// lines to say, says one, and the machine answers with the line that follows
// it. As role A the learner begins the conversations (the list holds the
// line that follows the machine's and the lines that begin one); as role B
// the machine begins each one, said and written in the log like its
// answers, and the list holds the line that answers it. Timers: 475 (new options), 476 (show them), 477 (the learner chooses),
// 478 (the machine answers), 479 (after the answer).

#include "core/command_ids.h"
#include "core/ribbon_combos.h"
#include "features/dialogue/options_builder.h"
#include "features/dialogue/practice_frame.h"

namespace lumo {

inline const QString kKeywordsMissingNotice = QStringLiteral("获取关键字失败！");
inline const QString kNoOptionsNotice = QStringLiteral("没有可用于对话的句子。");
inline const QString kConversationOverNotice = QStringLiteral("会话结束！");
inline const QString kNotHeardNotice = QStringLiteral("我没听清楚，请再说一遍。");
inline const QString kNothingToRecogniseNotice =
    QStringLiteral("这些句子里没有软件能听懂的英语单词，会话无法继续。请换一组关键字。");

// The three keyword boxes, in order.
inline constexpr int kKeywordBoxes[] = {command::Keyword1, command::Keyword2, command::Keyword3};

class SelectiveConversation final : public PracticeMode, public TimerClient {
public:
    static constexpr int kNewOptionsTimer = 475;
    static constexpr int kShowOptionsTimer = 476;
    static constexpr int kChooseTimer = 477;
    static constexpr int kAnswerTimer = 478;
    static constexpr int kAfterAnswerTimer = 479;
    static constexpr int kTickMs = 100;
    static constexpr int kAnswerTickMs = 1000;

    SelectiveConversation(TimerClock& clock, PracticeFrame& frame, RibbonCombos& keywords, QString userStore,
                          QString mainStore);

    // Command 32913.
    void toggle();
    OptionsBuilder& optionsBuilder() { return builder_; }

    void killTimers() override;
    void recogniserHeard() override;
    void onTimer(int id) override;

private:
    // BuildOptions's lines for role A: the lines that begin a conversation.
    static constexpr int kStarterLines = 1;

    void start();
    // The learner is role B: the machine says the first line of each conversation.
    bool machineOpens() const;
    // The machine begins a conversation with a line that begins one.
    void openTopic();
    void newOptions();
    void showOptions();
    void choose();
    void answer();
    void afterAnswer();

    TimerHost timers_;
    RibbonCombos& keywords_;
    QString userStore_;
    QString mainStore_;
    OptionsBuilder builder_;
    QString machineLine_;
};

} // namespace lumo
