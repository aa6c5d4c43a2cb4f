// A test paper taken in the real web engine (offscreen) with the character
// data of the build: a paper of pinyin and look-alike questions on a short
// text, options clicked through the page (a number, or the option's own
// picture), the tree's icons following, the
// chosen option marked green by the page script, submitted with the score
// and the study-log line, the wrong ones redone.

#include "core/app_paths.h"
#include "features/test_papers/question_generators.h"
#include "features/test_papers/test_session.h"
#include "features/test_papers/test_tables.h"
#include "features/test_papers/ui/test_paper_panel.h"
#include "stores/keyword_store.h"
#include "tests/built_character_data.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/wait_for.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace lumo {
namespace {

const AppPaths kBuilt{QStringLiteral(LUMO_BUILD_BIN)};

// A program folder of its own whose stores are the build's (linked), so the
// pages and the study log are written here.
void layOut(const QString& program)
{
    linkBuiltCharacterData(kBuilt, program, {QStringLiteral("StudyLog.data")});
    const QString test = QFileInfo(kBuilt.at(PathId::TestPage)).absolutePath();
    QDirIterator it(test, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        if (from.contains(QStringLiteral("/png/")) || from.endsWith(QStringLiteral(".html")))
            continue;
        const QString to = program + QStringLiteral("/AppData/Resource/Test/") + QDir(test).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
}

QString pageImageSource(QWebEngineView* view, const QString& id)
{
    QString src;
    bool done = false;
    view->page()->runJavaScript(QStringLiteral("document.getElementById('%1').src").arg(id), [&](const QVariant& v) {
        src = v.toString();
        done = true;
    });
    waitFor([&] { return done; }, 5000);
    return src;
}

TEST(TestPaperWindow, APaperIsTakenMarkedAndRedoneInTheBrowser)
{
    ASSERT_TRUE(QFileInfo::exists(kBuilt.at(PathId::SamePronoHanZiStore))) << "no character data: build first";
    QTemporaryDir dir;
    layOut(dir.path());
    const AppPaths paths(dir.path());
    const TestTables tables = TestTables::load(paths);
    GenerationContext g;
    g.tables = &tables;
    g.paths = &paths;
    g.pageWidth = 900;
    g.random = [](int n) { return n > 1 ? 1 : 0; };
    const GenerationResult result =
        GenerateTestPaper(TestCharacters(tables, QStringLiteral("明天我们学习。")), {true, true, false, false, false, false, false, false}, g);
    ASSERT_GE(result.questions.size(), 4u);

    testing::RecordingNotices notices;
    std::unique_ptr<TestSession> session;
    int loads = 0;
    TestPaperPanel::Handlers h;
    h.navigation = [&](const QString& url) { return session->navigationRequested(url); };
    h.loaded = [&] {
        ++loads;
        session->pageLoaded();
    };
    TestPaperPanel panel(h);
    panel.resize(1200, 700);
    panel.show();
    panel.setConfirmAnswer(true);
    session = std::make_unique<TestSession>(notices, paths, panel);
    session->start(result.questions, QStringLiteral("20261214120000"), {QStringLiteral("拼音辨别 ")},
                   [](int) { return 0; });
    ASSERT_TRUE(waitFor([&] { return loads >= 1; }, 30000)) << "the first question page did not load";
    EXPECT_EQ(panel.tree()->topLevelItemCount(), int(result.questions.size()));

    // The pupil clicks an option in the page itself: its number, or its
    // picture (the pinyin or character shown beside the number).
    auto click = [&](int option, bool picture = false) {
        const int before = loads;
        const QString element = picture ? QStringLiteral("a[href=\"clickanswer:%1\"] img[src*=\"Answer\"]")
                                        : QStringLiteral("a[href=\"clickanswer:%1\"]");
        panel.browser()->page()->runJavaScript(
            QStringLiteral("document.querySelector('%1').click();").arg(element.arg(option)));
        return waitFor([&] { return loads > before; }, 10000);
    };
    ASSERT_TRUE(click(1, true)) << "a click on the option's picture did not answer";
    EXPECT_EQ(session->answers().value(0), QStringLiteral("1"));
    EXPECT_EQ(panel.itemIcon(1), IconAnswered);
    EXPECT_EQ(session->current(), 2);
    // Back on question 1, its choice is shown green by the page script.
    const int before = loads;
    session->itemChosen(1);
    ASSERT_TRUE(waitFor([&] { return loads > before; }, 10000));
    ASSERT_TRUE(waitFor([&] { return pageImageSource(panel.browser(), QStringLiteral("1")).contains(QStringLiteral("green")); }, 5000))
        << pageImageSource(panel.browser(), QStringLiteral("1")).toStdString();

    // Every other question answered with its key except question 2.
    for (int n = 2; n <= session->count(); ++n) {
        if (session->current() != n) {
            const int shown = loads;
            session->itemChosen(n);
            ASSERT_TRUE(waitFor([&] { return loads > shown; }, 10000)) << n;
        }
        const int key = session->keys().value(n - 1).toInt();
        ASSERT_TRUE(click(n == 2 ? key % 4 + 1 : key)) << n;
    }
    session->submit();
    ASSERT_TRUE(session->submitted());
    const int right = (session->keys().value(0) == QLatin1String("1") ? 1 : 0) + session->count() - 2;
    EXPECT_EQ(notices.shown.back().text, ScoreText(session->count(), right));
    EXPECT_EQ(panel.itemIcon(2), IconWrong);
    EXPECT_EQ(panel.itemIcon(3), IconRight);
    const auto log = QueryStore(paths.at(PathId::StudyLogStore), false, QStringLiteral("select strlog from tablename"));
    ASSERT_TRUE(log && log->rows.size() == 1);
    EXPECT_TRUE(log->rows[0].value(0).startsWith(ScoreText(session->count(), right) + QStringLiteral("题型:拼音辨别")));

    // Question 2 shows its answer page with the key green and the choice red.
    const int beforeAnswer = loads;
    session->itemChosen(2);
    ASSERT_TRUE(waitFor([&] { return loads > beforeAnswer; }, 10000));
    EXPECT_TRUE(panel.browser()->url().toString().endsWith(QStringLiteral("Answer.html")));
    const QString key = session->keys().value(1);
    const QString chosen = QString::number(key.toInt() % 4 + 1);
    EXPECT_TRUE(waitFor([&] { return pageImageSource(panel.browser(), key).contains(QStringLiteral("green")); }, 5000));
    EXPECT_TRUE(pageImageSource(panel.browser(), chosen).contains(QStringLiteral("red")));
    // Hidden, the panel lets go of its browser; shown again, the answer page is
    // back with its marks, and the session hears of no new load.
    const int beforeHide = loads;
    panel.hide();
    EXPECT_EQ(panel.browser(), nullptr);
    panel.show();
    ASSERT_NE(panel.browser(), nullptr);
    EXPECT_TRUE(waitFor([&] { return pageImageSource(panel.browser(), key).contains(QStringLiteral("green")); }, 10000));
    EXPECT_TRUE(pageImageSource(panel.browser(), chosen).contains(QStringLiteral("red")));
    EXPECT_TRUE(panel.browser()->url().toString().endsWith(QStringLiteral("Answer.html")));
    EXPECT_EQ(loads, beforeHide);

    // Redo: only the wrong ones stay.
    session->redoWrong();
    EXPECT_FALSE(session->submitted());
    EXPECT_EQ(panel.itemIcon(2), IconUnanswered);
    EXPECT_EQ(panel.itemIcon(3), -1);
}

} // namespace
} // namespace lumo
