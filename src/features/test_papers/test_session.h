#pragma once
// A test paper being taken: the questions in shuffled order listed as
// "第%d题" with their state icons, one question page in sight, a click on an
// option recorded and the next unanswered question shown, the chosen and
// (after marking) the right options highlighted on every page load,
// marking with the score and a study-log line, and redoing the wrong ones.

#include "core/app_paths.h"
#include "core/notice_sink.h"
#include "core/study_result.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace lumo {

struct TestQuestion;

enum QuestionIcon : int { IconUnanswered = 0, IconAnswered = 1, IconRight = 2, IconWrong = 3 };

// The test pane as the session drives it. Items are numbered from 1.
class TestView {
public:
    virtual ~TestView() = default;
    virtual void setQuestionItems(int count) = 0; // "第1题" … with icon 0
    virtual bool hasItem(int number) const = 0;
    virtual void setItemIcon(int number, int icon) = 0;
    virtual void removeItem(int number) = 0;
    virtual void selectItem(int number) = 0;
    virtual void showPage(const QString& path) = 0;
    // Runs a script in the page in sight.
    virtual void runScript(const QString& script) = 0;
    // OK/Cancel; true for OK.
    virtual bool confirm(const QString& question) = 0;
    virtual void speak(const QString& text) = 0;
};

// One question as a submission marked it.
struct QuestionMark {
    int kind = 0;  // 1–8, the kinds of question_generators
    QString word;  // the word the question is built on
    QString answer; // the option chosen, "1" to "4", empty when none was
    QString key;   // the correct option
    bool right = false;
    bool operator==(const QuestionMark&) const = default;
};

// "拼音辨别" … "选词填空" for kinds 1 to 8, empty for any other.
QString QuestionKindLabel(int kind);
// The study record's result of a marked question: the word under the kind's
// test ("试卷·拼音辨别"), right or wrong.
StudyResult QuestionStudyResult(const QuestionMark& mark);

inline const QString kNoQuestionsNotice = QStringLiteral("没有试题！");
inline const QString kAllAnsweredNotice = QStringLiteral("您已经完成测试，确认无误后可以自己交卷。");
inline const QString kUnfinishedNotice = QStringLiteral("您的考题还没有完成！");
inline const QString kSubmitQuestion = QStringLiteral("您确定要交卷吗！");
inline const QString kNoWrongNotice = QStringLiteral("您没有错题！");
inline const QString kAnswerScheme = QStringLiteral("clickanswer:");

// Question numbers 1..count in random order: each place drawn from the free
// ones with `random` (n: a number below n).
std::vector<int> ShuffledOrder(int count, const std::function<int(int)>& random);
// "共10题,对7题,得70分。"
QString ScoreText(int questions, int correct);
// The script that swaps an option-number picture ("1") for a coloured one.
QString OptionMarkScript(const QString& option, const QString& colour);

class TestSession {
public:
    TestSession(NoticeSink& notices, AppPaths paths, TestView& view);

    // A new paper: `questions` shuffled, each shown from its pages' number
    // (the place in the list, from 1, when it has none); the log key and the
    // labels of the kinds that were on.
    void start(const std::vector<TestQuestion>& questions, const QString& testId, const QStringList& kindLabels,
               const std::function<int(int)>& random);
    // The browser is about to open `url`; true when the session took it
    // (an option chosen) and the navigation is to be cancelled.
    bool navigationRequested(const QString& url);
    // A page has finished loading: the marks of the question in sight.
    void pageLoaded();
    // The pupil chose an item of the tree.
    void itemChosen(int number);
    void submit();
    // Called on every submission with the marks of the questions it marked:
    // all of them the first time, after "错题重做" the ones redone.
    void setMarkListener(std::function<void(const std::vector<QuestionMark>&)> listener)
    {
        markListener_ = std::move(listener);
    }
    void redoWrong();

    bool running() const { return !keys_.empty(); }
    bool submitted() const { return submitted_; }
    int current() const { return current_; }
    int count() const { return int(keys_.size()); }
    const std::vector<int>& order() const { return order_; }
    const QStringList& answers() const { return answers_; }
    const QStringList& keys() const { return keys_; }
    const QStringList& words() const { return words_; }

private:
    void showQuestion(int number, bool speak);
    QString pageOf(int number, bool answerPage) const;

    NoticeSink& notices_;
    AppPaths paths_;
    TestView& view_;
    std::vector<int> order_; // question numbers in display order
    QStringList keys_, answers_, speech_, words_;
    QString testId_;
    std::vector<int> kinds_;
    std::vector<int> toMark_; // the questions the next submission marks
    std::function<void(const std::vector<QuestionMark>&)> markListener_;
    QStringList labels_;
    int current_ = 0;
    bool submitted_ = false;
};

} // namespace lumo
