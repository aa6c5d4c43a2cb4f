/*
 * Tests a text library laid over two keyword stores, a system one of shipped texts and a user one
 * that it can save to and delete from. Keys are paths joined by "+", and both stores keep them
 * with their text in one table, so listing, loading and searching all come down to reading rows of
 * it. A test builds its own temporary folder, fills the stores and then asks the library.
 * Apostrophes are held as "#" in the stores and turned back on reading, which is why some tests
 * look at the raw row as well as the loaded text.
 */
#include "stores/keyword_store.h"
#include "stores/text_library.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace lumo {
namespace {

// The ASSERT lines return from this helper only, so the calling test runs on after a failure here.
// The tests fill the system store this way because the library's save and delete calls work on the
// user store.
void makeSystemStore(const QString& path, const std::vector<std::pair<QString, QString>>& rows)
{
    // The store lives just as long as this function, so it is gone before the test reads the same
    // path through the library.
    KeywordStore store;
    ASSERT_EQ(store.open(path, true), 0);
    ASSERT_EQ(store.exec(QStringLiteral("create table tablename(strkeyword, strcontent, displayno integer)")), 0);
    // Numbers count down from the row count: of three rows the first gets 3 and the last 1.
    int n = static_cast<int>(rows.size());
    for (const auto& [key, content] : rows) // inserted in reverse listing order
        store.exec(QStringLiteral("insert into tablename values(?, ?, ?)"), {key, content, n--});
}

// Member order matters: dir must exist before the paths built from it, and the paths before the
// library. On destruction the library goes first and the folder last. The UserData folder is not
// made here, so the first save has to succeed without it.
struct Library {
    QTemporaryDir dir;
    QString system = dir.filePath(QStringLiteral("MainText.data"));
    QString user = dir.filePath(QStringLiteral("UserData/UserTxtDbFile.data"));
    TextLibrary library{system, user};
};

TEST(TextLibrary, ListsChildrenOnceInOrderWithTheirKinds)
{
    Library l;
    // The rows get displayno 6 down to 1. "Loose" has no "+", so it gives no top-level name.
    // "Other+X" holds 2 while the lowest Book row holds 3, yet Book is expected first.
    makeSystemStore(l.system, {{"Book+Unit2+L3", "c"}, {"Book+Unit1+L2", "b"}, {"Book+Unit1+L1", "a"},
                               {"Book+Intro", "i"}, {"Other+X", "x"}, {"Loose", "l"}});
    // displayno runs backwards through the inserts
    EXPECT_EQ(l.library.ListTopLevel(), (QStringList{"Book", "Other"}));
    const auto children = l.library.ListChildren(QStringLiteral("Book"));
    // Four Book rows give three children, because both Unit1 rows fold into one node. A child is a
    // lesson when its key ends there, and a folder when more names follow.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].name, QStringLiteral("Intro"));
    EXPECT_TRUE(children[0].isLesson);
    EXPECT_EQ(children[1].name, QStringLiteral("Unit1"));
    EXPECT_FALSE(children[1].isLesson);
    EXPECT_EQ(children[2].name, QStringLiteral("Unit2"));
    const auto lessons = l.library.ListChildren(QStringLiteral("Book+Unit1"));
    ASSERT_EQ(lessons.size(), 2u);
    EXPECT_EQ(lessons[0].name, QStringLiteral("L1"));
    EXPECT_EQ(l.library.LoadText(QStringLiteral("Book+Unit1+L2")), QStringLiteral("b"));
    // An unknown key gives an empty text and no other sign of failure.
    EXPECT_TRUE(l.library.LoadText(QStringLiteral("Book+Unit9")).isEmpty());
}

TEST(TextLibrary, SavesWithApostrophesReplacesAndKeepsTheStoreForm)
{
    Library l;
    const QString key = userKeyForTitle(QStringLiteral("Tom's day"));
    EXPECT_EQ(key, QStringLiteral("用户资料库+Tom's day"));
    ASSERT_TRUE(l.library.SaveUserText(key, QStringLiteral("I'm Tom.\n我是汤姆。")));
    EXPECT_EQ(l.library.LoadText(key), QStringLiteral("I'm Tom.\n我是汤姆。"));
    // Reads the row past the library's conversion. Key and text both hold "#" here, and column 1
    // is the text.
    const auto stored = LookupKeyRow(l.user, QStringLiteral("用户资料库+Tom#s day"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value(1), QStringLiteral("I#m Tom.\n我是汤姆。"));
    // saving under the same title replaces the text
    ASSERT_TRUE(l.library.SaveUserText(key, QStringLiteral("New text.")));
    EXPECT_EQ(l.library.LoadText(key), QStringLiteral("New text."));
    // Two saves under one key must leave one row; a plain insert would leave two.
    EXPECT_EQ(QueryStore(l.user, false, QStringLiteral("select count(*) from tablename"))->rows[0][0],
              QStringLiteral("1"));
    const auto children = l.library.ListChildren(kUserLibraryRoot);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(children[0].name, QStringLiteral("Tom's day"));
    // A "#" typed in a title is no apostrophe: neither text replaces the other.
    const QString apostrophe = userKeyForTitle(QStringLiteral("Rock'n roll"));
    // The typed "#" becomes a full-width "＃" in the key, while the apostrophe becomes "#" only in
    // the store. The stored names are then "Rock#n roll" and "Rock＃n roll", which cannot collide.
    const QString hash = userKeyForTitle(QStringLiteral("Rock#n roll"));
    ASSERT_TRUE(l.library.SaveUserText(apostrophe, QStringLiteral("A.")));
    ASSERT_TRUE(l.library.SaveUserText(hash, QStringLiteral("B.")));
    EXPECT_EQ(l.library.LoadText(apostrophe), QStringLiteral("A."));
    EXPECT_EQ(l.library.LoadText(hash), QStringLiteral("B."));
    // A "+" that would leave an empty name stays in the title: the text can be reached.
    const QString plus = userKeyForTitle(QStringLiteral("C++ notes"));
    ASSERT_TRUE(l.library.SaveUserText(plus, QStringLiteral("C.")));
    EXPECT_EQ(l.library.LoadText(plus), QStringLiteral("C."));
    QStringList names;
    for (const auto& c : l.library.ListChildren(kUserLibraryRoot))
        names << c.name;
    EXPECT_TRUE(names.contains(QStringLiteral("C＋＋ notes"))) << names.join(',').toStdString();
}

TEST(TextLibrary, TitleRuleReducesADoubledPrefix)
{
    // A title that already starts with the user root is taken as a full key, so the root is not
    // added twice.
    EXPECT_EQ(userKeyForTitle(QStringLiteral("用户资料库+Lesson")), QStringLiteral("用户资料库+Lesson"));
    EXPECT_EQ(userKeyForTitle(QStringLiteral("  Lesson 1 ")), QStringLiteral("用户资料库+Lesson 1"));
    // A single "+" between two names is kept and makes a folder level below the user root.
    EXPECT_EQ(userKeyForTitle(QStringLiteral("日常生活+早上问好")), QStringLiteral("用户资料库+日常生活+早上问好"));
    // A "+" that would leave an empty name, and every "#", cannot be stored as typed.
    EXPECT_EQ(userKeyForTitle(QStringLiteral("C++ notes")), QStringLiteral("用户资料库+C＋＋ notes"));
    EXPECT_EQ(userKeyForTitle(QStringLiteral("+")), QStringLiteral("用户资料库+＋"));
    EXPECT_EQ(userKeyForTitle(QStringLiteral("C# notes")), QStringLiteral("用户资料库+C＃ notes"));
}

// The check covers more than ASCII: U+0085 is a control character above that range, and U+2028 is
// a line separator outside the control category.
TEST(TextLibrary, ATitleWithALineBreakOrAnotherControlCharacterIsRefused)
{
    const struct {
        QString title;
        bool refused;
    } cases[] = {
        {QStringLiteral("Lesson 1"), false},
        {QStringLiteral("  第一课：问好 \n"), false}, // blanks and line breaks around it are trimmed
        {QStringLiteral("日常生活+早上问好"), false},
        {QStringLiteral("Line\nbreak"), true},
        {QStringLiteral("Line\r\nbreak"), true},
        {QStringLiteral("Tab\there"), true},
        {QStringLiteral("Nul") + QChar(0) + QStringLiteral("byte"), true},
        {QStringLiteral("Escape\x1b[31m"), true},
        {QStringLiteral("Next") + QChar(0x85) + QStringLiteral("line"), true},
        {QStringLiteral("Line") + QChar(0x2028) + QStringLiteral("separator"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleHasControlCharacters(c.title), c.refused) << c.title.toStdString();
}

TEST(TextLibrary, DeletesTheNodeAndBelowButNotLookAlikes)
{
    Library l;
    // "A%" and "AB" both start with "A", so a delete by bare prefix, or one that reads "%" as a
    // wildcard, would take too much. Only "A" itself and keys starting with "A+" may go.
    for (const char* k : {"用户资料库+A", "用户资料库+A+B", "用户资料库+AB", "用户资料库+A%", "用户资料库+C"})
        ASSERT_TRUE(l.library.SaveUserText(QString::fromUtf8(k), QStringLiteral("t")));
    ASSERT_TRUE(l.library.DeleteUserText(QStringLiteral("用户资料库+A")));
    QStringList left;
    for (const auto& c : l.library.ListChildren(kUserLibraryRoot))
        left << c.name;
    // This is the order of saving, not of the alphabet, which would put "A%" before "AB".
    EXPECT_EQ(left, (QStringList{"AB", "A%", "C"}));
}

TEST(TextLibrary, SearchFindsTextsByTheirWordsAndTitlesNeedingEveryWordLibraryFirst)
{
    Library l;
    // The three texts overlap on purpose: "train" in price holds "rain", "weather" is in both rain
    // and mine, and "good" is in the titles of price and mine.
    const QString rain = QStringLiteral("日常生活+下雨天");
    const QString price = QStringLiteral("购物+Good price");
    const QString mine = QStringLiteral("用户资料库+My good morning");
    // Shipped stores keep apostrophes as "#".
    makeSystemStore(l.system, {{rain, "A: Oh no, it#s raining.\n哎呀，下雨了。\nB: The weather was fine.\n天气还好好的。"},
                               {price, "A: How much is this train set?\n这个火车玩具多少钱？"},
                               {"校园+100% sure", "A: I#m 100% sure.\n我百分之百肯定。"}});
    ASSERT_TRUE(l.library.SaveUserText(mine, QStringLiteral("Tom's weather diary.\n汤姆的天气日记。")));
    // Each query word must be found in the title or the text, in any order. For "good weather",
    // price has only "good" and rain only "weather", so mine alone is left. "%", "_" and quotes
    // count as plain characters, and a blank query finds nothing instead of everything.
    const struct {
        const char* query;
        QStringList found;
    } cases[] = {
        {"weather", {mine, rain}},                   // a word of the texts, the library first
        {"WEATHER", {mine, rain}},                   // in any case
        {"rain", {rain}},                            // "raining", not "train"
        {"下雨", {rain}},                             // Chinese inside the text
        {"火车", {price}},
        {"天气", {mine, rain}},
        {"good", {mine, price}},                     // the titles
        {" morning   good ", {mine}},
        {"good weather", {mine}},                    // one word in the title, one in the text
        {"weather 下雨", {rain}},
        {"it's", {rain}},                            // apostrophes as typed
        {"tom's", {mine}},
        {"100%", {QStringLiteral("校园+100% sure")}}, // no wildcard
        {"%", {QStringLiteral("校园+100% sure")}},
        {"_", {}},
        {"weather nothing", {}},
        {"' or '1'='1", {}},
        {"   ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(l.library.SearchTexts(QString::fromUtf8(c.query)), c.found) << c.query;
    // Repeated words are dropped and the first place of each is kept.
    EXPECT_EQ(splitQueryWords(QStringLiteral("a b a  c")), (QStringList{"a", "b", "c"}));
}

TEST(TextLibrary, MissingOrBrokenStoresGiveEmptyResults)
{
    Library l;
    EXPECT_TRUE(l.library.ListTopLevel().isEmpty());
    EXPECT_TRUE(l.library.ListChildren(QStringLiteral("Book")).empty());
    EXPECT_TRUE(l.library.LoadText(QStringLiteral("用户资料库+X")).isEmpty());
    EXPECT_FALSE(l.library.DeleteUserText(QStringLiteral("用户资料库+X")));
    // Reading must not create the file, or a missing store would turn into an empty one.
    EXPECT_FALSE(QFile::exists(l.system));
    QFile broken(l.system);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a database at all, just text");
    // Closing flushes the bytes, so the library meets the whole text on disk.
    broken.close();
    EXPECT_TRUE(l.library.ListTopLevel().isEmpty());
    EXPECT_TRUE(l.library.SearchTexts(QStringLiteral("x")).isEmpty());
}

TEST(TextLibrary, ADamagedStoreIsNamedNeverOverwrittenAndASaveSaysWhyItFailed)
{
    // The Library struct is not used because the damaged file must be there before the TextLibrary
    // is built. The user store also sits directly in dir, since QFile::open makes no folders.
    QTemporaryDir dir;
    const QString system = dir.filePath(QStringLiteral("MainText.data"));
    const QString user = dir.filePath(QStringLiteral("UserTxt.data"));
    // The bytes follow a fixed formula, starting 7, 138, 13, so each run writes the same 8192
    // bytes and the final comparison can be exact.
    QByteArray garbage;
    for (int i = 0; i < 8192; ++i)
        garbage.append(static_cast<char>((i * 131 + 7) & 0xFF));
    {
        QFile f(user);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(garbage);
    }
    TextLibrary library(system, user);
    const QStringList problems = library.checkStores();
    // One problem for each bad store, the system one first. The size is asserted because the next
    // lines index the list.
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains(system) && problems[0].contains(QStringLiteral("找不到文件")))
        << problems[0].toStdString();
    EXPECT_TRUE(problems[1].contains(user) && problems[1].contains(QStringLiteral("文件已损坏")))
        << problems[1].toStdString();

    QString error;
    // The error holds the bare reason, whereas the checkStores texts also name the path.
    EXPECT_FALSE(library.SaveUserText(QStringLiteral("用户资料库+T"), QStringLiteral("x"), &error));
    EXPECT_EQ(error, QStringLiteral("文件已损坏"));
    QFile f(user);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed save must leave every byte as it was, so that whatever the file holds can still
    // be rescued.
    EXPECT_EQ(f.readAll(), garbage);
    EXPECT_EQ(checkKeywordStore(dir.filePath(QStringLiteral("none.data"))), QStringLiteral("找不到文件"));
}

} // namespace
} // namespace lumo
