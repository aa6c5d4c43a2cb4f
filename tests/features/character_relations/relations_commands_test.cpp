// 汉字关联 on a text area: the workspace, the three extractions with their
// notices, the pick after a size change, the character import, and the
// relations shown while the pupil types.

#include "core/timer_host.h"
#include "features/character_relations/character_import.h"
#include "features/character_relations/relations_commands.h"
#include "features/character_relations/relations_watch.h"
#include "stores/character_data.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// Drives the relations commands, the character import and the typing watch against an in-memory
// text area and a small fixed data set. A command reads the area, the program state and the lists,
// then replaces the text or leaves a notice, and the tests compare what the area and the recorders
// hold afterwards. The area drops its top mark on every new text, so the mark is set only when the
// scroll came after the last replacement. The watch is polled from a manual clock, so its pages
// appear only as a test advances the time.
struct Area final : TextArea {
    QString content;
    bool atTop = false;
    QString text() const override { return content; }
    QString selectedText() const override { return {}; }
    void setText(const QString& t) override
    {
        content = t;
        atTop = false;
    }
    void insertAtEnd(const QString& t) override { content += t; }
    void scrollToTop() override { atTop = true; }
};

// Each row has six tab-separated fields; split keeps the empty ones, so the columns stay in place
// where a character has no entry. The first field of every row also becomes a common character,
// which makes these six the only characters an extraction or the watch can find.
CharacterData fixture()
{
    CharacterData d;
    for (const char* row : {"中\tzhong1\t4\t\t\t", "国\tguo2\t8\t\t\t", "人\tren2\t2\t\t\t", "明\tming2\t8\t日,月\t亮\t暗",
                            "天\ttian1\t4\t\t\t", "大\tda4,dai4\t3\t\t巨\t小"}) {
        d.characterTable.push_back(QString::fromUtf8(row).split(QLatin1Char('\t')));
        d.commonCharacters.insert(d.characterTable.back().first());
    }
    d.components = PairList{{QStringLiteral("明")}, {QStringLiteral("日,月")}};
    d.lookAlikes = PairList{{QStringLiteral("大")}, {QStringLiteral("太,犬")}};
    // The order counts: 中国 comes before 中国人 and takes its place in a text first, so 中国人 is not
    // found there.
    d.extractionPhrases = {QStringLiteral("中国"), QStringLiteral("中国人"), QStringLiteral("明天")};
    // Three of the four sentences hold 中国, one more than the two a phrase may have, so the last
    // one must stay out of the results.
    d.sentencePool = {QStringLiteral("我是中国人。"), QStringLiteral("明天见。"), QStringLiteral("中国很大。"),
                      QStringLiteral("中国的首都是北京。")};
    return d;
}

// The commands are declared after the state, notices and data they refer to, because members are
// built in the order of declaration. The provider returns a reference to `data`, so a test can
// still change the lists after construction.
struct Fixture {
    AppState state;
    testing::RecordingNotices notices;
    CharacterData data = fixture();
    Area area;
    std::vector<int> shownModes;
    int hidden = 0;
    RelationsCommands commands{state, notices, [this]() -> const CharacterData& { return data; }};
    Fixture()
    {
        commands.setArea(&area);
        commands.setPanes([this](int mode) { shownModes.push_back(mode); }, [this] { ++hidden; });
    }
    // An empty string stands for no notice, which is how the case table writes it.
    QString lastNotice() const { return notices.shown.empty() ? QString() : notices.shown.back().text; }
};

TEST(RelationsCommands, TheWorkspaceIsAnEmptyCatalogueTextInSight)
{
    Fixture f;
    f.area.content = QStringLiteral("a lesson");
    // The remains of another workspace: text, key and mode must all give way when the relations
    // are shown.
    f.state.loadedKey = QStringLiteral("第1课");
    f.state.appMode = ModeSentenceLearning;
    f.commands.showRelations();
    EXPECT_EQ(f.state.activityMode, ActivityCharacterRelations);
    EXPECT_EQ(f.state.appMode, ModeCatalogue);
    EXPECT_EQ(f.shownModes, std::vector<int>{ModeCatalogue});
    EXPECT_TRUE(f.area.content.isEmpty());
    EXPECT_TRUE(f.state.loadedKey.isEmpty());
    // Already in sight: the pane is left as it is.
    f.commands.showRelations();
    EXPECT_EQ(f.shownModes.size(), 1u);
}

TEST(RelationsCommands, ExtractionsReplaceTheTextOrSayWhyNot)
{
    struct Case {
        const char* name;
        void (RelationsCommands::*command)();
        const char* text;
        const char* result; // the area afterwards
        const char* notice; // "" for none
    };
    // An extraction that finds nothing empties the area silently, as with "hello", while unusable
    // input leaves the text and gives a notice. Blank lines alone count as an empty text. In the
    // last case 中 and ab are two bytes each, under the four a phrase needs.
    const Case cases[] = {
        {"characters once where they first come", &RelationsCommands::extractCharacters, "中国人，中国人！明天x中",
         "中\n国\n人\n明\n天\n", ""},
        {"no common character", &RelationsCommands::extractCharacters, "hello", "", ""},
        {"中国 before 中国人 in the list", &RelationsCommands::extractPhrases, "明天我是中国人", "明天\n中国\n", ""},
        {"an empty text", &RelationsCommands::extractPhrases, "  \n ", "  \n ", "请先导入文本！"},
        {"two sentences a phrase", &RelationsCommands::pickSentences, "中国\n明天\n",
         "我是中国人。\n中国很大。\n明天见。\n", ""},
        {"no line of two characters", &RelationsCommands::pickSentences, "中\n\nab\n", "中\n\nab\n", "请先导入词组"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so no text or notice is carried over from the one before.
        Fixture f;
        f.area.content = QString::fromUtf8(c.text);
        (f.commands.*c.command)();
        EXPECT_EQ(f.area.content, QString::fromUtf8(c.result));
        EXPECT_EQ(f.lastNotice(), QString::fromUtf8(c.notice));
    }
    // The phrases are shown from the top.
    Fixture f;
    f.area.content = QStringLiteral("明天我是中国人");
    f.commands.extractPhrases();
    EXPECT_TRUE(f.area.atTop);
}

TEST(RelationsCommands, EmptyListsGiveAnEmptyText)
{
    Fixture f;
    // Empty lists are not an input error: the usable text is replaced by an empty one and no
    // notice appears.
    f.data.extractionPhrases.clear();
    f.data.sentencePool.clear();
    f.area.content = QStringLiteral("我是中国人");
    f.commands.extractPhrases();
    EXPECT_EQ(f.area.content, QString());
    f.area.content = QStringLiteral("中国");
    f.commands.pickSentences();
    EXPECT_EQ(f.area.content, QString());
    EXPECT_TRUE(f.notices.shown.empty());
}

TEST(RelationsCommands, NothingIsTouchedWhileATaskRuns)
{
    for (void (RelationsCommands::*command)() :
         {&RelationsCommands::extractCharacters, &RelationsCommands::extractPhrases, &RelationsCommands::pickSentences}) {
        Fixture f;
        f.state.appIdle = 0;
        // This text would give a result with all three commands, so finding it unchanged shows
        // that the busy state alone stopped them.
        f.area.content = QStringLiteral("中国\n明天");
        (f.commands.*command)();
        EXPECT_EQ(f.area.content, QStringLiteral("中国\n明天"));
        EXPECT_EQ(f.lastNotice(), QStringLiteral("有任务在进行中"));
    }
}

TEST(RelationsCommands, ASizeChangePicksSentencesOnlyInTheWorkspace)
{
    Fixture f;
    f.area.content = QStringLiteral("中国\n");
    f.state.activityMode = ActivityNone; // the area holds a text of the catalogue
    f.commands.pickSentencesAfterSizeChange();
    EXPECT_EQ(f.area.content, QStringLiteral("中国\n"));
    f.state.activityMode = ActivityCharacterRelations;
    f.commands.pickSentencesAfterSizeChange();
    EXPECT_EQ(f.area.content, QStringLiteral("我是中国人。\n中国很大。\n"));
    // No phrases: nothing changes and nothing is said.
    f.area.content = QStringLiteral("中");
    // The command itself would answer this text with a notice; after a size change the same
    // refusal is silent.
    f.commands.pickSentencesAfterSizeChange();
    EXPECT_EQ(f.area.content, QStringLiteral("中"));
    EXPECT_TRUE(f.notices.shown.empty());
}

TEST(RelationsCommands, TheImportOpensThenHidesEveryPane)
{
    Fixture f;
    f.commands.toggleCharacterImport();
    EXPECT_EQ(f.state.activityMode, ActivityCharacterImport);
    EXPECT_EQ(f.state.appMode, ModeSentenceExercise);
    EXPECT_EQ(f.shownModes, std::vector<int>{ModeSentenceExercise});
    f.commands.toggleCharacterImport();
    EXPECT_EQ(f.state.activityMode, ActivityNone);
    EXPECT_EQ(f.state.appMode, ModeNone);
    EXPECT_EQ(f.hidden, 1);
    // Opened, then the pupil chose another category: the next press opens it again.
    f.commands.toggleCharacterImport();
    // The activity is still the import but the mode is not, so the press opens it again. Closing
    // needs both to match, and `hidden` stays at 1.
    f.state.appMode = ModeCharacters;
    f.commands.toggleCharacterImport();
    EXPECT_EQ(f.state.appMode, ModeSentenceExercise);
    EXPECT_EQ(f.hidden, 1);
}

TEST(CharacterImport, AtMostThirtyCommonCharactersEachOnce)
{
    QSet<QString> known;
    QString text;
    // One character more than the limit, each written twice. If repeats counted, the thirty places
    // would be full after fifteen characters.
    for (int i = 0; i < 31; ++i) {
        const QString c(QChar(0x4E00 + i));
        known.insert(c);
        text += c + c + QStringLiteral(" x");
    }
    const CharacterImport many = ImportCharacters(known, text);
    EXPECT_EQ(many.characters.size(), 30);
    EXPECT_EQ(many.characters.left(2), QString(QChar(0x4E00)) + QChar(0x4E01));
    EXPECT_TRUE(many.message.startsWith(QStringLiteral("一次最多导入30个汉字"))) << many.message.toStdString();
    // The result follows the first appearance in the text, not the code order, and the message
    // counts the two distinct characters, not the three written.
    const CharacterImport few = ImportCharacters(known, QString(QChar(0x4E01)) + QChar(0x4E00) + QChar(0x4E01));
    EXPECT_EQ(few.characters, QString(QChar(0x4E01)) + QChar(0x4E00));
    EXPECT_TRUE(few.message.startsWith(QStringLiteral("已导入2个汉字")));
    const CharacterImport none = ImportCharacters(known, QStringLiteral("abc"));
    EXPECT_TRUE(none.characters.isEmpty());
    EXPECT_EQ(none.message, QStringLiteral("没有可以导入的常用汉字！"));
}

TEST(RelationsWatch, TheRelationsFollowTheTypingUntilAnotherActivity)
{
    ManualClock clock;
    AppState state;
    const CharacterData data = fixture();
    Area area;
    QStringList pages;
    int hidden = 0;
    RelationsWatch watch(clock, state, [&]() -> const CharacterData& { return data; }, QStringLiteral("/nonexistent"),
                         RelationsWatch::View{[&](const QString& html) { pages.append(html); }, [&] { ++hidden; }});
    watch.setArea(&area);
    state.activityMode = ActivityCharacterRelations;
    // The first page comes at once, without waiting for the clock; with an empty area it asks for
    // input.
    watch.start();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.back().contains(QStringLiteral("输入汉字")));
    area.content = QStringLiteral("明x大明");
    clock.advance(300);
    ASSERT_EQ(pages.size(), 2);
    const QString& page = pages.back();
    EXPECT_LT(page.indexOf(QStringLiteral("明")), page.indexOf(QStringLiteral("大")));
    EXPECT_EQ(page.count(QStringLiteral("font-size:28pt")), 2); // each character once
    // The numbered readings appear with tone marks, so da4,dai4 becomes dà，dài, and the comma in
    // 日,月 and 太,犬 becomes two spaces.
    for (const char* shown : {"míng", "日  月", "亮", "暗", "太  犬", "dà，dài", "小"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(shown))) << shown;
    clock.advance(900); // unchanged: not shown again
    EXPECT_EQ(pages.size(), 2);
    // The watch notices the new activity at its next look, hides the view once and ends, so the 天
    // typed afterwards makes no page.
    state.activityMode = ActivityAssemblyGame;
    clock.advance(300);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(watch.watching());
    area.content = QStringLiteral("天");
    clock.advance(900);
    EXPECT_EQ(pages.size(), 2);
}

} // namespace
} // namespace lumo
