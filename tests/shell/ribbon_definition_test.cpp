/*
 * Checks the ribbon parser from two sides: the ribbon.xml that ships with the program must contain
 * the expected categories, commands, tooltips and combo entries, and malformed XML must be refused
 * with a message. The tests of the shipped file parse it afresh through one helper and then query
 * the result by command id. Since an id may occur in several places, a lookup yields a list of
 * elements. The refusal tests feed the parser short literals and one fixture file.
 */
#include "shell/ribbon_definition.h"

#include <gtest/gtest.h>
#include <QFile>

namespace lumo {
namespace {

// The path is joined at compile time from LUMO_SOURCE_DIR, so the source tree must be present when
// the test runs. The checks here are EXPECT because ASSERT cannot be used in a function that
// returns a value; after a failure the caller goes on with an empty definition.
RibbonDefinition shippedRibbon()
{
    QFile f(QStringLiteral(LUMO_SOURCE_DIR "/resources/ribbon.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QString error;
    auto def = parseRibbonDefinition(f.readAll(), &error);
    EXPECT_TRUE(def.has_value()) << error.toStdString();
    return def.value_or(RibbonDefinition{});
}

TEST(RibbonDefinition, ShippedRibbonHasTheSixCategoriesAndEveryCommand)
{
    const RibbonDefinition def = shippedRibbon();
    QStringList names;
    for (const auto& c : def.categories)
        names << c.name;
    // Compares the order too, since it is the order of the tabs.
    EXPECT_EQ(names, (QStringList{"句法学习", "会话目录", "对话训练", "语音库", "配置", "汉字学习"}));

    const std::vector<int> ids = def.commandIds();
    // These ids must be present, but further ids in the file do not fail the test. A new command
    // therefore needs no change here, while a removed one is reported by its number.
    const int expected[] = {32780, 32982, 32943, 32944, 32945, 32933, 32938, 32946, 32922, 32902, 32832, 32833,
                            32834, 32835, 32837, 32836, 32936, 32854, 32931, 32928, 32873, 32955, 32924, 32939,
                            32940, 32910, 32901, 32877, 32808, 32913, 32951, 33090, 33007, 33010, 33013, 32974, 33008,
                            33011, 33014, 32978, 33009, 33012, 33015, 32969, 32771, 32772, 32904, 32867, 32861,
                            32876, 32929, 32948, 32947, 32983, 57665, 215, 216, 217, 218, 219, 32995, 32994,
                            32923, 32847, 32849, 32908, 32916, 32941, 32942, 32980, 32981, 32871, 32804,
                            32805, 32956, 32979, 32958, 32858, 32859, 32986, 32987, 32988, 32989, 32990,
                            32991, 32992, 32993, 32967, 32968, 32977, 32970, 32930, 32937, 32984, 32881, 32872};
    for (int id : expected)
        EXPECT_TRUE(std::find(ids.begin(), ids.end(), id) != ids.end()) << id;
}

TEST(RibbonDefinition, TooltipsAndComboItemsOfTheShippedRibbon)
{
    const RibbonDefinition def = shippedRibbon();
    const std::pair<int, const char*> tips[] = {
        {32933, "播放当前文本\n播放"},
        {32938, "播放英语后，播放对应的中文\n播放中文"},
        {32946, "自动播放对话\n自动播放"},
        {32922, "将多个文本合并在一起\n追加"},
        {32936, "从剪贴板导入文本\n剪贴板"},
        {32854, "从文本文件导入文本\n文本文件"},
        {32931, "将文本导出到剪贴板\n导出"},
        {32982, "将文本导出到剪贴板\n导出"},
        {32928, "将当前文本保存到用户资料库\n保存"},
        {32873, "从剪贴板导入文本到朗读区\n导入文本"},
        {33090, "先播放你刚才说的这一句，再播放示范朗读\n对比"},
        {32780, "从剪贴板导入文本\n导入"},
        {32867, "更新软件\nUpdate"},
        {32861, "查看帮助文件\nHelp"},
        {32876, "是否显示上端工具条\n工具条"},
    };
    for (const auto& [id, tip] : tips) {
        const auto elements = def.elements(id);
        // With an empty list the loop below would check nothing and pass, so absence has to fail
        // first. Every element that shares the id must carry the same tooltip.
        ASSERT_FALSE(elements.empty()) << id;
        for (const RibbonElement* e : elements)
            EXPECT_EQ(e->tooltip, QString::fromUtf8(tip)) << id;
    }
    for (int id : {32943, 32944, 32945})
        EXPECT_TRUE(def.elements(id).front()->tooltip.isEmpty()) << id;

    // The entries are compared in order, so moving one in ribbon.xml fails here even if none is
    // lost.
    EXPECT_EQ(def.elements(32945).front()->options,
              (QStringList{"不复读", "复读1次", "复读2次", "复读4次", "复读6次", "复读8次", "复读10次", "复读20次",
                           "复读100次"}));
    EXPECT_EQ(def.elements(33010).front()->options,
              (QStringList{"慢5", "慢4", "慢3", "慢2", "慢1", "正常", "快1", "快2", "快3"}));
    const RibbonElement* size = def.elements(32836).front();
    EXPECT_TRUE(size->editable);
    EXPECT_EQ(size->options.size(), 9);
    EXPECT_EQ(size->current, QStringLiteral("50"));
    EXPECT_EQ(def.elements(33013).front()->options.size(), 11);
    // Panels of many commands have small buttons; the others large ones.
    EXPECT_TRUE(def.elements(32930).front()->small);
    EXPECT_TRUE(def.elements(32958).front()->small);
    EXPECT_FALSE(def.elements(32977).front()->small);
    // "追加" sits in two categories under one id
    EXPECT_EQ(def.elements(32922).size(), 2u);
}

TEST(RibbonDefinition, MalformedDefinitionsAreRefusedWithAReason)
{
    // In turn: no document, an unclosed root, a wrong root, a button without an id, an id that is
    // no number, a negative id, an unknown element in a panel, a category without a name, a button
    // outside a panel, and an option inside a button.
    const char* cases[] = {
        "",
        "<ribbon>",
        "<menu/>",
        "<ribbon><category name=\"A\"><panel name=\"p\"><button label=\"x\"/></panel></category></ribbon>",
        "<ribbon><category name=\"A\"><panel name=\"p\"><button id=\"abc\"/></panel></category></ribbon>",
        "<ribbon><category name=\"A\"><panel name=\"p\"><button id=\"-4\"/></panel></category></ribbon>",
        "<ribbon><category name=\"A\"><panel name=\"p\"><slider id=\"4\"/></panel></category></ribbon>",
        "<ribbon><category><panel name=\"p\"/></category></ribbon>",
        "<ribbon><category name=\"A\"><button id=\"1\"/></category></ribbon>",
        "<ribbon><category name=\"A\"><panel name=\"p\"><button id=\"1\"><option/></button></panel></category></ribbon>",
    };
    for (const char* xml : cases) {
        QString error;
        EXPECT_FALSE(parseRibbonDefinition(QByteArray(xml), &error).has_value()) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
    // A category without panels is valid, and the error argument may be left out.
    EXPECT_TRUE(parseRibbonDefinition("<ribbon><category name=\"A\"/></ribbon>").has_value());
}

TEST(RibbonDefinition, AnUnexpectedChildAfterALongElementIsRefused)
{
    // Found by the fuzzer: the error message used a name that the reader had
    // already freed while reading on.
    QFile f(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/ribbon-child-after-a-long-element-use-after-free.xml"));
    // This must be ASSERT: an empty document is refused as well, so with an unreadable fixture the
    // two checks below could pass without testing the long element.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString error;
    EXPECT_FALSE(parseRibbonDefinition(f.readAll(), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
} // namespace lumo
