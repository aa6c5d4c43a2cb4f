// 汉字拼装 in the real web engine (offscreen) with the character data of the
// build: a game of 明, the cells of 日 and 月 clicked through the page, the
// first cell becoming 明 with its information in the log, then split again;
// and the whole feature: the page made on its worker, the hint after its walk.

#include "core/app_paths.h"
#include "core/command_router.h"
#include "core/process_registry.h"
#include "core/timer_host.h"
#include "features/character_game/character_game_feature.h"
#include "features/character_game/game_session.h"
#include "features/character_game/ui/game_dialog.h"
#include "stores/character_data.h"
#include "tests/built_character_data.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/feature_fakes.h"
#include "tests/wait_for.h"
#include "uikit/rich_text_box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace lumo {
namespace {

const AppPaths kBuilt{QStringLiteral(LUMO_BUILD_BIN)};

// A program folder of its own in `dir`, its stores linked from the build.
void linkBuiltData(const QTemporaryDir& dir)
{
    linkBuiltCharacterData(kBuilt, dir.path());
    // The data build lays out the game's blank page: without it the page
    // shows the browser's "file not found".
    const QString page = dir.filePath(QStringLiteral("AppData/Common/GrayBlank.html"));
    QFile::copy(kBuilt.at(PathId::GrayBlankPage), page);
    ASSERT_TRUE(QFileInfo::exists(page));
}

struct BuiltProgram {
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    BuiltProgram() { linkBuiltData(dir); }
};

TEST(GameWindow, TheCellsOf明AreClickedTogetherAndSplitAgain)
{
    ASSERT_TRUE(QFileInfo::exists(kBuilt.at(PathId::CharacterTableFile))) << "no character data: build first";
    const BuiltProgram program;
    const AppPaths& paths = program.paths;

    QtTimerClock clock;
    AppState state;
    testing::RecordingNotices notices;
    std::unique_ptr<GameSession> session;
    int loads = 0;
    QStringList spoken;
    CHanZiGameDlg::Handlers h;
    h.navigation = [&](const QString& url) { return session->navigationRequested(url); };
    h.loaded = [&] { ++loads; };
    h.speak = [&](const QString& t) { spoken.append(t); };
    CHanZiGameDlg dialog(1.0, h);
    dialog.resize(1000, 700);
    dialog.show();
    session = std::make_unique<GameSession>(clock, state, notices, paths, dialog);
    session->setTables(GameTables::from(LoadCharacterData(paths)));
    session->setRandom([](int) { return 0; });
    const QSize area = dialog.pageArea();
    ASSERT_TRUE(session->start({QStringLiteral("明")}, GeometryOf(area.width(), area.height())));
    ASSERT_TRUE(waitFor([&] { return dialog.browser()->url().toString().contains(QStringLiteral("HanZiGame-1")) && loads > 0; }, 30000));
    const qsizetype sun = session->cells().indexOf(QStringLiteral("日"));
    const qsizetype moon = session->cells().indexOf(QStringLiteral("月"));
    ASSERT_GE(sun, 0);
    ASSERT_GE(moon, 0);

    auto click = [&](qsizetype cell) {
        dialog.browser()->page()->runJavaScript(
            QStringLiteral("document.querySelector('a[href=\"clickhanzi:%1\"]').click();").arg(cell));
    };
    click(sun);
    ASSERT_TRUE(waitFor([&] { return session->selectedCells()[0] == int(sun); }, 5000)) << "the click was not caught";
    const int before = loads;
    click(moon);
    ASSERT_TRUE(waitFor([&] { return session->cells().value(sun) == QStringLiteral("明"); }, 5000));
    EXPECT_TRUE(session->cells().value(moon).isEmpty());
    EXPECT_TRUE(dialog.log()->toPlainText().startsWith(QStringLiteral("明")));
    EXPECT_TRUE(dialog.log()->toPlainText().contains(QStringLiteral("读音")));
    ASSERT_FALSE(spoken.isEmpty());
    // The page is reloaded to show 明 in the first cell.
    ASSERT_TRUE(waitFor([&] { return loads > before; }, 5000));

    // Taken apart again: 明 selected, then split.
    click(sun);
    ASSERT_TRUE(waitFor([&] { return session->selectedCells()[0] == int(sun); }, 5000));
    session->splitCharacter();
    EXPECT_TRUE(session->cells().contains(QStringLiteral("日")));
    EXPECT_TRUE(session->cells().contains(QStringLiteral("月")));
    EXPECT_FALSE(session->cells().contains(QStringLiteral("明")));
}


TEST(GameFeature, ThePageIsMadeOnAWorkerAndTheHintFollowsItsWalk)
{
    ASSERT_TRUE(QFileInfo::exists(kBuilt.at(PathId::CharacterTableFile))) << "no character data: build first";
    const BuiltProgram program;
    const AppPaths& paths = program.paths;
    QtTimerClock clock;
    AppState state;
    UiSettings settings;
    testing::RecordingNotices notices;
    ProcessRegistry processes;
    testing::FixedCombos box; // the 汉字 box
    box.shown = QStringLiteral("日月明");
    testing::NoStatus status;
    const CharacterData data = LoadCharacterData(paths);
    FeatureContext context{clock, state, settings, notices, paths, processes, box, status};
    context.characterData = [&]() -> const CharacterData& { return data; };
    CharacterGameFeature feature(context);
    std::unique_ptr<QWidget> pane(feature.createPaneDialog());
    pane->resize(1000, 700);
    pane->show();
    CommandRouter router;
    feature.registerCommands(router);

    ASSERT_TRUE(router.execute(32977));
    EXPECT_EQ(state.activityMode, ActivityAssemblyGame);
    EXPECT_EQ(state.appIdle, 0) << "the page's pictures are made on the worker";
    EXPECT_TRUE(feature.buildingPage());
    ASSERT_TRUE(waitFor([&] { return !feature.buildingPage(); }, 30000));
    EXPECT_EQ(state.appIdle, 1);
    EXPECT_TRUE(waitFor([&] { return feature.dialog()->browser()->url().toString().contains(QStringLiteral("HanZiGame-1")); }, 10000));

    // The hint: the program is busy while the table is walked, then the
    // character is written into the log.
    const QString expected = HintCharacter(feature.session()->tables(), feature.session()->catalogue());
    ASSERT_FALSE(expected.isEmpty()) << "日 and 月 make 明";
    notices.shown.clear();
    ASSERT_TRUE(router.execute(32970));
    EXPECT_EQ(state.appIdle, 0);
    ASSERT_TRUE(waitFor([&] { return feature.dialog()->log()->toPlainText().contains(expected); }, 10000));
    EXPECT_EQ(state.appIdle, 1);
    ASSERT_FALSE(notices.shown.empty()) << "no progress while the table was walked";
    EXPECT_TRUE(notices.shown.front().text.startsWith(QStringLiteral("正在处理，进度："))) << notices.shown.front().text.toStdString();
}

} // namespace
} // namespace lumo
