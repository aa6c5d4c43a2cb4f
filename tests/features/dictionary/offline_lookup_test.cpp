/*
 * Follows a word from selection or typing to the HTML page or web address it leads to. The store
 * tests share a fixture that builds a small keyword table in a temporary folder before each test;
 * the lookups then open that file by its path and report success as a bool. The rule tests need no
 * files and compare plain inputs with plain results.
 */
#include "core/app_paths.h"
#include "features/dictionary/lookup_rules.h"
#include "features/dictionary/offline_lookup.h"
#include "stores/keyword_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumo {
namespace {

// The order of the keys is checked too, the word as given coming first. "Studies" gets its
// lower-case form, then loses s, loses es, and trades ies for y; the same three endings follow in
// lower case, which makes eight keys. "go" and "don't" yield only themselves.
TEST(OfflineLookup, KeysFollowTheInflectionSteps)
{
    const struct {
        const char* word;
        QStringList keys;
    } cases[] = {
        {"Running", {"Running", "running", "Runn", "Runne", "runn", "runne"}},
        {"Studies", {"Studies", "studies", "Studie", "Studi", "Study", "studie", "studi", "study"}},
        {"tried", {"tried", "trie", "tri"}},
        {"played", {"played", "playe", "play"}},
        {"don't", {"don't"}},
        {"go", {"go"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OfflineLookupKeys(QString::fromUtf8(c.word)), c.keys) << c.word;
}

class OfflineStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::EngBaseDictStore)).absolutePath()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.at(PathId::DictWordPage)).absolutePath()));
        KeywordStore store;
        ASSERT_EQ(store.open(paths.at(PathId::EngBaseDictStore), true), 0);
        ASSERT_EQ(store.exec(QStringLiteral("create table oxford7(keyword varchar(200), detailtxt text);")), 0);
        // The doubled backslash stores a backslash and an n, two characters that the page turns
        // into a line break. Keys go in as bound values, so their apostrophes need no escaping.
        for (const auto& [key, detail] : {std::pair{"study", "<b>study</b>\\n学习 xuéxí"},
                                          std::pair{"don*t", "\\n<b>don*t</b> = do not"},
                                          std::pair{"x' or '1'='1", "never"}})
            ASSERT_EQ(store.exec(QStringLiteral("insert into oxford7 values(?, ?);"),
                                 {QString::fromUtf8(key), QString::fromUtf8(detail)}),
                      0);
    }
    QByteArray page() const
    {
        QFile f(paths.at(PathId::DictWordPage));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    AppPaths paths{dir.path()};
};

TEST_F(OfflineStore, WritesTheEntryPageOfTheFirstKeyFound)
{
    EXPECT_TRUE(LookUpOffline(paths, QStringLiteral("Studies")));
    EXPECT_EQ(page(), QByteArray("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"
                                 "</head><style type=\"text/css\">\tbody{padding: 2px;margin: 2px;}</style>"
                                 "<body style=\"font-size:14px\"><b>study</b><br>学习 xuéxí</body></html>"));
    // The apostrophe is stored as "*"; the stored leading line break is dropped.
    EXPECT_TRUE(LookUpExact(paths, QStringLiteral(" don't ")));
    EXPECT_TRUE(page().contains("<body style=\"font-size:14px\"><b>don't</b> = do not</body>")) << page().toStdString();

    EXPECT_FALSE(LookUpOffline(paths, QStringLiteral("Running")));
    // A key is data, never part of the query.
    EXPECT_FALSE(LookUpExact(paths, QStringLiteral("x' or '1'='1'; --")));
    // As plain text the entry loses its tags and leading break, "*" becomes an apostrophe and
    // &amp; becomes &.
    EXPECT_EQ(EntryAsText(QStringLiteral("\\n<b>don*t</b> = do not\\n<i>v.</i> a &amp; b")),
              QStringLiteral("don't = do not\nv. a & b"));
}

TEST_F(OfflineStore, ADamagedDictionaryIsSaidToBeDamagedNotToLackTheWord)
{
    QString problem;
    // A word that is not there returns the same false as a damaged file, so only the problem text
    // tells the two apart.
    EXPECT_FALSE(FindOffline(paths.at(PathId::EngBaseDictStore), QStringLiteral("qwzxv"), &problem));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString(); // a word it lacks
    // Random bytes over the whole store, as a damaged download leaves it.
    QFile f(paths.at(PathId::EngBaseDictStore));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray noise(8192, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    f.write(noise);
    f.close();
    EXPECT_FALSE(FindOffline(paths.at(PathId::EngBaseDictStore), QStringLiteral("study"), &problem));
    EXPECT_EQ(problem, QStringLiteral("文件已损坏"));
    // Emptied so that the next call has to set the message itself instead of passing on the
    // previous one.
    problem.clear();
    EXPECT_FALSE(LookUpOffline(paths, QStringLiteral("study"), &problem));
    EXPECT_EQ(problem, QStringLiteral("文件已损坏"));
}

TEST_F(OfflineStore, NoDictionaryFindsNothing)
{
    QFile::remove(paths.at(PathId::EngBaseDictStore));
    EXPECT_FALSE(LookUpOffline(paths, QStringLiteral("study")));
    // The lookup must not bring the file back, as opening it in creating mode would.
    EXPECT_FALSE(QFile::exists(paths.at(PathId::EngBaseDictStore)));
}

TEST(LookupRules, SelectionsGiveTheBareWordOrNothing)
{
    // ASCII punctuation, quotes and spaces around the word are stripped, and the text is cut at
    // the first line break or tab. Chinese text, a full-width comma or curly quotes reject the
    // whole selection, as does one with nothing left after stripping.
    const struct {
        const char* selection;
        std::optional<QString> word;
    } cases[] = {
        {"thunder,", QStringLiteral("thunder")},
        {" (apple) ", QStringLiteral("apple")},
        {"\"Really?\"", QStringLiteral("Really")},
        {"first line\r\nsecond line", QStringLiteral("first line")},
        {"tea\tcoffee", QStringLiteral("tea")},
        {"苹果", std::nullopt},
        {"apple，", std::nullopt},
        {"“apple”", std::nullopt},
        {" .,!? ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SelectionWord(QString::fromUtf8(c.selection)), c.word) << c.selection;
}

TEST(LookupRules, PopupBesideThePointerInsideTheWindow)
{
    // With enough room the popup lies 120 left of the pointer's x and 30 below its y; without it
    // the offsets become 220 left and 530 above. The last case sits exactly on the bounds, where
    // QRect::right() and bottom(), being one less than the edge, would give 699 and 499.
    const QRect anchor(100, 50, 1400, 900); // right edge 1500, bottom edge 950
    const struct {
        QPoint pointer;
        QPoint popup;
    } cases[] = {
        {{300, 200}, {180, 230}},   // room to the right and below
        {{900, 200}, {680, 230}},   // 600 from the right edge: to the left
        {{300, 500}, {180, -30}},   // 450 from the bottom: above
        {{800, 450}, {680, 480}},   // exactly 700 and 500 of room: right and below
    };
    for (const auto& c : cases)
        EXPECT_EQ(PopupPosition(c.pointer, anchor), c.popup) << c.pointer.x() << "," << c.pointer.y();
}

TEST(LookupRules, AddressesCarryTheWordEncoded)
{
    EXPECT_EQ(DictionaryAddress(DictionaryEngine::Bing, QStringLiteral("don't go")),
              QStringLiteral("https://cn.bing.com/dict/search?q=don%27t%20go"));
    // Left as they are, "&" could start another parameter and "#" would start the fragment,
    // cutting the word short.
    EXPECT_EQ(DictionaryAddress(DictionaryEngine::Youdao, QStringLiteral("a&b#c")),
              QStringLiteral("https://dict.youdao.com/w/a%26b%23c"));
    EXPECT_EQ(DictionaryAddress(DictionaryEngine::Baidu, QString()), QStringLiteral("https://fanyi.baidu.com/?#en/zh/"));
}

} // namespace
} // namespace lumo
