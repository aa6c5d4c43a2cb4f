// Taking a test paper: the shuffle, an option chosen and the next unanswered
// question shown (wrapping round), the marks on every page load, submitting
// with the score and one study-log line, redoing only the wrong questions.
#include "features/test_papers/question_generators.h"
#include "features/test_papers/test_session.h"
#include "stores/keyword_store.h"
#include "tests/engines/voice/voice_fakes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace lumo {
namespace {

// Drives a TestSession against a view that only records what it is told, with real study-log
// storage in a temporary folder. The fixture starts a paper from a string of keys, answers it
// through the session's navigation handler, and reads the effects back from the recorded icons,
// pages, scripts and notices. Nothing loads a page here, so a test has to call pageLoaded() itself
// before the marking scripts appear.
struct FakeTestView final : TestView {
    int items = 0;
    std::map<int, int> icons;
    std::set<int> removed;
    std::vector<int> selected;
    QStringList pages, scripts, spoken;
    bool answerOk = true;
    int asked = 0;
    void setQuestionItems(int count) override
    {
        items = count;
        // Icons and removals belong to one paper, so a new item list drops both; numbers start at
        // 1.
        icons.clear();
        removed.clear();
        for (int n = 1; n <= count; ++n)
            icons[n] = IconUnanswered;
    }
    // A removed item keeps its number and the others are not renumbered, so after a redo the
    // numbers can have gaps.
    bool hasItem(int number) const override { return number >= 1 && number <= items && !removed.count(number); }
    void setItemIcon(int number, int icon) override { icons[number] = icon; }
    void removeItem(int number) override { removed.insert(number); }
    void selectItem(int number) override { selected.push_back(number); }
    // Only the file name is kept, because the folder is a different temporary one on each run.
    void showPage(const QString& path) override { pages.append(QFileInfo(path).fileName()); }
    void runScript(const QString& script) override { scripts.append(script); }
    bool confirm(const QString&) override
    {
        // Counts the question and answers with answerOk, so a test can play both the pupil who
        // agrees and the one who declines.
        ++asked;
        return answerOk;
    }
    void speak(const QString& text) override { spoken.append(text); }
};

class TestSessionTest : public ::testing::Test {
protected:
    // `keys` of questions 1.., shown in generation order (the draw always takes the first free place).
    void start(const QString& keys)
    {
        // The n-th character of keys becomes the key of question n, with 词n as its text and 说n as
        // what is spoken. Every question has type 1. An empty string gives an empty paper.
        std::vector<TestQuestion> questions;
        for (int i = 0; i < keys.size(); ++i)
            questions.push_back({1, QStringLiteral("词%1").arg(i + 1), QString(keys[i]), QStringLiteral("说%1").arg(i + 1)});
        // The time string comes back as strkeyword in the log line, and each type name carries its
        // own trailing space as separator.
        session.start(questions, QStringLiteral("20240305143009"), {QStringLiteral("拼音辨别 "), QStringLiteral("近义词 ")},
                      [](int) { return 0; });
    }
    // Answers whichever question is current, so the order of calls decides which question gets the
    // option.
    void answer(const char* option) { EXPECT_TRUE(session.navigationRequested(QStringLiteral("clickanswer:") + option)); }
    QStringList logLines() const
    {
        // If the store can't be read the list stays empty, and the comparison in the test fails
        // instead of a null table being used.
        const auto table = QueryStore(paths.at(PathId::StudyLogStore), false, QStringLiteral("select strkeyword, strlog from tablename"));
        QStringList out;
        if (table)
            for (const QStringList& row : table->rows)
                out.append(row.value(0) + QLatin1Char('|') + row.value(1));
        return out;
    }

    // Order matters: paths is built from dir, and session takes notices, paths and view, so these
    // must be constructed before it and outlive it.
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    testing::RecordingNotices notices;
    FakeTestView view;
    TestSession session{notices, paths, view};

    // The temporary folder starts empty, so the study log's directory is made before a submission
    // writes there.
    void SetUp() override { QDir().mkpath(QFileInfo(paths.at(PathId::StudyLogStore)).absolutePath()); }
    QString lastNotice() const { return notices.shown.empty() ? QString() : notices.shown.back().text; }
};

TEST(TestShuffle, EveryQuestionOnceInTheDrawnOrder)
{
    // Each draw is an index into the numbers still free: 2 of 1..5 gives 3, 0 gives 1, 1 of 2, 4,
    // 5 gives 4, then 2 and 5 are left.
    std::vector<int> draws{2, 0, 1, 0, 0};
    std::size_t d = 0;
    EXPECT_EQ(ShuffledOrder(5, [&](int) { return draws[d++]; }), (std::vector<int>{3, 1, 4, 2, 5}));
    EXPECT_TRUE(ShuffledOrder(0, [](int) { return 0; }).empty());
    // The score is cut, not rounded: 2 of 3 is 66.67 and shows as 66.
    EXPECT_EQ(ScoreText(3, 2), QStringLiteral("共3题,对2题,得66分。"));
    EXPECT_EQ(OptionMarkScript(QStringLiteral("2"), QStringLiteral("red")),
              QStringLiteral("javascript:document.getElementById('2').src = './/red//2.png'; void(0);"));
}

TEST_F(TestSessionTest, AnsweringMovesToTheNextUnansweredQuestionAndWrapsRound)
{
    start(QStringLiteral("12341"));
    EXPECT_EQ(view.pages.back(), QStringLiteral("TestQst1.html"));
    EXPECT_EQ(view.spoken, QStringList{QStringLiteral("说1")});
    // A link that is not an answer is not taken by the session.
    EXPECT_FALSE(session.navigationRequested(QStringLiteral("file:///elsewhere.html")));
    session.itemChosen(3);
    answer("2");
    EXPECT_EQ(view.icons[3], IconAnswered);
    EXPECT_EQ(session.current(), 4);
    answer("4");
    answer("1");
    EXPECT_EQ(session.current(), 1); // 5 answered: back to the first open one
    answer("1");
    answer("2");
    EXPECT_EQ(session.current(), 2);
    EXPECT_EQ(lastNotice(), kAllAnsweredNotice);
    // Answers are kept by question number, not by the order given; question 3 holds 2 although its
    // key is 3.
    EXPECT_EQ(session.answers(), (QStringList{"1", "2", "2", "4", "1"}));
    // The chosen option is green when the page has loaded.
    session.pageLoaded();
    EXPECT_EQ(view.scripts.back(), OptionMarkScript(QStringLiteral("2"), QStringLiteral("green")));
}

TEST_F(TestSessionTest, SubmittingMarksLogsOnceAndShowsTheRightAnswers)
{
    start(QStringLiteral("1111111111"));
    // Options 2, 3 and 4 go to questions 3, 6 and 9, which leaves 7 of 10 right.
    for (const char* a : {"1", "1", "2", "1", "1", "3", "1", "1", "4", "1"})
        answer(a);
    session.submit();
    EXPECT_TRUE(session.submitted());
    EXPECT_EQ(lastNotice(), QStringLiteral("共10题,对7题,得70分。"));
    EXPECT_EQ(logLines(), QStringList{QStringLiteral("20240305143009|共10题,对7题,得70分。题型:拼音辨别 近义词")}); // (the reader trims)
    EXPECT_EQ(view.icons[3], IconWrong);
    EXPECT_EQ(view.icons[4], IconRight);
    session.submit();
    EXPECT_EQ(logLines().size(), 1);
    // A wrong question shows its answer page, its key green and the choice red.
    session.itemChosen(3);
    EXPECT_EQ(view.pages.back(), QStringLiteral("TestQst3Answer.html"));
    view.scripts.clear();
    session.pageLoaded();
    EXPECT_EQ(view.scripts, (QStringList{OptionMarkScript("1", "green"), OptionMarkScript("2", "red")}));
    // A question answered rightly keeps its ordinary page after submission, with a single green
    // mark.
    session.itemChosen(4);
    EXPECT_EQ(view.pages.back(), QStringLiteral("TestQst4.html"));
    view.scripts.clear();
    session.pageLoaded();
    EXPECT_EQ(view.scripts, QStringList{OptionMarkScript("1", "green")});

    // Redo: the right ones leave the list, the wrong ones are open again.
    view.spoken.clear();
    session.redoWrong();
    EXPECT_FALSE(session.submitted());
    EXPECT_EQ(view.removed, (std::set<int>{1, 2, 4, 5, 7, 8, 10}));
    EXPECT_EQ(view.icons[6], IconUnanswered);
    EXPECT_EQ(session.current(), 3);
    EXPECT_TRUE(view.spoken.isEmpty());
    // From 3 the next open question is 6, since 4 and 5 have left the list.
    answer("1");
    EXPECT_EQ(session.current(), 6);
}

TEST_F(TestSessionTest, EachSubmissionHandsTheMarksOfWhatItMarked)
{
    std::vector<std::vector<QuestionMark>> handed;
    session.setMarkListener([&](const std::vector<QuestionMark>& marks) { handed.push_back(marks); });
    start(QStringLiteral("121"));
    for (const char* a : {"1", "1", "1"})
        answer(a);
    session.submit();
    // A second submit of the same paper hands over nothing more.
    session.submit();
    ASSERT_EQ(handed.size(), 1u);
    // In each mark the choice comes before the key: question 2 was answered 1 where the key is 2.
    EXPECT_EQ(handed[0], (std::vector<QuestionMark>{{1, QStringLiteral("词1"), "1", "1", true},
                                                    {1, QStringLiteral("词2"), "1", "2", false},
                                                    {1, QStringLiteral("词3"), "1", "1", true}}));
    session.redoWrong();
    answer("2");
    session.submit();
    ASSERT_EQ(handed.size(), 2u);
    // After the redo only question 2 is marked again; the earlier right ones are not handed over
    // twice.
    EXPECT_EQ(handed[1], (std::vector<QuestionMark>{{1, QStringLiteral("词2"), "2", "2", true}}));

    const StudyResult result = QuestionStudyResult(handed[0][1]);
    // The type name is found from the mark's type number, as the mark carries no name.
    EXPECT_EQ(result.item, (StudyItem{StudyKind::Question, QStringLiteral("词2"), QStringLiteral("试卷·拼音辨别")}));
    EXPECT_EQ(result.right, false);
    EXPECT_EQ(result.score, std::nullopt);
}

TEST_F(TestSessionTest, AnUnfinishedPaperIsSubmittedOnlyWhenConfirmed)
{
    start(QStringLiteral("123"));
    answer("1");
    view.answerOk = false;
    session.submit();
    EXPECT_FALSE(session.submitted());
    EXPECT_EQ(view.asked, 1);
    // Declining leaves the paper open and selects question 2, the first without an answer.
    EXPECT_EQ(view.selected.back(), 2);
    EXPECT_EQ(lastNotice(), kUnfinishedNotice);
    view.answerOk = true;
    session.submit();
    EXPECT_TRUE(session.submitted());
    // Unanswered questions count as wrong: 1 of 3 gives 33.
    EXPECT_EQ(lastNotice(), QStringLiteral("共3题,对1题,得33分。"));
}

TEST_F(TestSessionTest, RedoWithNothingWrongChangesNothing)
{
    start(QStringLiteral("21"));
    answer("2");
    answer("1");
    session.submit();
    session.redoWrong();
    EXPECT_EQ(lastNotice(), kNoWrongNotice);
    // With nothing to redo the paper stays submitted and keeps its items and marks.
    EXPECT_TRUE(session.submitted());
    EXPECT_TRUE(view.removed.empty());
    EXPECT_EQ(view.icons[1], IconRight);
}

TEST_F(TestSessionTest, NoQuestionsIsANotice)
{
    start(QString());
    EXPECT_EQ(lastNotice(), kNoQuestionsNotice);
    EXPECT_FALSE(session.running());
    EXPECT_TRUE(view.pages.isEmpty());
}

} // namespace
} // namespace lumo
