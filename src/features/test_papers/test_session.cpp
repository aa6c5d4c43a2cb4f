/*
 * Runs one test paper from shuffling to marking and redoing. The lists filled by start() run in
 * parallel: index i belongs to the item numbered i + 1. Showing a question stores its number and
 * asks the view for a page; once that page has loaded, the marks are drawn into it by script. An
 * option click comes back as a navigation request, which records the answer and moves on.
 * Submission compares answers with keys, and redoWrong() reopens the paper for the questions that
 * failed.
 */
#include "features/test_papers/test_session.h"

#include "features/test_papers/question_generators.h"
#include "stores/keyword_store.h"

namespace lumo {

// Each draw takes its number out of the free list, so none repeats. Without a random function the
// first free number is used, which gives 1..count in ascending order.
std::vector<int> ShuffledOrder(int count, const std::function<int(int)>& random)
{
    std::vector<int> free;
    for (int n = 1; n <= count; ++n)
        free.push_back(n);
    std::vector<int> order;
    while (!free.empty()) {
        const int at = random ? random(int(free.size())) % int(free.size()) : 0;
        order.push_back(free[std::size_t(at)]);
        free.erase(free.begin() + at);
    }
    return order;
}

QString QuestionKindLabel(int kind)
{
    static const char* const labels[] = {"拼音辨别", "外形相似", "发音相似", "近义词", "反义词",
                                         "汉字构造", "词语搭配", "选词填空"};
    return kind >= 1 && kind <= 8 ? QString::fromUtf8(labels[kind - 1]) : QString();
}

StudyResult QuestionStudyResult(const QuestionMark& mark)
{
    StudyResult result;
    const QString label = QuestionKindLabel(mark.kind);
    result.item = {StudyKind::Question, mark.word,
                   label.isEmpty() ? QStringLiteral("试卷") : QStringLiteral("试卷·") + label};
    result.right = mark.right;
    return result;
}

// Whole-number division drops the fraction: 2 right of 3 gives 200 / 3 = 66. Zero questions score
// 0 instead of dividing by zero.
QString ScoreText(int questions, int correct)
{
    return QStringLiteral("共%1题,对%2题,得%3分。").arg(questions).arg(correct).arg(questions ? correct * 100 / questions : 0);
}

QString OptionMarkScript(const QString& option, const QString& colour)
{
    return QStringLiteral("javascript:document.getElementById('%1').src = './/%2//%1.png'; void(0);")
        .arg(option, colour);
}

TestSession::TestSession(NoticeSink& notices, AppPaths paths, TestView& view)
    : notices_(notices), paths_(std::move(paths)), view_(view)
{
}

void TestSession::start(const std::vector<TestQuestion>& questions, const QString& testId,
                        const QStringList& kindLabels, const std::function<int(int)>& random)
{
    const std::vector<int> shuffled = ShuffledOrder(int(questions.size()), random);
    order_.clear();
    keys_.clear();
    answers_.clear();
    speech_.clear();
    words_.clear();
    kinds_.clear();
    toMark_.clear();
    for (int n : shuffled) {
        const TestQuestion& q = questions[std::size_t(n - 1)];
        order_.push_back(q.number > 0 ? q.number : n);
        // Read before kinds_ grows, so this is the question's index from 0; the first submission
        // marks the whole paper.
        toMark_.push_back(int(kinds_.size()));
        kinds_.push_back(q.kind);
        keys_.append(q.key);
        speech_.append(q.speech);
        words_.append(q.word);
        answers_.append(QString());
    }
    testId_ = testId;
    labels_ = kindLabels;
    submitted_ = false;
    current_ = 0;
    // Done before the empty check, so that a paper without questions also replaces the list of the
    // previous one.
    view_.setQuestionItems(count());
    if (order_.empty()) {
        notices_.showNotice(NoticeError, kNoQuestionsNotice, 3);
        return;
    }
    showQuestion(1, true);
}

// The page number comes from order_, not from the display number: if the third item holds question
// 7, TempNo becomes 7, and its answer page ends in Answer.html instead of .html.
QString TestSession::pageOf(int number, bool answerPage) const
{
    const int page = number >= 1 && number <= count() ? order_[std::size_t(number - 1)] : 0;
    QString path = QString(paths_.at(PathId::TestPage)).replace(QStringLiteral("TempNo"), QString::number(page));
    if (answerPage)
        path.replace(QStringLiteral(".html"), QStringLiteral("Answer.html"));
    return path;
}

void TestSession::showQuestion(int number, bool speak)
{
    // Stored before the page is requested, because pageLoaded() uses it to choose the marks to
    // draw.
    current_ = number;
    // After marking, a wrongly answered question shows its answer page.
    const bool wrong = submitted_ && answers_.value(number - 1).trimmed() != keys_.value(number - 1).trimmed();
    view_.showPage(pageOf(number, wrong));
    view_.selectItem(number);
    const QString said = speech_.value(number - 1);
    if (speak && !said.isEmpty())
        view_.speak(said);
}

bool TestSession::navigationRequested(const QString& url)
{
    if (!url.startsWith(kAnswerScheme))
        return false;
    if (!running() || current_ < 1)
        return true;
    answers_[current_ - 1] = url.mid(kAnswerScheme.size()).trimmed();
    view_.setItemIcon(current_, IconAnswered);
    // The search runs from the item after the current one to the end, then from the top. With item
    // 3 of 5 just answered and items 1 and 5 open, index 3 is filled and index 4 is empty, so item
    // 5 comes next.
    int next = -1;
    for (int g = current_; g < count() && next < 0; ++g)
        if (answers_[g].isEmpty())
            next = g;
    for (int g = 0; g < count() && next < 0; ++g)
        if (answers_[g].isEmpty())
            next = g;
    if (next >= 0)
        showQuestion(next + 1, true);
    else
        notices_.showNotice(NoticeInformation, kAllAnsweredNotice, 5);
    return true;
}

void TestSession::pageLoaded()
{
    if (current_ < 1 || current_ > count())
        return;
    const QString answer = answers_[current_ - 1].trimmed();
    if (!submitted_) {
        if (!answer.isEmpty())
            view_.runScript(OptionMarkScript(answer, QStringLiteral("green")));
        return;
    }
    const QString key = keys_[current_ - 1].trimmed();
    view_.runScript(OptionMarkScript(key, QStringLiteral("green")));
    if (answer != key && !answer.isEmpty())
        view_.runScript(OptionMarkScript(answer, QStringLiteral("red")));
}

void TestSession::itemChosen(int number)
{
    if (number >= 1 && number <= count() && number != current_)
        showQuestion(number, true);
}

void TestSession::submit()
{
    if (!running() || submitted_)
        return;
    // A null string equals any empty one, so this also finds answers cleared for a redo. Only the
    // list selection moves there; current_ and the page stay.
    const qsizetype open = answers_.indexOf(QString());
    if (open >= 0) {
        view_.selectItem(int(open) + 1);
        notices_.showNotice(NoticeError, kUnfinishedNotice, 5);
        if (!view_.confirm(kSubmitQuestion))
            return;
    }
    submitted_ = true;
    // Answers that were right in an earlier round count too, though their items have been removed,
    // hence the hasItem() check.
    int correct = 0;
    for (int i = 0; i < count(); ++i) {
        const bool right = answers_[i].trimmed() == keys_[i].trimmed();
        correct += right ? 1 : 0;
        if (view_.hasItem(i + 1))
            view_.setItemIcon(i + 1, right ? IconRight : IconWrong);
    }
    // toMark_ holds the questions of this round, so a redo does not report the earlier right
    // answers again.
    std::vector<QuestionMark> marks;
    for (int i : toMark_)
        marks.push_back({kinds_[std::size_t(i)], words_[i], answers_[i].trimmed(), keys_[i].trimmed(),
                         answers_[i].trimmed() == keys_[i].trimmed()});
    toMark_.clear();
    if (markListener_ && !marks.empty())
        markListener_(marks);
    // The id is cleared after use, so only the first submission of a paper shows and logs a score.
    if (testId_.size() > 1 && count() > 0) {
        const QString score = ScoreText(count(), correct);
        notices_.showNotice(NoticeInformation, score, 5);
        AppendStudyLog(paths_.at(PathId::StudyLogStore), testId_,
                       score + QStringLiteral("题型:") + labels_.join(QString()));
        testId_.clear();
    }
    // The question in sight shows its marks.
    showQuestion(current_, false);
}

void TestSession::redoWrong()
{
    if (!running() || !submitted_)
        return;
    std::vector<int> wrong;
    for (int i = 0; i < count(); ++i)
        if (answers_[i].trimmed() != keys_[i].trimmed())
            wrong.push_back(i);
    if (wrong.empty()) {
        notices_.showNotice(NoticeInformation, kNoWrongNotice, 3);
        return;
    }
    // The remaining items keep their numbers, which still match the list indexes. Right answers
    // stay in answers_, so the search for the next open question passes over them.
    for (int i = 0; i < count(); ++i) {
        if (answers_[i].trimmed() != keys_[i].trimmed())
            view_.setItemIcon(i + 1, IconUnanswered);
        else
            view_.removeItem(i + 1);
    }
    for (int i : wrong)
        answers_[i].clear();
    toMark_ = wrong;
    submitted_ = false;
    showQuestion(wrong.front() + 1, false);
}

} // namespace lumo
