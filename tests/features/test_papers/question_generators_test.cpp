// Test papers from a small character table: each kind's prompt, stem and
// options against small picture stores whose pictures name their store and
// key, the exact page frame, where the key lands, the stand-in syllables,
// the limits, cancelling, and the sayings' rules.
#include "features/test_papers/question_generators.h"
#include "features/test_papers/question_pages.h"
#include "stores/keyword_store.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace lumo {
namespace {

// The whole world of these tests: nine characters and a few entries a table, chosen so that the
// words and wrong options of a question can be worked out by hand. 行 is the one character with two
// readings, and 见, 白 and 地 occur in phrases without being in the character table.
TestTables SmallTestTables()
{
    TestTables t;
    const char* rows[][2] = {{"明", "ming2"}, {"行", "xing2,hang2"}, {"大", "da4"}, {"小", "xiao3"}, {"日", "ri4"},
                             {"月", "yue4"},  {"人", "ren2"},         {"天", "tian1"}, {"银", "yin2"}};
    for (const auto& r : rows) {
        t.characters.append(QString::fromUtf8(r[0]));
        t.readings.insert(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]).split(QLatin1Char(',')));
    }
    t.synonyms.insert("大", "巨");
    t.antonyms.insert("大", "小");
    // Keys and values are parallel lists, matched by position: 银行 belongs to "yin2 hang2". 明月 and
    // 明天见 are phrases without an entry here, so their syllables have to come from the readings.
    t.wordPinyin.keys = {"明天", "银行", "行人", "大人", "日月"};
    t.wordPinyin.values = {"ming2 tian1", "yin2 hang2", "xing2 ren2", "da4 ren2", "ri4 yue4"};
    t.phrases = {"明天", "银行", "行人", "大人", "日月", "明月", "明天见", "明明白白地"};
    t.confusablePinyin.keys = {"ming2"};
    // A full-width and a plain comma on purpose: min2, meng2 and ning2 must come out as three
    // syllables whichever separates them.
    t.confusablePinyin.values = {"min2，meng2,ning2"};
    t.lookAlikes.keys = {"日"};
    t.lookAlikes.values = {"曰,目,白"};
    t.components.keys = {"明", "林", "晴", "休"};
    t.components.values = {"日,月", "木,木", "日,青", "亻,木"};
    // 明 is among its own sound-alikes, so the generator has to leave the right answer out when it
    // picks wrong options from this list.
    t.soundAlikes = [](const QString& reading) { return reading == "ming2" ? QString("名,鸣,明") : QString(); };
    return t;
}

// Kinds count from 1 and the switches from 0, so kind 7 sets on[6]. An empty list leaves all eight
// off.
std::array<bool, 8> only(std::initializer_list<int> kinds)
{
    std::array<bool, 8> on{};
    for (int kind : kinds)
        on[std::size_t(kind - 1)] = true;
    return on;
}

QByteArrayList sorted(QByteArrayList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

int countOf(const QByteArray& text, const QByteArray& part)
{
    return int(text.count(part));
}

// Gives each test a temporary data directory with fake pictures whose bytes say what they are. A
// test fills the picture stores, calls generate(), and then reads the written pages and pictures
// back from disk. The random numbers are seeded, so a run can be repeated.
class TestPaper : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixed(PathId::SoftPYGreenQstPng, "green?");
        fixed(PathId::HanZiGridPng, "grid");
        fixed(PathId::HZQuestionPng, "hzq");
        fixed(PathId::GrayBlankPng, "grayblank");
        fixed(PathId::BlankPng, "blank");
    }
    // Each store's picture holds its kind and key, so a picture tells where it came from.
    void store(int kind, const QStringList& keys)
    {
        // The kind must be one that has a picture store, as the optional is dereferenced
        // unchecked. The tests use 6 for syllables, 100 for characters and 11 for parts of
        // characters.
        const QString path = paths.at(*PictureStoreOfKind(kind));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path); // a store made anew
        KeywordStore s;
        // ASSERT returns from store() alone; the test goes on and then fails on its missing
        // pictures.
        ASSERT_EQ(s.open(path, true), 0);
        ASSERT_EQ(s.exec("create table tablename(strkeyword text primary key, blobdata blob)"), 0);
        for (const QString& key : keys)
            ASSERT_EQ(s.exec("insert into tablename values(?, ?)", {key, QByteArray::number(kind) + ' ' + key.toUtf8()}),
                      0);
    }
    void smallStores()
    {
        store(6, {"xing2", "hang2", "ren2", "yin2", "an2", "bao2", "bian2", "ming2", "min2", "meng2", "ning2", "tian1",
                  "yue4", "ri4", "da4", "an4", "bao4", "bian4"});
        store(100, {"银", "日", "明", "大", "巨", "小", "曰", "目", "白", "名", "鸣", "人", "行", "天", "月"});
        store(11, {"日", "月", "木", "青", "亻"});
    }
    // Character pictures of every character of the sayings and key points.
    void sayingPictures()
    {
        // Reads the tables as they are now, so it has to be called after the sayings and sentences
        // are set. Punctuation lies outside the range 0x4E00 to 0x9FFF and gets no picture.
        // Duplicates must go because the store's key column is a primary key and a second insert
        // would fail.
        QStringList characters{"明"};
        for (const QString& text : tables.sayings.keys + tables.keyPointSentences)
            for (const QChar ch : text)
                if (ch.unicode() >= 0x4E00 && ch.unicode() <= 0x9FFF)
                    characters.append(QString(ch));
        characters.removeDuplicates();
        store(100, characters);
    }
    void fixed(PathId id, const char* bytes)
    {
        QDir().mkpath(QFileInfo(paths.at(id)).absolutePath());
        QFile f(paths.at(id));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        // "-" stands for a file that is not there. This keeps it apart from an empty file and lets
        // a test state that a picture was not written.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    }
    QByteArray picture(int n, const QString& tag) const
    {
        return read(TestPicturePath(paths, TestPictureName(paths, n, tag)));
    }
    QByteArray questionPage(int n) const { return read(QuestionPagePath(paths, n)); }
    QByteArray answerPage(int n) const { return read(AnswerPagePath(paths, n)); }
    // The pictures of the three wrong single-picture options, sorted.
    QByteArrayList wrongOptions(int n, int key) const
    {
        // The right answer lands on a random number, so the other three are sorted to compare them
        // whatever their places.
        QByteArrayList out;
        for (int i = 1; i <= 4; ++i)
            if (i != key)
                out.append(picture(n, "Answer" + QString::number(i)));
        std::sort(out.begin(), out.end());
        return out;
    }

    // Uses the fixture's current tables, text and random state. Repeated calls draw on from the
    // same generator and so give different papers, written over each other under the same numbers.
    // Nothing here resets progress or cancel: after a cancelled run, a further call would start
    // with cancel already set.
    GenerationResult generate(const QStringList& characters, const std::array<bool, 8>& kinds)
    {
        GenerationContext context;
        context.tables = &tables;
        context.paths = &paths;
        context.pageWidth = 600;
        context.text = text;
        context.random = [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
        // Runs inside the generation, so setting cancel here is seen by the generator while it is
        // still working. With cancelAt = 3 the request comes at the third question.
        context.progress = [this](int count, int kind) {
            progress.emplace_back(count, kind);
            if (count == cancelAt)
                cancel = true;
        };
        context.cancel = &cancel;
        return GenerateTestPaper(characters, kinds, context);
    }

    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared before it.
    AppPaths paths{dir.path()};
    TestTables tables = SmallTestTables();
    std::mt19937 rng{20240611};
    QString text; // the paper's text
    std::atomic<bool> cancel{false};
    int cancelAt = 0;
    std::vector<std::pair<int, int>> progress;
};

TEST(TestPaperSizes, A600PixelPageHasCells40AndPinyin13)
{
    // The pinyin heights fit a third of the cell, rounded down: 40 / 3 gives 13 and 90 / 3 gives
    // 30. The cell does not grow in step with the page: twice the width gives 90, not 80.
    EXPECT_EQ(CellSizeOf(600), 40);
    EXPECT_EQ(PinyinHeightOf(CellSizeOf(600)), 13);
    EXPECT_EQ(CellSizeOf(1200), 90);
    EXPECT_EQ(PinyinHeightOf(90), 30);
}

TEST(TestPaperTables, ReadFromTheCharacterData)
{
    CharacterData data;
    // The space after the comma must not end up in the second reading, or "hang2" would match no
    // syllable. The last two fields are the synonym and the antonym.
    data.characterTable.push_back({"行", "xing2, hang2", "6", "彳,亍", "走", "停"});
    data.sentencePool = {"他走得很快。"};
    data.sayings.keys = {"一马当先"};
    data.sayings.values = {"走在最前面"};
    const TestTables t = TestTables::from(data);
    EXPECT_EQ(t.characters, QStringList{"行"});
    EXPECT_EQ(t.readings.value("行"), (QStringList{"xing2", "hang2"}));
    EXPECT_EQ(t.synonyms.value("行"), QString("走"));
    EXPECT_EQ(t.antonyms.value("行"), QString("停"));
    EXPECT_EQ(t.keyPointSentences, QStringList{"他走得很快。"});
    EXPECT_EQ(t.sayings.valueOf("一马当先"), QString("走在最前面"));
    // from() leaves the sound-alike lookup unset, and calling an empty std::function throws, so it
    // has to be tested before use.
    EXPECT_FALSE(bool(t.soundAlikes));
}

TEST(TestPaperCharacters, TableCharactersOnceInTheOrderTheyFirstCome)
{
    const TestTables t = SmallTestTables();
    struct Case {
        QString text;
        QStringList expected;
    };
    // In the second case 明 begins at byte offset 99,999 and still counts, although its three bytes
    // run past the limit. 大 begins at 100,002 and is left out. What matters is where a character
    // starts, not where it ends.
    const Case cases[] = {
        {"明天天明，好人行。abc明", {"明", "天", "人", "行"}}, // 好 is not in the table
        {QString(99999, QLatin1Char('a')) + "明大", {"明"}},  // 大 starts beyond the first 100,000 bytes
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestCharacters(t, c.text), c.expected) << c.text.left(20).toStdString();
}

TEST(TestPaperWords, SyllablesFromTheWordItsPairOrTheReadings)
{
    // 银行 takes its syllables from its pair, which settles that 行 is read hang2 there. 明月 has no
    // pair and is put together from the readings, and 见, which has none, leaves an empty syllable
    // so that positions still match the characters. A single 行 keeps both readings in one text.
    const TestTables t = SmallTestTables();
    EXPECT_EQ(WordSyllables(t, "银行"), (QStringList{"yin2", "hang2"}));
    EXPECT_EQ(WordSyllables(t, "明月"), (QStringList{"ming2", "yue4"}));
    EXPECT_EQ(WordSyllables(t, "明天见"), (QStringList{"ming2", "tian1", ""}));
    EXPECT_EQ(WordSyllables(t, "行"), QStringList{"xing2,hang2"});
}

TEST(TestPaperWords, RandomPhraseDrawsEveryQualifyingWordAndNoOther)
{
    const TestTables t = SmallTestTables();
    struct Case {
        const char* character;
        const char* reading;
        int length;
        QSet<QString> expected;
    };
    // Length 0 admits words of up to nine bytes in UTF-8, which is three of these characters;
    // another length asks for exactly that many characters and lifts the byte limit, as 明明白白地 with
    // 5 shows. A reading must be the one the character has in that word, so hang2 leaves 银行 and
    // drops 行人.
    const Case cases[] = {
        {"明", "", 0, {"明天", "明月", "明天见"}}, // 明明白白地 is longer than nine bytes
        {"明", "", 2, {"明天", "明月"}},
        {"明", "", 3, {"明天见"}},
        {"明", "", 5, {"明明白白地"}},
        {"行", "hang2", 0, {"银行"}},
        {"行", "xing2", 0, {"行人"}},
        {"明", "ming2", 0, {"明天", "明月", "明天见"}},
        {"明", "ming3", 0, {}},
        {"小", "", 0, {}},
    };
    std::mt19937 rng(3);
    const std::function<int(int)> random = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (const Case& c : cases) {
        QSet<QString> drawn;
        // At most three words qualify, so 60 draws are ample to see each of them; the set then
        // also shows that no other word came up. An empty result means nothing qualified.
        for (int i = 0; i < 60; ++i) {
            const QString word = RandomPhrase(t, c.character, c.reading, c.length, random);
            if (!word.isEmpty())
                drawn.insert(word);
        }
        EXPECT_EQ(drawn, c.expected) << c.character << " " << c.reading << " " << c.length;
    }
}

TEST_F(TestPaper, APolyphonicCharacterGetsOnePinyinQuestionAReadingInTheExactFrame)
{
    smallStores();
    // Each reading has just one word in the tables, xing2 in 行人 and hang2 in 银行, so the words and
    // their order are fixed although the generator draws at random.
    const GenerationResult result = generate({"行"}, only({1}));
    ASSERT_EQ(result.questions.size(), 2u);
    EXPECT_TRUE(result.notice.isEmpty());
    EXPECT_EQ(result.questions[0].word, QString("行人"));
    EXPECT_EQ(result.questions[1].word, QString("银行"));
    for (const TestQuestion& q : result.questions) {
        EXPECT_EQ(q.kind, 1);
        EXPECT_TRUE(q.speech.isEmpty()); // hearing the word would tell its pinyin
    }

    // The page opens with the UTF-8 byte order mark, and its text is UTF-8 whatever the charset in
    // the meta line says. The comparison is byte for byte, so spaces and line ends count as well.
    const QByteArray expectedStart = "\xEF\xBB\xBF"
                                     "<html>\n"
                                     "<head>\n"
                                     "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=GB2314\"/>\n"
                                     "<style type =\"text/css\">*{margin:0; padding:0; }</style>\n"
                                     "</head >\n";
    // Two rows of equal cells, the syllables above their characters, so that a column shows one
    // character of the word with its reading.
    const QByteArray stem = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n"
                            "<tr>\n"
                            "<td><img src=\".\\png\\0-TestQst-PY1.png\" width=40px /></td>\n"
                            "<td><img src=\".\\png\\0-TestQst-PY2.png\" width=40px /></td>\n"
                            "</tr>\n"
                            "<tr>\n"
                            "<td><img src=\".\\png\\0-TestQst-HZ1.png\" width=40px /></td>\n"
                            "<td><img src=\".\\png\\0-TestQst-HZ2.png\" width=40px /></td>\n"
                            "</tr>\n"
                            "</table>\n"
                            "<hr color=Gray size=5> \n"
                            "\n";
    // Builds the option tables for both pages: the question page wraps numbers and pictures in
    // links, the answer page shows the same pictures without them. Options 1 and 2 share a row, as
    // do 3 and 4, with a spacer row between. 40 by 13 is the cell and pinyin height of a 600-pixel
    // page.
    auto options = [](bool question) {
        auto number = [question](int i) {
            const QByteArray n = QByteArray::number(i);
            return question ? "<td><a href=\"clickanswer:" + n + "\"><img id =\"" + n + "\" src=\".\\black\\" + n
                    + ".png\" width=95px height=95px /></a></td>\n"
                            : "<td><img id=\"" + n + "\" src=\".\\black\\" + n + ".png\" width=95px height=95px /></td>\n";
        };
        // The option's picture is a link to it on the question page too.
        auto option = [question](int i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray image = "<img src=\".\\png\\0-TestQst-Answer" + n + ".png\" width=40px height=13 />";
            return "<td>" + (question ? "<a href=\"clickanswer:" + n + "\">" + image + "</a>" : image) + "</td>\n";
        };
        const QByteArray table = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n";
        const QByteArray gap = "<td><img src=\".\\BlankGray.png\" width=56px /></td>\n";
        return table + "<tr>\n" + number(1) + option(1) + gap + number(2) + option(2) + "</tr>\n</table>\n" + table
            + "<tr>\n<td><img src=\".\\BlankGray.png\" width=28px /></td>\n</tr>\n</table>\n" + table + "<tr>\n"
            + number(3) + option(3) + gap + number(4) + option(4) + "</tr>\n</table>\n"
            + "<hr color=Gray size=5> \n\n";
    };
    const QByteArray expectedQuestion =
        expectedStart + "<body bgcolor=\"#CFCFCF\"  oncontextmenu=self.event.returnValue=false > \n"
        + "<p style=\"font-family:楷体; font-size:60px; color:RGB(85,85,85); font-weight:normal;\"> \n"
        + "请给汉字选择对应的拼音：\n<br>\n</p>\n<hr color=Gray size=5> \n\n" + stem + options(true)
        + "</body>\n</html>\n";
    EXPECT_EQ(questionPage(1), expectedQuestion);

    // The right number is drawn at random, so it is taken from the result and put into the
    // expected text. The rest of the answer page is fixed, including the explanation, which writes
    // the reading with a tone mark, xíng for xing2.
    const QByteArray key = result.questions[0].key.toUtf8();
    const QByteArray expectedAnswer =
        expectedStart + "<body bgcolor=\"#CFCFCF\"   oncontextmenu=self.event.returnValue=false > \n"
        + "<p style=\"font-family:楷体; font-size:60px;color:RGB(85,85,85);font-weight:normal; \"> \n"
        + "请给汉字选择对应的拼音：\n<br>\n</p>\n<hr color=Gray size=5> \n\n" + stem + options(false)
        + "<p style=\"font-family:楷体; font-size:50px;color:RGB(85,85,85);font-weight:normal; \"> \n"
        + "<font color=\"RGB(85,85,85)\"><strong>\n" + "正确答案：<font color=\"RGB(0,100,0)\">" + key
        + "</font> \n\n</strong></font>\n<br>\n<font color=\"RGB(85,85,85)\">\n"
        + "<strong>行人：</strong>“行”在“行人”里读xíng。\n"
        + "</font>\n</p>\n</body>\n</html>\n";
    EXPECT_EQ(answerPage(1), expectedAnswer);

    // 行人: the asked syllable is the green question mark.
    EXPECT_EQ(picture(1, "PY1"), QByteArray("green?"));
    EXPECT_EQ(picture(1, "PY2"), QByteArray("6 ren2"));
    EXPECT_EQ(picture(1, "HZ1"), QByteArray("100 行"));
    EXPECT_EQ(picture(1, "HZ2"), QByteArray("100 人"));
    // 银行: the second syllable is asked.
    EXPECT_EQ(picture(2, "PY1"), QByteArray("6 yin2"));
    EXPECT_EQ(picture(2, "PY2"), QByteArray("green?"));
    EXPECT_EQ(picture(2, "HZ1"), QByteArray("100 银"));

    // Neither reading has confusable syllables: the stand-ins fill the
    // options, in the asked tone, as the store has them.
    const QByteArray readings[] = {"xing2", "hang2"};
    for (int n = 1; n <= 2; ++n) {
        const int k = result.questions[std::size_t(n - 1)].key.toInt();
        EXPECT_EQ(picture(n, "Answer" + QString::number(k)), "6 " + readings[n - 1]);
        EXPECT_EQ(wrongOptions(n, k), (QByteArrayList{"6 an2", "6 bao2", "6 bian2"}));
    }
}

TEST_F(TestPaper, AWordOfTheTextIsTheQuestionWordWhereOneQualifies)
{
    smallStores();
    QSet<QString> without, with;
    for (int run = 0; run < 30; ++run) {
        // The text lives in the fixture and outlasts a call, so it has to be emptied before the
        // half of the run that goes without it.
        text.clear();
        for (const TestQuestion& q : generate({"明"}, only({1, 3})).questions)
            without.insert(q.word);
        text = QStringLiteral("今晚的明月真亮。");
        for (const TestQuestion& q : generate({"明"}, only({1, 3})).questions)
            with.insert(q.word);
    }
    // Without a text both words turn up over 30 runs; with 明月 in the text 明天 is never chosen. 明天见
    // is missing in both because 见 has no picture.
    EXPECT_EQ(without, (QSet<QString>{"明天", "明月"}));
    EXPECT_EQ(with, QSet<QString>{"明月"});
}

TEST_F(TestPaper, NoQuestionShowsAnEmptyBoxOrAnOptionWithoutItsPicture)
{
    smallStores();
    // 明天见: 见 has neither a picture nor a syllable, so 明 is asked in 明天 or 明月.
    for (int run = 0; run < 20; ++run) {
        const GenerationResult result = generate({"明"}, only({1}));
        ASSERT_EQ(result.questions.size(), 1u);
        EXPECT_NE(result.questions[0].word, QString("明天见"));
    }
    // A syllable without a picture of its own is not asked; nor one whose
    // confusable syllables have none, when too few others do.
    store(6, {"ming2", "tian1", "yue4", "min2"});
    // Of the confusable syllables just min2 has a picture now, and a question needs three wrong
    // options. tian1 and yue4 have pictures but are not used to fill up, so the question is
    // dropped.
    EXPECT_TRUE(generate({"明"}, only({1})).questions.empty());
    // Rebuilds the store with two more syllables. The asked syllable in another tone may serve as
    // a wrong option, so min2, ming1 and ming4 make up the three.
    store(6, {"ming2", "tian1", "yue4", "min2", "ming1", "ming4"});
    const GenerationResult result = generate({"明"}, only({1}));
    ASSERT_EQ(result.questions.size(), 1u);
    const int k = result.questions[0].key.toInt();
    EXPECT_EQ(wrongOptions(1, k), (QByteArrayList{"6 min2", "6 ming1", "6 ming4"}));
}

TEST_F(TestPaper, TheKeyIsWhereTheReadingIsAndSpreadsOverTheFourOptions)
{
    smallStores();
    std::map<int, int> keys;
    for (int run = 0; run < 80; ++run) {
        const GenerationResult result = generate({"明"}, only({1}));
        ASSERT_EQ(result.questions.size(), 1u);
        const int k = result.questions[0].key.toInt();
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 4);
        ++keys[k];
        EXPECT_EQ(picture(1, "Answer" + QString::number(k)), QByteArray("6 ming2"));
        EXPECT_EQ(wrongOptions(1, k), (QByteArrayList{"6 meng2", "6 min2", "6 ning2"}));
        EXPECT_EQ(countOf(answerPage(1), "正确答案：<font color=\"RGB(0,100,0)\">" + QByteArray::number(k) + "</font>"),
                  1);
    }
    // An even spread would put the key on each number about 20 times in 80 runs. 8 leaves room for
    // chance but catches a key that favours or avoids a place.
    for (int k = 1; k <= 4; ++k)
        EXPECT_GE(keys[k], 8) << k;
}

TEST_F(TestPaper, EachKindAsksWhatItsTableHoldsAndSkipsCharactersWithout)
{
    smallStores();
    // One row a kind: the words and right pictures that are acceptable, the first character
    // picture of the stem, and the three wrong options. Sets are used where the generator may
    // choose freely, as between 日 and 月 for the parts of 明.
    struct Case {
        int kind;
        const char* character; // 人 beside it has nothing for any of these kinds
        QString prompt;
        QSet<QString> words;
        QSet<QByteArray> answers;
        QByteArray stemPicture; // HZ1
        QByteArrayList wrong;
    };
    const QString choose = "请选择最恰当的汉字：";
    const Case cases[] = {
        {2, "日", choose, {"日月"}, {"100 日"}, "hzq", {"100 白", "100 曰", "100 目"}},
        // 名 and 鸣 sound alike; the text's 人 makes the third.
        {3, "明", choose, {"明天", "明月", "明天见"}, {"100 明"}, "hzq", {"100 人", "100 名", "100 鸣"}},
        // The antonym is surely no synonym; then the text's characters; then
        // any character of the table with a picture ("?" below).
        {4, "大", "请选择汉字的<font color=\"RGB(0,139,139)\"><strong>近义词</strong></font>：", {"大"}, {"100 巨"},
         "100 大", {"100 人", "100 小", "?"}},
        {5, "大", "请选择汉字的<font color=\"RGB(0,139,139)\"><strong>反义词</strong></font>：", {"大"}, {"100 小"},
         "100 大", {"100 人", "100 巨", "?"}},
        // 日 and 月 are both parts of 明: neither can be a wrong option; the
        // other characters' parts are.
        {6, "明", "请选择汉字正确的组成部分：", {"明天", "明月"}, {"11 日", "11 月"}, "hzq",
         {"11 木", "11 青", "11 亻"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // 人 goes in first and yields no question of its own, so the one question expected next
        // belongs to the other character. It still serves as a wrong option in some of the rows.
        const GenerationResult result = generate({"人", c.character}, only({c.kind}));
        ASSERT_EQ(result.questions.size(), 1u);
        const TestQuestion& q = result.questions[0];
        EXPECT_EQ(q.kind, c.kind);
        EXPECT_TRUE(c.words.contains(q.word)) << q.word.toStdString();
        EXPECT_EQ(q.speech, q.word);
        EXPECT_EQ(countOf(questionPage(1), c.prompt.toUtf8() + "\n"), 1);
        EXPECT_EQ(countOf(answerPage(1), c.prompt.toUtf8() + "\n"), 1);
        EXPECT_EQ(countOf(questionPage(1), "width=40px height=40px /></a></td>"), 4); // character options, links
        EXPECT_EQ(countOf(answerPage(1), "width=40px height=40px /></td>"), 4);
        const int k = q.key.toInt();
        EXPECT_TRUE(c.answers.contains(picture(1, "Answer" + QString::number(k)))) << k;
        EXPECT_EQ(picture(1, "HZ1"), c.stemPicture);
        QByteArrayList wrong = wrongOptions(1, k);
        QByteArrayList expected = c.wrong;
        // A character of the table stands for "?": a picture, and none of the others.
        if (const qsizetype any = expected.indexOf("?"); any >= 0) {
            // The named options are taken out one by one, each of which must occur exactly once.
            // What is left is the free choice: it has to be a character picture, not the right
            // answer and not 大, the character asked about.
            expected.removeAt(any);
            for (const QByteArray& e : expected)
                EXPECT_EQ(wrong.removeAll(e), 1) << e.toStdString();
            ASSERT_EQ(wrong.size(), 1);
            EXPECT_TRUE(wrong[0].startsWith("100 ")) << wrong[0].toStdString();
            EXPECT_FALSE(c.answers.contains(wrong[0]));
            EXPECT_NE(wrong[0], QByteArray("100 大"));
        } else {
            EXPECT_EQ(wrong, sorted(expected));
        }
        // The answer page says why.
        EXPECT_EQ(countOf(answerPage(1), "：</strong>\n"), 0);
    }
}

TEST_F(TestPaper, NoSwitchOnNoQuestion)
{
    const GenerationResult result = generate({"明", "行", "大", "日"}, only({}));
    EXPECT_TRUE(result.questions.empty());
    EXPECT_TRUE(result.notice.isEmpty());
    // Not even an empty page is written when all the switches are off.
    EXPECT_FALSE(QFile::exists(QuestionPagePath(paths, 1)));
}

// Gives 大 600 synonyms, all with pictures, so that a single character yields more questions than
// the limit allows.
class ManySynonyms : public TestPaper {
protected:
    void SetUp() override
    {
        TestPaper::SetUp();
        QStringList many;
        // The characters run from 0x4E00 to 0x5057. The count has to stay above kQuestionLimit, or
        // the generation would end by itself and the limit would never be reached.
        for (int i = 0; i < 600; ++i)
            many.append(QString(QChar(0x4E00 + i)));
        tables.synonyms.insert("大", many.join(QLatin1Char(',')));
        smallStores();
        QStringList pictured = many + QStringList{"大", "小", "明", "银", "日", "天", "月", "人"};
        // 人 is 0x4EBA and so already among the 600; inserting it twice would break the store's
        // primary key.
        pictured.removeDuplicates();
        // Replaces the character store that smallStores() has just made, so this call has to come
        // after it.
        store(100, pictured);
    }
};

TEST_F(ManySynonyms, GenerationStopsOnceTheCountPassesTheLimitKeepingThatQuestion)
{
    const GenerationResult result = generate({"大"}, only({4}));
    // The limit is tested after a question has been written, so the question that passes it stays:
    // its pages exist and it is in the result, and the next number has no page.
    EXPECT_EQ(result.questions.size(), std::size_t(kQuestionLimit + 1));
    EXPECT_EQ(result.notice, kTooManyQuestionsNotice);
    EXPECT_TRUE(QFile::exists(AnswerPagePath(paths, kQuestionLimit + 1)));
    EXPECT_FALSE(QFile::exists(QuestionPagePath(paths, kQuestionLimit + 2)));
    // Progress is reported once a question, the last one included, with the running count and the
    // kind.
    ASSERT_EQ(progress.size(), std::size_t(kQuestionLimit + 1));
    EXPECT_EQ(progress.back(), (std::pair<int, int>{kQuestionLimit + 1, 4}));
}

TEST_F(ManySynonyms, CancellingKeepsTheQuestionsAlreadyWritten)
{
    // The request is made while the third question is reported. That question is kept whole, and
    // no fourth is begun.
    cancelAt = 3;
    const GenerationResult result = generate({"大", "明"}, only({1, 4}));
    // The pinyin questions of 大 and 明 come first, then a synonym of 大.
    ASSERT_EQ(result.questions.size(), 3u);
    EXPECT_EQ(result.questions[0].kind, 1);
    EXPECT_EQ(result.questions[1].kind, 1);
    EXPECT_EQ(result.questions[2].kind, 4);
    EXPECT_EQ(result.notice, kGenerationCancelledNotice);
    EXPECT_TRUE(QFile::exists(QuestionPagePath(paths, 3)));
    EXPECT_FALSE(QFile::exists(QuestionPagePath(paths, 4)));
}

// Two-part sayings "明<x>，<y><z>", each second half different.
void AddTwoPartSayings(TestTables& tables, int count)
{
    // The three blocks begin 128 characters apart, so for counts up to 128 no character occurs in
    // two places and a picture tells which part of which saying it came from. For i = 2 the saying
    // is 明 with 0x4E02, the comma, then 0x4E82 and 0x4F02.
    for (int i = 0; i < count; ++i)
        tables.sayings.keys.append("明" + QString(QChar(0x4E00 + i)) + "，" + QString(QChar(0x4E80 + i))
                                   + QString(QChar(0x4F00 + i)));
    tables.sayings.values = tables.sayings.keys;
}

TEST_F(TestPaper, SayingHalvesNeedTenSayingsAndTakeFiveACharacterUnlessAlone)
{
    struct Case {
        int sayings;
        std::array<bool, 8> kinds;
        std::size_t questions;
    };
    // Nine sayings are one too few and give nothing. Ten give ten questions when kind 7 is alone;
    // with kind 8 switched on as well the character gets five, even though kind 8 finds nothing to
    // ask.
    const Case cases[] = {
        {9, only({7}), 0},
        {10, only({7}), 10},
        {10, only({7, 8}), 5}, // no four-character saying: kind 8 makes none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sayings);
        // AddTwoPartSayings() appends, so the tables start afresh for each case; otherwise the
        // second would have 19 sayings instead of 10.
        tables = SmallTestTables();
        AddTwoPartSayings(tables, c.sayings);
        sayingPictures();
        const GenerationResult result = generate({"明"}, c.kinds);
        ASSERT_EQ(result.questions.size(), c.questions);
        QSet<QString> words;
        for (const TestQuestion& q : result.questions) {
            EXPECT_EQ(q.kind, 7);
            EXPECT_EQ(q.speech, q.word.left(2)); // the half shown
            words.insert(q.word);
        }
        EXPECT_EQ(words.size(), qsizetype(c.questions)); // no saying twice
    }

    // The shown half, the comma's place, the asked half as question marks.
    tables = SmallTestTables();
    AddTwoPartSayings(tables, 10);
    sayingPictures();
    const GenerationResult result = generate({"明"}, only({7}));
    ASSERT_FALSE(result.questions.empty());
    const TestQuestion& q = result.questions[0];
    const QByteArrayList stem = {picture(1, "HZ1"), picture(1, "HZ2"), picture(1, "HZ3"), picture(1, "HZ4"),
                                 picture(1, "HZ5"), picture(1, "HZ6")};
    // One picture a position: 明 and its partner, grey for the comma, and a question mark for each
    // hidden character. The "-" shows that no sixth picture was written, so the hidden half is
    // exactly two long.
    EXPECT_EQ(stem, (QByteArrayList{"100 明", "100 " + q.word.mid(1, 1).toUtf8(), "grayblank", "hzq", "hzq", "-"}));
    const QString k = q.key;
    // Positions count from 0 with the comma at 2, so the asked half is at 3 and 4. Its pictures
    // are numbered _1 and _2 within the option.
    EXPECT_EQ(picture(1, "Answer" + k + "_1"), "100 " + q.word.mid(3, 1).toUtf8());
    EXPECT_EQ(picture(1, "Answer" + k + "_2"), "100 " + q.word.mid(4, 1).toUtf8());
    const QByteArray page = questionPage(1);
    EXPECT_EQ(countOf(page, "请选择<font color=\"RGB(0,139,139)\"><strong>后</strong></font>半部分：\n"), 1);
    // Option numbers CellSize square, and each option's two characters: links all.
    EXPECT_EQ(countOf(page, "width=40px height=40px /></a></td>"), 4 + 8);
}

TEST_F(TestPaper, ASayingsWrongHalvesAreAsLongAsTheRightOneAndShowNoBracket)
{
    // Two-part sayings whose second halves are one to three characters
    // long, one of them explaining its pun in brackets.
    tables.sayings.keys.clear();
    // 1 + i % 3 gives second halves of one, two and three characters in turn, four sayings of each
    // length. That is just enough for a right half and three wrong ones of the same length.
    for (int i = 0; i < 12; ++i)
        tables.sayings.keys.append("明" + QString(QChar(0x4E00 + i)) + "，"
                                   + QString(QChar(0x4E80 + i)).repeated(1 + i % 3));
    tables.sayings.keys.append("明月，书（输）了");
    tables.sayings.values = tables.sayings.keys;
    // Called once the sayings are complete, so that their characters have pictures.
    sayingPictures();
    const GenerationResult result = generate({"明"}, only({7}));
    ASSERT_FALSE(result.questions.empty());
    for (std::size_t n = 1; n <= result.questions.size(); ++n) {
        const QByteArray page = questionPage(int(n));
        int lengths[4];
        // Counts the pictures linked to option i, which for a saying is the length of its half.
        for (int i = 1; i <= 4; ++i)
            lengths[i - 1] = countOf(page, "<a href=\"clickanswer:" + QByteArray::number(i) + "\"><img src=");
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(lengths[i], lengths[0]) << "question " << n << " option " << i + 1;
        EXPECT_FALSE(page.contains("-1.png")) << "no picture for a bracket";
    }
}

TEST_F(TestPaper, FillInPutsAFourCharacterSayingIntoAKeyPointSentence)
{
    // 明 occurs in the first, second and last saying. 一目了然 and 天长地久 do not contain it, so they can
    // appear as wrong options but are not asked.
    tables.sayings.keys = {"明察秋毫", "光明磊落", "一目了然", "天长地久", "自知之明"};
    tables.sayings.values = {"形容目光敏锐", "心地坦白", "一眼就看清楚", "时间长久", "了解自己"};
    // 自知之明 has no sentence of its own; a sentence that is only the saying does not count.
    tables.keyPointSentences = {"自知之明", "他做事光明磊落，大家都信他。", "老师明察秋毫。"};
    sayingPictures();
    const GenerationResult result = generate({"明"}, only({8}));
    ASSERT_EQ(result.questions.size(), 2u);
    // Which saying comes first is left to chance, so the questions are collected by word before
    // they are compared.
    QMap<QString, QString> speech;
    for (const TestQuestion& q : result.questions) {
        EXPECT_EQ(q.kind, 8);
        speech.insert(q.word, q.speech);
    }
    // The saying is spoken as a pause: its four characters give way to …… and the rest of the
    // sentence stays, with its punctuation.
    EXPECT_EQ(speech, (QMap<QString, QString>{{"明察秋毫", "老师……。"}, {"光明磊落", "他做事……，大家都信他。"}}));

    // The gap as question marks, a mark of the sentence grey, the closing one left out.
    const int n = result.questions[0].word == "明察秋毫" ? 1 : 2;
    // In 老师明察秋毫。 the saying fills positions 3 to 6, so HZ3 and HZ6 are the ends of the gap.
    // Position 7 is the full stop, for which no picture is written.
    const QByteArrayList stem = {picture(n, "HZ2"), picture(n, "HZ3"), picture(n, "HZ6"), picture(n, "HZ7")};
    EXPECT_EQ(stem, (QByteArrayList{"100 师", "hzq", "hzq", "-"}));
    // The two questions are numbered 1 and 2, so 3 - n is the other one. Its sentence has the gap
    // at 4 to 7, the comma at 8, shown grey, and the last 他 at 13 before the unshown full stop.
    const int other = 3 - n;
    const QByteArrayList otherStem = {picture(other, "HZ3"), picture(other, "HZ4"), picture(other, "HZ8"),
                                      picture(other, "HZ13"), picture(other, "HZ14")};
    EXPECT_EQ(otherStem, (QByteArrayList{"100 事", "hzq", "grayblank", "100 他", "-"}));
    const QByteArray page = questionPage(n);
    EXPECT_EQ(countOf(page, "<font color=\"RGB(0,100,0)\"><strong>请选择恰当的成语填空：</strong></font>\n"), 1);
    EXPECT_EQ(countOf(page, "<td><img src=\".\\BlankGray.png\" width=56px /></td>"), 2); // two options a row
    // Four number pictures and four options of four characters each make 20 linked pictures of 40
    // by 40.
    EXPECT_EQ(countOf(page, "width=40px height=40px /></a></td>"), 4 + 16); // the numbers, four characters each
    // The answer page gives the saying's meaning.
    EXPECT_EQ(countOf(answerPage(n), "<strong>明察秋毫：</strong>形容目光敏锐\n"), 1);
}

} // namespace
} // namespace lumo
