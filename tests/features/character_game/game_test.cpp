// The character-assembly game: the tables' questions, the characters a game
// takes (the 100 limit, related characters), the cell grid and the pages,
// the shuffle, the page file, and a game played on small picture stores —
// selecting and deselecting cells, putting characters together (three-part
// characters, entries with a digit), the log and the speech, taking a
// character apart, the hint.
#include "core/app_state.h"
#include "core/timer_host.h"
#include "features/character_game/game_layout.h"
#include "features/character_game/game_session.h"
#include "features/character_game/game_tables.h"
#include "stores/character_data.h"
#include "stores/keyword_store.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace lumo {
namespace {

using Cells = std::array<int, GameSession::kSlotCount>;
// -1 marks an empty slot, because 0 is a valid cell number.
constexpr Cells kNoneSelected{-1, -1, -1, -1, -1};

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

// Rows of every shape the game meets: commas of both kinds and spaces, a
// character without components, one whose two lists differ, three parts,
// an entry with a digit, a comma only in front.
GameTables SampleTables()
{
    // The list is flat, three entries to a row: the character, its components with commas, and the
    // second list in brackets. A missing entry would shift the rows after it.
    GameTables t;
    t.triples = list({
        "好", "女,子", "[女][子]",
        "青", "青", "[青]",
        "明", "日,月", "[日][月]",
        "清", "氵, 青", "[氵][青]",
        "情", "忄，青", "[忄][青]",
        "想", "木,目,心", "[木][目][心]",
        "坏", "土,不", "[土]",
        "胡", "古,明2", "[古][明2]",
        "朋", "月,月", "[月][月]",
        "森", "木,木,木", "[木][木][木]",
        "櫹", "木,森", "[木][森]",
        "櫰", "木,坏", "[木][坏]",
        "乂", ",乂", "[乂]",
        "六", "甲,乙,丙,丁,戊,己", "[甲][乙][丙][丁][戊][己]",
    });
    // Pairs of a head and its comma list. A list may contain its own head, as for 青, or name a
    // character twice, as 林 does for 木.
    t.related = list({"青", "青,清,情,请", "日", "明,晴", "木", "林,森,林"});
    // Also pairs; 明 occurs twice so that the joining of several entries can be tested.
    t.information = list({"明", "读音：míng", "好", "读音：hǎo", "明", "共8画"});
    return t;
}

// ---- the tables ----

TEST(GameTables, ComponentsAndTheSecondList)
{
    // 清 is written with a space after its comma and 情 with a full-width comma; both must come out
    // as two trimmed components.
    const GameTables t = SampleTables();
    EXPECT_EQ(t.componentsOf(s("清")), list({"氵", "青"}));
    EXPECT_EQ(t.componentsOf(s("情")), list({"忄", "青"}));
    EXPECT_EQ(t.componentsOf(s("想")), list({"木", "目", "心"}));
    EXPECT_TRUE(t.componentsOf(s("无")).isEmpty());
    EXPECT_EQ(t.secondListOf(s("坏")), list({"土"}));
    EXPECT_EQ(t.secondListOf(s("胡")), list({"古", "明2"}));
    EXPECT_FALSE(t.listsAgree(s("坏")));
    EXPECT_TRUE(t.listsAgree(s("想")));
    // 坏 has two components in the first list and one in the second. Lists that disagree count as 0
    // cells, the same answer as for a character without a row.
    EXPECT_EQ(t.cellsOf(s("坏")), 0);
    EXPECT_EQ(t.cellsOf(s("想")), 3);
    EXPECT_EQ(t.cellsOf(s("无")), 0);
}

TEST(GameTables, WhichCharactersHaveComponents)
{
    const GameTables t = SampleTables();
    // Only the first list matters here, so 坏 has components although its two lists disagree. Code
    // that needs cells must ask cellsOf instead.
    const struct {
        const char* character;
        bool has;
    } cases[] = {
        {"明", true}, {"情", true},  {"坏", true}, // a comma (of either kind) after the first character
        {"青", false},                             // no comma
        {"乂", false},                             // a comma only in front
        {"日", false},                             // not in the table
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.hasComponents(s(c.character)), c.has) << c.character;
}

TEST(GameTables, TheCharacterOfJoinedComponents)
{
    // The joined text is compared as a whole, with or without a comma at the end. The row of 清
    // holds a space and that of 情 a full-width comma, yet both are found by the plain form, so the
    // separators are brought into one form first.
    const GameTables t = SampleTables();
    const struct {
        const char* joined;
        const char* character;
    } cases[] = {
        {"日,月,", "明"}, {"日,月", "明"}, {"氵,青,", "清"}, {"忄,青,", "情"}, {"木,目,心,", "想"},
        {"月,日,", ""},   // the order counts
        {"木,目,", ""},   // a part of 想 is no character here
        {"日,月,月,", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.characterOf(s(c.joined)), s(c.character)) << c.joined;
}

TEST(GameTables, InformationAndRelatedCharacters)
{
    const GameTables t = SampleTables();
    // Entries for the same character are joined with # in table order. The game later splits at
    // that sign for its speech and its log.
    EXPECT_EQ(t.informationOf(s("明")), s("读音：míng#共8画"));
    EXPECT_EQ(t.informationOf(s("好")), s("读音：hǎo"));
    EXPECT_TRUE(t.informationOf(s("日")).isEmpty());
    // The character is looked for inside the lists and the whole list comes back, itself included.
    // The head 日 is not added to the result for 晴, and the second 林 is dropped from the result for
    // 森.
    EXPECT_EQ(t.relatedTo(s("情")), list({"青", "清", "情", "请"}));
    EXPECT_EQ(t.relatedTo(s("晴")), list({"明", "晴"}));
    EXPECT_EQ(t.relatedTo(s("森")), list({"林", "森"}));
    EXPECT_TRUE(t.relatedTo(s("好")).isEmpty());
}

TEST(GameTables, MadeFromTheCharacterData)
{
    CharacterData data;
    data.gameComponents = list({"明", "日,月", "[日][月]"});
    data.relatedCharacters = list({"日", "明,晴"});
    data.characterInformation = list({"明", "共8画"});
    const GameTables t = GameTables::from(data);
    EXPECT_EQ(t.triples, data.gameComponents);
    EXPECT_EQ(t.related, data.relatedCharacters);
    EXPECT_EQ(t.information, data.characterInformation);
}

// ---- the layout ----

TEST(GameLayout, CharactersOfTheCatalogueAndTheirRelatedOnes)
{
    // Filled only when the limit cuts the list, so an empty text means that nothing was left out.
    QString notice;
    // 日 and 青 have no components; 坏 has (its lists differ, which only
    // keeps it off the page); 情 brings 清 (青 has no components, 请 no row).
    EXPECT_EQ(GameCharacters(SampleTables(), list({"情", "日", "坏", "明", "青"}), &notice),
              list({"情", "坏", "明", "清"}));
    EXPECT_TRUE(notice.isEmpty());
}

TEST(GameLayout, AtMostOneHundredCharacters)
{
    GameTables t;
    QStringList catalogue;
    for (int i = 0; i < 150; ++i) {
        // Consecutive code points give 150 different characters, so no duplicate can lower the
        // count and only the limit decides.
        const QString c(QChar(0x4E00 + i));
        t.triples << c << s("甲,乙") << s("[甲][乙]");
        catalogue << c;
    }
    // Exactly 100 entries pass without a notice; the 101st is what triggers it.
    const struct {
        int entries;
        int taken;
        bool notice;
    } cases[] = {{99, 99, false}, {100, 100, false}, {101, 100, true}, {150, 100, true}};
    for (const auto& c : cases) {
        QString notice;
        const QStringList game = GameCharacters(t, catalogue.mid(0, c.entries), &notice);
        EXPECT_EQ(game, catalogue.mid(0, c.taken)) << c.entries;
        EXPECT_EQ(notice, c.notice ? s("一次最多只能设定100个汉字") : QString()) << c.entries;
    }
}

TEST(GameLayout, EightColumnsInThePageArea)
{
    // The expected cell sizes follow (width - 60) / 8 rounded down: 560 gives 500 / 8 = 62. The
    // rows are the height divided by that size, 299 / 62 = 4, and a page holds 8 times the rows,
    // 32. At a width of 60 the cell size is 0, and the rows must become 0 without a division by
    // it.
    const struct {
        int width, height;
        PageGeometry expected;
    } cases[] = {
        {540, 300, {60, 5, 40}},
        {1020, 700, {120, 5, 40}},
        {560, 299, {62, 4, 32}},
        {540, 59, {60, 0, 0}},
        {60, 300, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const PageGeometry g = GeometryOf(c.width, c.height);
        EXPECT_EQ(g.cellSize, c.expected.cellSize) << c.width << "x" << c.height;
        EXPECT_EQ(g.rows, c.expected.rows) << c.width << "x" << c.height;
        EXPECT_EQ(g.cellsPerPage, c.expected.cellsPerPage) << c.width << "x" << c.height;
    }
}

TEST(GameLayout, ANewPageWhenTheNextCharacterWouldOverflow)
{
    const GameTables t = SampleTables();
    // Cells: 明 2, 想 3, 好 2, 坏 0 (lists differ), 森 3.
    const QStringList characters = list({"明", "想", "好", "坏", "森"});
    // The starts are indexes into characters, kept as text. With 4 cells a page, 坏 at index 3
    // needs no cell and stays on the page of 好, so the next page starts at 4 and not at 3.
    const struct {
        int cellsPerPage;
        QStringList starts;
    } cases[] = {
        {5, list({"0", "2"})},           // 2+3 fits; 5+2 does not
        {4, list({"0", "1", "2", "4"})}, // 2+3, 3+2 and 2+0+3 do not fit
        {40, list({"0"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageStarts(t, characters, c.cellsPerPage), c.starts) << c.cellsPerPage;
}

TEST(GameLayout, ThePoolOfAPage)
{
    const GameTables t = SampleTables();
    const QStringList characters = list({"明", "想", "好", "坏", "森"});
    // The starts for 4 cells a page. A page runs from its own start up to the next one, and the
    // last page to the end of the characters.
    const QStringList starts = list({"0", "1", "2", "4"});
    // max is the largest number of components of one character on the page; the game uses it to
    // decide when a selection can still grow.
    const struct {
        int page;
        QStringList pool;
        int max;
    } cases[] = {
        {0, list({"日", "月"}), 2},
        {1, list({"木", "目", "心"}), 3},
        {2, list({"女", "子"}), 2}, // 坏 takes no cells
        {3, list({"木", "木", "木"}), 3},
        {4, {}, 0},
        {-1, {}, 0},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that the 0 expected for a page that does not exist must really have been
        // written.
        int max = -1;
        EXPECT_EQ(PagePool(t, characters, starts, c.page, &max), c.pool) << c.page;
        EXPECT_EQ(max, c.max) << c.page;
    }
}

TEST(GameLayout, EachItemToADrawnFreeCell)
{
    // A draw picks among the cells still free, not among all cells. a takes number 2 of 0,1,2,3; b
    // number 0 of 0,1,3; c number 1 of 1,3, which is cell 3; d gets cell 1. Read by cell this is
    // b, d, a, c.
    const std::vector<int> draws{2, 0, 1, 0};
    std::size_t d = 0;
    EXPECT_EQ(ShuffleIntoCells(list({"a", "b", "c", "d"}), [&](int) { return draws[d++]; }),
              list({"b", "d", "a", "c"}));
    // Drawing 0 each time keeps the given order; the game tests rely on this to know what lies in
    // which cell.
    EXPECT_EQ(ShuffleIntoCells(list({"a", "b", "c"}), [](int) { return 0; }), list({"a", "b", "c"}));
    // The last free cell is drawn every time.
    EXPECT_EQ(ShuffleIntoCells(list({"a", "b", "c"}), [](int n) { return n - 1; }), list({"c", "b", "a"}));
    EXPECT_TRUE(ShuffleIntoCells({}, [](int) { return 0; }).isEmpty());
}

TEST(GameLayout, ThePageFile)
{
    const QByteArray expected = QByteArray("<html>\n")
        + "<head>\n"
        + "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2314\"/>\n"
        + "<style type =\"text/css\">*{margin:0; padding:0; }</style>\n"
        + "</head >\n"
        + "<body bgcolor=\"#CFCFCF\"    oncontextmenu=self.event.returnValue=false > \n"
        + "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
        + "<tr>\n"
        + "<td><a href=\"clickhanzi:0\"><img id=\"0\"  src=\".\\png\\HZUI-HZ0.png\" width=60 height=60 /></a></td>\n"
        + "\n"
        + "<td><a href=\"clickhanzi:1\"><img id=\"1\"  src=\".\\png\\HZUI-HZ1.png\" width=60 height=60 /></a></td>\n"
        + "\n"
        + "</tr>\n"
        + "</table>\n"
        + "</body>\n"
        + "</html>\n";
    // Compared byte for byte, including the odd spacing and the empty line after each cell. Two
    // cells in a row of eight leave the row short, without filler cells.
    EXPECT_EQ(GamePage(list({"日", "月"}), PageGeometry{60, 1, 8}), expected);
}

TEST(GameLayout, ThePageHasATableARowOfEightCells)
{
    // One more than a row holds, so the ninth item, number 8, must open the second table and the
    // third one stays empty.
    QStringList nine;
    for (int n = 0; n < 9; ++n)
        nine << QString::number(n);
    const QString page = QString::fromUtf8(GamePage(nine, PageGeometry{60, 3, 24}));
    EXPECT_EQ(page.count(QStringLiteral("<table ")), 3); // every row of the area, filled or not
    EXPECT_EQ(page.count(QStringLiteral("<td>")), 9);
    const QStringList tables = page.split(QStringLiteral("<table "));
    // Splitting also yields the text before the first table, so three tables make four pieces and
    // tables[1] is the first row. The check stops the test before the indexes below could run past
    // the end.
    ASSERT_EQ(tables.size(), 4);
    EXPECT_EQ(tables[1].count(QStringLiteral("<td>")), 8);
    EXPECT_TRUE(tables[2].contains(QStringLiteral("clickhanzi:8\"")));
    EXPECT_EQ(tables[2].count(QStringLiteral("<td>")), 1);
    EXPECT_TRUE(tables[3].contains(QStringLiteral("<tr>\n</tr>\n")));
    // Cells beyond the rows of the area are left out.
    EXPECT_EQ(QString::fromUtf8(GamePage(nine, PageGeometry{60, 1, 8})).count(QStringLiteral("<td>")), 8);
}

TEST(GameLayout, PicturePathsAndScripts)
{
    QTemporaryDir dir;
    const AppPaths paths(dir.path());
    const QString game = paths.programFolder() + QStringLiteral("AppData/Resource/Game/");
    EXPECT_EQ(CellPicturePath(paths, QStringLiteral("HZUI"), 7), game + QStringLiteral("png/HZUI-HZ7.png"));
    EXPECT_EQ(CellPicturePath(paths, QStringLiteral("Blue"), 12), game + QStringLiteral("png/Blue-HZ12.png"));
    EXPECT_EQ(GamePagePath(paths, 3), game + QStringLiteral("HanZiGame-3.html"));
    // The page gets a relative source with doubled slashes, unlike the file path above; both name
    // the same picture file of a cell.
    EXPECT_EQ(CellPictureSource(QStringLiteral("Green"), 3), QStringLiteral(".//png//Green-HZ3.png"));
    EXPECT_EQ(CellPictureScript(7, QStringLiteral(".//png//HZUI-HZ7.png")),
              QStringLiteral("javascript:document.getElementById('7').src = './/png//HZUI-HZ7.png'; void(0);"));
}

TEST(GameLayout, AnEntryWithADigitStandsForAComponent)
{
    // The digit counts from 1, so 明2 is the second of 日,月. An entry that cannot be resolved comes
    // back unchanged, digit included.
    const GameTables t = SampleTables();
    const struct {
        const char* entry;
        const char* component;
    } cases[] = {
        {"明2", "月"}, {"明1", "日"}, {"想3", "心"},
        {"明9", "明9"}, // 明 has no ninth component
        {"明0", "明0"}, {"日1", "日1"}, // 日 has no row
        {"古", "古"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContributedComponent(t, s(c.entry)), s(c.component)) << c.entry;
}

TEST(GameLayout, TheHintIsTheFirstCharacterMadeOfCatalogueEntries)
{
    // A small table of its own, since the order of the rows decides which character is found first
    // and the progress depends on the number of entries.
    GameTables t;
    t.triples = list({"好", "女,子", "[女][子]", "青", "青", "[青]", "明", "日,月", "[日][月]", "森", "木,木,木",
                      "[木][木][木]"});
    // Only the presence of a component is checked, not how often it occurs: a single 木 is enough
    // for 森, which needs three. The order of the catalogue does not matter either.
    const struct {
        QStringList catalogue;
        const char* hint;
    } cases[] = {
        {list({"日", "月", "木"}), "明"},
        {list({"木"}), "森"}, // its components each once
        {list({"月", "日", "子", "女"}), "好"},
        {list({"青"}), ""}, // a row without a comma is passed over
        {list({"日"}), ""},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HintCharacter(t, c.catalogue), s(c.hint)) << c.catalogue.join(QLatin1Char(' ')).toStdString();

    // Progress for each row passed over: (100 + 300 × rows before) / 12 entries.
    std::vector<int> progress;
    // 好, 青 and 明 are passed over before 森 is found. 100 / 12, 400 / 12 and 700 / 12 round down to
    // 8, 33 and 58; the matching row itself reports nothing.
    EXPECT_EQ(HintCharacter(t, list({"木"}), [&](int p) { progress.push_back(p); }), s("森"));
    EXPECT_EQ(progress, (std::vector<int>{8, 33, 58}));
}

// ---- a game ----

struct FakeGameView final : GameView {
    // The view only records its calls, in order, so the tests can check the sequence as well as
    // the content.
    QStringList pages;
    std::vector<std::pair<int, QString>> pictures;
    int reloads = 0;
    // One running text, not a list of calls; a test sees what was written but not in how many
    // pieces.
    QString log;
    QStringList spoken;
    std::vector<int> pageLists;
    std::vector<int> selectedItems;

    void showPage(const QString& path) override { pages.append(path); }
    void setCellPicture(int cell, const QString& source) override { pictures.emplace_back(cell, source); }
    void reloadPage() override { ++reloads; }
    void appendLog(const QString& text) override { log += text; }
    void speak(const QString& text) override { spoken.append(text); }
    void showPageList(int count) override { pageLists.push_back(count); }
    void selectPageItem(int page) override { selectedItems.push_back(page); }
};

// Plays whole games on real picture stores and files in a temporary folder, with a clock moved by
// hand and a view and notices that only record. SetUp fills the stores and makes the shuffle
// predictable; a test then starts a game, clicks cells and reads back the cells, the picture files
// and the recorded calls.
class Game : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each store holds its kind and the key, so a picture tells where it came from.
        const QStringList keys = list({"日", "月", "明", "女", "子", "好", "木", "目", "心", "想", "相", "森", "古",
                                       "朋", "坏"});
        // The three stores get the same keys, so they differ only in the kind written into each
        // picture. Some parts used by the tests, such as 氵 and 甲, have no entry, and games with
        // them still start.
        for (int kind : {kBlackPictureKind, kGreenPictureKind, kBluePictureKind})
            store(kind, keys);
        // Writing a file does not create its folder, so the folder must come first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::GrayBlankPng)).absolutePath()));
        writeTestFile(paths.at(PathId::GrayBlankPng), "gray");
        session.setTables(SampleTables());
        session.setRandom([](int) { return 0; }); // the cells in pool order
    }
    // An ASSERT in a helper leaves only the helper: after a failure here SetUp goes on, with the
    // test already marked as failed.
    void store(int kind, const QStringList& keys)
    {
        const QString path = paths.at(*PictureStoreOfKind(kind));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        KeywordStore st;
        ASSERT_EQ(st.open(path, true), 0);
        ASSERT_EQ(st.exec(QStringLiteral("create table tablename(strkeyword text primary key, blobdata blob)")), 0);
        for (const QString& key : keys)
            ASSERT_EQ(st.exec(QStringLiteral("insert into tablename values(?, ?)"),
                              {key, QByteArray::number(kind) + ' ' + key.toUtf8()}),
                      0);
    }
    // What a picture of a cell holds ("-" when it is absent).
    QString picture(const char* look, int cell) const
    {
        QFile f(CellPicturePath(paths, QString::fromLatin1(look), cell));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("-");
    }
    // By default the page has cells of 60 and 5 rows, so 40 cells; the games that do not pass a
    // geometry fit on one page unless they test the limit.
    bool start(std::initializer_list<const char*> catalogue, PageGeometry geometry = GeometryOf(540, 300))
    {
        return session.start(list(catalogue), geometry);
    }
    void click(std::initializer_list<int> cells)
    {
        for (int cell : cells)
            session.cellClicked(cell);
    }
    // The call the view is expected to have received when a cell takes on the given look.
    std::pair<int, QString> shown(const char* look, int cell) const
    {
        return {cell, CellPictureSource(QString::fromLatin1(look), cell)};
    }
    testing::Notice lastNotice() const
    {
        // Without a notice an empty one is returned, so a test can compare its text with an empty
        // string and need not check the list first.
        return notices.shown.empty() ? testing::Notice{0, QString(), 0} : notices.shown.back();
    }
    QString blankPage() const { return paths.at(PathId::GrayBlankPage); }

    QTemporaryDir dir;
    // Built from dir, so it must be declared after it.
    AppPaths paths{dir.path()};
    ManualClock clock;
    AppState state;
    testing::RecordingNotices notices;
    FakeGameView view;
    // Must stay the last member: it is built from the ones above, which have to exist before it
    // and outlive it.
    GameSession session{clock, state, notices, paths, view};
};

TEST_F(Game, StartingLaysOutTheFirstPage)
{
    ASSERT_TRUE(start({"明", "好"}));
    EXPECT_EQ(state.activityMode, ActivityAssemblyGame);
    EXPECT_EQ(session.characters(), list({"明", "好"}));
    EXPECT_EQ(session.cells(), list({"日", "月", "女", "子"}));
    EXPECT_EQ(session.maxComponents(), 2);
    EXPECT_EQ(view.pageLists, std::vector<int>{1});
    // The gray page comes first and is replaced once the new page is written. File numbers and
    // list items count from 1, while currentPage() counts from 0.
    EXPECT_EQ(view.pages, (QStringList{blankPage(), GamePagePath(paths, 1)}));
    EXPECT_EQ(view.selectedItems, std::vector<int>{1});

    QFile page(GamePagePath(paths, 1));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(written.startsWith(QStringLiteral("<html>\n")));
    // Five rows fit the area, so there are five tables although the four cells fill only half of
    // the first.
    EXPECT_EQ(written.count(QStringLiteral("<table ")), 5);
    EXPECT_TRUE(written.contains(QStringLiteral(R"(<img id="3"  src=".\png\HZUI-HZ3.png" width=60 height=60 />)")));
    EXPECT_FALSE(written.contains(QStringLiteral("clickhanzi:4")));

    // Each cell's pictures, with a progress notice a cell.
    EXPECT_EQ(picture("HZUI", 0), s("100 日"));
    EXPECT_EQ(picture("Black", 0), s("100 日"));
    EXPECT_EQ(picture("Green", 0), s("101 日"));
    // The start writes no blue picture; a cell gets one when a character is put together in it.
    EXPECT_EQ(picture("Blue", 0), QStringLiteral("-"));
    EXPECT_EQ(picture("HZUI", 3), s("100 子"));
    const std::vector<testing::Notice> progress{{NoticeInformation, s("正在生成第1个汉字"), 1},
                                                {NoticeInformation, s("正在生成第2个汉字"), 1},
                                                {NoticeInformation, s("正在生成第3个汉字"), 1},
                                                {NoticeInformation, s("正在生成第4个汉字"), 1}};
    EXPECT_EQ(notices.shown, progress);
}

TEST_F(Game, NothingToPlayWith)
{
    // 日 has no row, 青 no comma and 乂 only one in front, so no game character is left and start()
    // returns false. The activity mode is switched all the same.
    EXPECT_FALSE(start({"日", "青", "乂"}));
    EXPECT_EQ(state.activityMode, ActivityAssemblyGame);
    EXPECT_EQ(lastNotice(), (testing::Notice{NoticeError, s("没有可以使用的汉字！"), 3}));
    EXPECT_EQ(view.pages, QStringList{blankPage()});
    EXPECT_TRUE(view.pageLists.empty());
    EXPECT_EQ(session.pageCount(), 0);
}

TEST_F(Game, APageWithoutCellsIsRefused)
{
    // 坏 is a game character, but its two lists differ.
    EXPECT_TRUE(start({"坏"}));
    // start() still returned true, because 坏 counts as a game character; that the page has no
    // cells shows only in this notice, not in the return value.
    EXPECT_EQ(lastNotice(), (testing::Notice{NoticeError, s("没有找到适合的汉字！"), 5}));
    // The gray page is shown twice, once at the start and again when the page is refused.
    EXPECT_EQ(view.pages, (QStringList{blankPage(), blankPage()}));
    EXPECT_TRUE(session.cells().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(GamePagePath(paths, 1)));
}

TEST_F(Game, TheHundredCharacterLimit)
{
    GameTables t;
    QStringList catalogue;
    for (int i = 0; i < 101; ++i) {
        const QString c(QChar(0x4E00 + i));
        t.triples << c << s("甲,乙") << s("[甲][乙]");
        catalogue << c;
    }
    session.setTables(t);
    EXPECT_TRUE(session.start(catalogue, GeometryOf(540, 300)));
    // front() on an empty vector is undefined, so the test must stop here if no notice came.
    ASSERT_FALSE(notices.shown.empty());
    // The limit is reported before any page is built; the progress notices follow it, so the last
    // notice would be the wrong one to look at.
    EXPECT_EQ(notices.shown.front(), (testing::Notice{NoticeError, s("一次最多只能设定100个汉字"), 5}));
    EXPECT_EQ(session.characters(), catalogue.mid(0, 100));
    EXPECT_EQ(session.pageCount(), 5); // 20 characters of 2 cells a page of 40
}

TEST_F(Game, RelatedCharactersJoinTheGame)
{
    ASSERT_TRUE(start({"情"}));
    EXPECT_EQ(session.characters(), list({"情", "清"}));
    // 青 lies there twice, once for 情 and once for 清: every character brings its full set of parts,
    // so all of them can be completed.
    EXPECT_EQ(session.cells(), list({"忄", "青", "氵", "青"}));
}

TEST_F(Game, PagesAndChoosingOne)
{
    // One row of 8 cells: 想 3 + 森 3 + 明 2 fill it, 好 goes to page 2.
    ASSERT_TRUE(start({"想", "森", "明", "好"}, GeometryOf(540, 60)));
    // 3 is the index of 好 among the characters, not a cell number.
    EXPECT_EQ(session.pageStarts(), list({"0", "3"}));
    EXPECT_EQ(view.pageLists, std::vector<int>{2});
    EXPECT_EQ(session.cells(), list({"木", "目", "心", "木", "木", "木", "日", "月"}));
    EXPECT_EQ(session.maxComponents(), 3);

    // Counts from 0, so this is the second page, with file number 2 and list item 2.
    session.choosePage(1);
    EXPECT_EQ(session.currentPage(), 1);
    EXPECT_EQ(session.cells(), list({"女", "子"}));
    EXPECT_EQ(session.maxComponents(), 2);
    EXPECT_EQ(view.pages.back(), GamePagePath(paths, 2));
    EXPECT_EQ(view.selectedItems, (std::vector<int>{1, 2}));
    EXPECT_TRUE(QFileInfo::exists(GamePagePath(paths, 2)));
    // Picture files are named by cell alone, so a new page overwrites those of the page before:
    // cell 1 held 目 and now holds 子.
    EXPECT_EQ(picture("HZUI", 1), s("100 子"));

    // No such page: nothing happens.
    session.choosePage(2);
    session.choosePage(-1);
    EXPECT_EQ(session.currentPage(), 1);
    EXPECT_EQ(view.selectedItems.size(), 2u);
}

TEST_F(Game, TwoCellsMakeACharacter)
{
    ASSERT_TRUE(start({"明", "好"}));
    // Drops the progress notices of the start, so the check for no notices below speaks only of
    // the clicks.
    notices.shown.clear();
    session.cellClicked(0);
    EXPECT_EQ(view.pictures.back(), shown("Green", 0));
    EXPECT_EQ(session.selectedCells(), (Cells{0, -1, -1, -1, -1}));

    session.cellClicked(1);
    // The blank cell keeps its place as an empty entry. Removing it would shift the numbers of the
    // cells after it, and the links in the written page would hit the wrong ones.
    EXPECT_EQ(session.cells(), list({"明", "", "女", "子"}));
    EXPECT_EQ(session.selectedCells(), kNoneSelected);
    // The first cell shows the character, the other one is blank.
    EXPECT_EQ(picture("HZUI", 0), s("100 明"));
    EXPECT_EQ(picture("Black", 0), s("100 明"));
    EXPECT_EQ(picture("Green", 0), s("101 明"));
    EXPECT_EQ(picture("Blue", 0), s("102 明"));
    EXPECT_EQ(picture("HZUI", 1), QStringLiteral("gray"));
    EXPECT_EQ(picture("Black", 1), QStringLiteral("gray"));
    EXPECT_EQ(picture("Green", 1), QStringLiteral("gray"));
    // What the table knows of it, spoken and written line by line.
    EXPECT_EQ(view.spoken, QStringList{s("明。读音：míng。共8画")});
    // Speech and log come from the same table text 读音：míng#共8画: the speech joins the parts with a
    // full stop, the log gives each its own line.
    EXPECT_EQ(view.log, s("明\n读音：míng\n共8画\n"));
    EXPECT_TRUE(notices.shown.empty());

    // The page is reloaded once, 100 ms later.
    EXPECT_EQ(clock.remaining(&session, GameSession::kReloadTimer), 100);
    // Stopping one millisecond short shows that the reload waits the full 100.
    clock.advance(99);
    EXPECT_EQ(view.reloads, 0);
    clock.advance(1);
    EXPECT_EQ(view.reloads, 1);
    // A repeating timer would have reloaded ten more times by now.
    clock.advance(1000);
    EXPECT_EQ(view.reloads, 1);
}

TEST_F(Game, AWrongPairIsReportedAndLetGo)
{
    ASSERT_TRUE(start({"明", "好"}));
    notices.shown.clear();
    click({3, 2}); // 子 before 女
    EXPECT_EQ(lastNotice(), (testing::Notice{NoticeError, s("组合方式错误！"), 3}));
    EXPECT_EQ(session.selectedCells(), kNoneSelected);
    // Two green pictures from the clicks, then the two normal ones, restored in the order of the
    // clicks. The check also guards the indexes below.
    ASSERT_EQ(view.pictures.size(), 4u);
    EXPECT_EQ(view.pictures[2], shown("HZUI", 3));
    EXPECT_EQ(view.pictures[3], shown("HZUI", 2));
    EXPECT_EQ(session.cells(), list({"日", "月", "女", "子"}));

    // The same two cells in the right order: the refused attempt leaves nothing behind that could
    // spoil the next one.
    click({2, 3});
    EXPECT_EQ(session.cells(), list({"日", "月", "好", ""}));
    EXPECT_EQ(view.spoken, QStringList{s("好。读音：hǎo")});
}

TEST_F(Game, ThreePartCharacters)
{
    // 想 = 木 目 心 on a page of its own (MaxComponents 3); with 相 = 木 目
    // in the table, the first two already name a character.
    const struct {
        const char* name;
        bool withXiang;
        std::vector<int> clicks;
        QStringList cells;
        Cells selected;
        bool refused;
    } cases[] = {
        {"two of three", false, {0, 1}, list({"木", "目", "心"}), {0, 1, -1, -1, -1}, false},
        {"the third completes it", false, {0, 1, 2}, list({"想", "", ""}), kNoneSelected, false},
        // 木 目 make 相 and begin 想 of the game: they wait for the next part.
        {"two that name a character and begin another", true, {0, 1}, list({"木", "目", "心"}), {0, 1, -1, -1, -1}, false},
        {"the longer one made", true, {0, 1, 2}, list({"想", "", ""}), kNoneSelected, false},
        {"a wrong order of three", false, {0, 2, 1}, list({"木", "目", "心"}), kNoneSelected, true},
        {"a wrong order with 相 known", true, {0, 2, 1}, list({"木", "目", "心"}), kNoneSelected, true},
    };
    for (const auto& c : cases) {
        // Fresh tables for every case, so that 相 added for one case is not known in the next.
        GameTables t = SampleTables();
        if (c.withXiang)
            t.triples << s("相") << s("木,目") << s("[木][目]");
        session.setTables(t);
        notices.shown.clear();
        ASSERT_TRUE(start({"想"})) << c.name;
        // The 3 is what makes two parts wait. On a page where no character has more than two, a
        // pair that names nothing is refused at once, as in AWrongPairIsReportedAndLetGo.
        ASSERT_EQ(session.maxComponents(), 3) << c.name;
        // start() has just reported its progress; without this the last notice would never be
        // empty.
        notices.shown.clear();
        for (int cell : c.clicks)
            session.cellClicked(cell);
        EXPECT_EQ(session.cells(), c.cells) << c.name;
        EXPECT_EQ(session.selectedCells(), c.selected) << c.name;
        EXPECT_EQ(lastNotice().text, c.refused ? s("组合方式错误！") : QString()) << c.name;
    }
}

TEST_F(Game, ClickingASelectedCellAgainDeselectsIt)
{
    ASSERT_TRUE(start({"明", "好"}));
    session.cellClicked(0);
    session.cellClicked(0);
    // Deselecting brings back the normal picture, so the second click must be seen as a call of
    // its own.
    EXPECT_EQ(view.pictures, (std::vector<std::pair<int, QString>>{shown("Green", 0), shown("HZUI", 0)}));
    EXPECT_EQ(session.selectedCells(), kNoneSelected);
    // 日 no longer counts: 女 and 子 make 好.
    click({2, 3});
    EXPECT_EQ(session.cells(), list({"日", "月", "好", ""}));
}

TEST_F(Game, InertCellsDoNothing)
{
    ASSERT_TRUE(start({"明", "好"}));
    click({0, 1});
    // Counted after 明 was built; an ignored click must not even repaint a cell, so the number may
    // not change.
    const std::size_t pictures = view.pictures.size();
    session.cellClicked(1); // blank since 明 was built
    session.cellClicked(4); // no such cell
    session.cellClicked(-1);
    EXPECT_EQ(view.pictures.size(), pictures);
    EXPECT_EQ(session.selectedCells(), kNoneSelected);
}

TEST_F(Game, AFullSelectionIgnoresFurtherClicks)
{
    // 六 has six parts: five slots fill without a verdict, the sixth click is ignored.
    ASSERT_TRUE(start({"六"}));
    notices.shown.clear();
    click({0, 1, 2, 3, 4, 5});
    // 六 needs six parts but a selection has only five slots. The count at which a wrong choice is
    // refused is never reached, so the selection stays full and silent.
    EXPECT_EQ(session.selectedCells(), (Cells{0, 1, 2, 3, 4}));
    EXPECT_EQ(view.pictures.size(), 5u);
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(Game, AnEntryWithADigitCountsAsItsComponent)
{
    // 胡 brings 古 and 明2 (the second component of 明, 月); 朋 is 月 月.
    ASSERT_TRUE(start({"胡", "朋"}));
    // The cell keeps the entry 明2 as it stands; it is turned into 月 only when the selected parts
    // are compared.
    ASSERT_EQ(session.cells(), list({"古", "明2", "月", "月"}));
    click({2, 1});
    // The new character goes into the cell clicked first, which is 2 here, not into the lowest of
    // the selected cells.
    EXPECT_EQ(session.cells(), list({"古", "", "朋", "月"}));
    EXPECT_EQ(picture("HZUI", 2), s("100 朋"));
    EXPECT_TRUE(view.spoken.isEmpty()); // the table says nothing of 朋
    EXPECT_TRUE(view.log.isEmpty());
}

TEST_F(Game, TheLinksOfThePage)
{
    ASSERT_TRUE(start({"明", "好"}));
    // False means that the address is not a link of the game; true means that the game has taken
    // it, whether or not a cell was selected.
    EXPECT_FALSE(session.navigationRequested(QStringLiteral("file:///somewhere/page.html")));
    EXPECT_TRUE(session.navigationRequested(QStringLiteral("clickhanzi:2")));
    EXPECT_EQ(session.selectedCells(), (Cells{2, -1, -1, -1, -1}));
    EXPECT_TRUE(session.navigationRequested(QStringLiteral("clickhanzi:x")));
    // toInt() gives 0 for a text that is no number, so without a check the link would have clicked
    // cell 0 and filled the second slot.
    EXPECT_EQ(session.selectedCells(), (Cells{2, -1, -1, -1, -1}));
}

TEST_F(Game, SplittingNeedsASelectedCharacterAndRoom)
{
    // In the last two cases the clicked cell 1 holds a character that is itself a part of another,
    // 坏 in 櫰 and 森 in 櫹. 森 needs three cells, but only its own would become free, and the unused
    // room on the page does not count.
    const struct {
        const char* name;
        QStringList catalogue;
        std::vector<int> clicks;
        const char* notice;
    } cases[] = {
        {"nothing selected", list({"明", "好"}), {}, "请先选择要分解的汉字"},
        {"a component", list({"明", "好"}), {0}, "您选择的汉字不能分解"},
        {"two lists that differ", list({"櫰"}), {1}, "您选择的汉字不能分解"},        // 坏
        {"three parts, no blank cell", list({"櫹"}), {1}, "没有空间，不能分解汉字"}, // 森
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(session.start(c.catalogue, GeometryOf(540, 300))) << c.name;
        // A refused split must leave the cells exactly as they were, which is compared below.
        const QStringList before = session.cells();
        for (int cell : c.clicks)
            session.cellClicked(cell);
        session.splitCharacter();
        EXPECT_EQ(lastNotice(), (testing::Notice{NoticeError, s(c.notice), 3})) << c.name;
        EXPECT_EQ(session.cells(), before) << c.name;
        EXPECT_EQ(session.selectedCells(), kNoneSelected) << c.name;
        // Nothing was changed, so no reload may be pending.
        EXPECT_FALSE(clock.isArmed(&session, GameSession::kReloadTimer)) << c.name;
        // In the first case nothing was clicked, so there may be no picture call at all and back()
        // would be undefined.
        if (!c.clicks.empty()) {
            EXPECT_EQ(view.pictures.back(), shown("HZUI", c.clicks.back())) << c.name;
        }
    }
}

TEST_F(Game, SplittingPutsTheComponentsIntoTheLowestBlankCells)
{
    ASSERT_TRUE(start({"明", "好"}));
    // Two characters in one go: the second click builds 明 and empties the selection, so the third
    // starts a new one.
    click({0, 1, 2, 3});
    ASSERT_EQ(session.cells(), list({"明", "", "好", ""}));
    clock.advance(100);
    // Two characters were built but the page is reloaded once, as both share one timer.
    ASSERT_EQ(view.reloads, 1);

    // Cell 2 holds 好 and is freed by the split, so cells 1, 2 and 3 are blank. 女 takes 1, 子 takes
    // 2, and 3 stays blank.
    session.cellClicked(2);
    session.splitCharacter();
    EXPECT_EQ(session.cells(), list({"明", "女", "子", ""}));
    EXPECT_EQ(session.selectedCells(), kNoneSelected);
    EXPECT_EQ(picture("HZUI", 1), s("100 女"));
    EXPECT_EQ(picture("Green", 1), s("101 女"));
    EXPECT_EQ(picture("HZUI", 2), s("100 子"));
    EXPECT_EQ(picture("HZUI", 3), QStringLiteral("gray"));
    EXPECT_EQ(picture("HZUI", 0), s("100 明"));
    clock.advance(100);
    EXPECT_EQ(view.reloads, 2);

    // The pieces play again.
    click({1, 2});
    // 好 now stands in cell 1 instead of 2, because the pieces were placed anew and 女 was clicked
    // first.
    EXPECT_EQ(session.cells(), list({"明", "好", "", ""}));
}

TEST_F(Game, TheHint)
{
    ASSERT_TRUE(start({"明", "日", "月"}));
    // 日 and 月 have no components and take no part in the game, but as catalogue entries they count
    // for the hint.
    EXPECT_EQ(session.hint(), s("明"));
    session.giveHint();
    EXPECT_EQ(view.log, s("明\n"));

    // 好's and 朋's parts are not in this catalogue list.
    ASSERT_TRUE(start({"明", "好"}));
    notices.shown.clear();
    // The hint looks at the catalogue given to start(), not at the cells: 日 and 月 lie on the page
    // but are not entries of it.
    EXPECT_TRUE(session.hint().isEmpty());
    session.giveHint();
    EXPECT_EQ(lastNotice(), (testing::Notice{NoticeInformation, s("您已经完成当前页面的练习"), 5}));
    // Unchanged since the first game: a new start does not touch the log, and an empty hint writes
    // nothing to it.
    EXPECT_EQ(view.log, s("明\n"));
}

TEST_F(Game, APageBuiltInSteps)
{
    int runs = 0;
    // With a runner set, the session does not build the page itself but calls the runner, and
    // whoever set it has to carry out the steps.
    session.setPageRunner([&] { ++runs; });
    ASSERT_TRUE(start({"明", "好"}));
    EXPECT_EQ(runs, 1);
    // Until the steps are run only the gray page is shown and there are no cells to click.
    EXPECT_EQ(view.pages, QStringList{blankPage()});
    EXPECT_TRUE(session.cells().isEmpty());

    // The order of the steps matters: the pool decides what lies in which cell, the pictures are
    // made from those cells, and the page is shown only once its pictures exist.
    ASSERT_TRUE(session.preparePool());
    EXPECT_EQ(session.cells(), list({"日", "月", "女", "子"}));
    std::vector<int> progress;
    // The callback receives cell numbers counted from 1 and takes the place of the progress
    // notices, which is why none are recorded below.
    session.preparePictures([&](int cell) { progress.push_back(cell); });
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(picture("Green", 2), s("101 女"));
    EXPECT_TRUE(notices.shown.empty());
    ASSERT_TRUE(session.writePage());
    EXPECT_EQ(view.pages.back(), GamePagePath(paths, 1));
    EXPECT_EQ(view.selectedItems, std::vector<int>{1});

    // Choosing the page already shown is not skipped; it calls the runner again.
    session.choosePage(0);
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace lumo
