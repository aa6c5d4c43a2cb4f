// Our character lists and the tables made from small sources.

#include "hanzi/character_tables.h"
#include "hanzi/hanzi_lists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QMap>
#include <gtest/gtest.h>
#include <algorithm>

namespace lumo {
namespace {

// The file is closed, and so flushed, when f goes out of scope; the lists are therefore on disk
// before the reader opens them. ASSERT_TRUE needs a void function and leaves only this helper when
// it fails, so the calling test would run on without the file.
void write(const QDir& dir, const char* name, const char* text)
{
    QFile f(dir.filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(HanziLists, FaultsOfTheListsAreNamed)
{
    QTemporaryDir tmp;
    const QDir dir(tmp.path());
    write(dir, "antonyms.txt", "# pairs\n大 小\n小 大\n高 矮\n黑白\n");
    write(dir, "synonyms.txt", "美 丽\n");
    write(dir, "lookalikes.txt", "未 末\n己 已 巳\n末 未\n人 人\n");
    write(dir, "confusable-pinyin.txt", "zh z\nan ang\nzh\n");
    write(dir, "idioms.txt", "一心一意\t心思只放在一件事上。\n一心一\t少一个字。\n");
    write(dir, "sayings.txt", "芝麻开花——节节高\t一步比一步好。\n芝麻开花\t没有后半。\n");
    write(dir, "radicals.txt", "氵 三点水\n");
    write(dir, "unsuitable-words.txt", "# 不宜词语\n他妈的\n汉奸\n汉奸\nfoo\n");
    const HanziLists lists = ReadHanziLists(tmp.path());
    // A malformed line is dropped, but a repeated one is kept for the check to report. Of the
    // antonyms, 大 小, 小 大 and 高 矮 stay and 黑白 goes, which leaves 3; of the look-alikes only 人 人
    // goes, because its two members are the same.
    EXPECT_EQ(lists.antonyms.size(), 3u);
    EXPECT_EQ(lists.lookAlikes.size(), 3u);
    EXPECT_EQ(lists.idioms.size(), 1u);
    EXPECT_EQ(lists.sayings.size(), 1u);
    // foo is refused while the second 汉奸 survives, so the list still has the three entries that
    // the "3 words" message counts.
    EXPECT_EQ(lists.unsuitable, (QStringList{QStringLiteral("他妈的"), QStringLiteral("汉奸"), QStringLiteral("汉奸")}));
    QStringList found;
    // The set stands for the common characters. 矮 is not in it, which is what makes the pair 高 矮 a
    // fault although its line is well formed.
    for (const HanziListIssue& i : CheckHanziLists(lists, {QStringLiteral("大"), QStringLiteral("小"), QStringLiteral("高")}))
        found.append(i.file + QLatin1Char(':') + QString::number(i.line) + QLatin1Char(' ') + i.message);
    const QString all = found.join(QLatin1Char('\n'));
    // Each text is looked for inside the joined messages, so further issues do not fail the test.
    // Pairs and groups count as repeated in either order: 小 大 is reported as 大 小, and 末 未 as 未 末.
    for (const char* expected : {"antonyms.txt:5 expected two different", "pair twice: 大 小", "not a common character: 矮",
                                 "lookalikes.txt:4 expected 2 to 4 different", "group twice: 未 末",
                                 "confusable-pinyin.txt:3", "idioms.txt:2 expected four characters",
                                 "sayings.txt:2 expected FIRST——SECOND", "3 pairs, at least 300 needed",
                                 "unsuitable-words.txt:5 expected one word", "twice: 汉奸", "3 words, at least 200 needed"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\nin:\n" << all.toStdString();
    // A folder that does not exist gives issues instead of a failure: eight, as many as the list
    // files written above.
    EXPECT_TRUE(ReadHanziLists(tmp.path() + QStringLiteral("/none")).issues.size() == 8u);
}

TEST(CharacterTables, ConfusableSyllablesAreRealSyllables)
{
    // A rule works in both directions: zh/z turns zhi1 into zi1 and also zi1 into zhi1.
    const std::vector<Pair> rules{{QStringLiteral("zh"), QStringLiteral("z")},
                                  {QStringLiteral("n"), QStringLiteral("l")},
                                  {QStringLiteral("an"), QStringLiteral("ang")},
                                  {QStringLiteral("in"), QStringLiteral("ing")}};
    // Candidates outside this set are discarded. It also holds syllables that must not be offered:
    // zang4 is two swaps away from zhan4, and nang2 two away from lan2, while a result differs by
    // a single change.
    QSet<QString> known;
    for (const char* s : {"zhi1", "zi1", "zhi2", "zan4", "zang4", "zhan4", "zhang4", "lan2", "nan2", "nang2", "lang2",
                          "xin1", "xing1", "xian1", "xiang1", "xuan1", "a1"})
        known.insert(QString::fromUtf8(s));
    const struct {
        const char* syllable;
        const char* alike;
    } cases[] = {
        {"zhi1", "zi1,zhi2"},              // zh→z, then the other tone
        {"zi1", "zhi1"},                   // z→zh
        {"zhan4", "zan4,zhang4"},          // the "z" of "zh" is not swapped alone
        {"lan2", "nan2,lang2"},
        {"xin1", "xing1"},
        {"xian1", "xiang1"},               // the "an" of "ian": iang, which pupils mix up too
        {"xuan1", ""},                     // "xuang1" is no syllable
        {"a1", ""},
    };
    for (const auto& c : cases) {
        // The results are joined before they are compared, so their order is checked too: swaps in
        // the order of the rules, then the other tone. With no result, the empty list joins to an
        // empty string and equals the "" of the table.
        const QStringList got = ConfusableSyllables(QString::fromUtf8(c.syllable), rules, known);
        EXPECT_EQ(got.join(QLatin1Char(',')), QString::fromUtf8(c.alike)) << c.syllable;
    }
}

// A closed little world in which each expected table can be worked out by hand: 青 gives a sound to
// 清 and 请, 氵 is shared by 清 and 河, 行 has two readings, and 学 has a part without a code point.
// Changing an entry here shifts the expectations of both tests that build tables from it.
CharacterSources smallSources()
{
    CharacterSources s;
    s.characters = {QStringLiteral("青"), QStringLiteral("清"), QStringLiteral("请"), QStringLiteral("河"),
                    QStringLiteral("可"), QStringLiteral("行"), QStringLiteral("银"), QStringLiteral("走"),
                    QStringLiteral("学"), QStringLiteral("子"), QStringLiteral("一"), QStringLiteral("三"),
                    QStringLiteral("二")};
    // Fills the Unihan entry and the separate stroke count together, so the two cannot disagree
    // for a character.
    auto character = [&](const char* c, int n, std::initializer_list<const char*> readings, int strokes) {
        UnihanCharacter u;
        u.listNumber = n;
        for (const char* r : readings)
            u.readings.append(QString::fromUtf8(r));
        u.strokes = strokes;
        s.unihan.insert(QString::fromUtf8(c), u);
        s.strokeCounts.insert(QString::fromUtf8(c), strokes);
    };
    character("青", 1, {"qīng"}, 8);
    character("清", 2, {"qīng"}, 11);
    character("请", 3, {"qǐng"}, 10);
    character("河", 4, {"hé"}, 8);
    character("可", 5, {"kě", "kè"}, 5);
    character("行", 6, {"háng", "xíng"}, 6);
    character("银", 7, {"yín"}, 11);
    character("走", 8, {"zǒu"}, 7);
    character("学", 9, {"xué"}, 8);
    character("子", 10, {"zǐ"}, 3);
    character("一", 11, {"yī"}, 1);
    character("三", 12, {"sān"}, 3);
    character("二", 13, {"èr"}, 2);
    // The two radicals have strokes but no reading and list number 0, and they are missing from
    // s.characters. They serve as parts only, which is why the tables have 13 rows and not 15.
    character("氵", 0, {}, 3);
    character("讠", 0, {}, 2);
    auto split = [&](const char* c, std::initializer_list<const char*> parts) {
        Decomposition d{QStringLiteral("a"), {}};
        for (const char* p : parts)
            d.parts.append(QString::fromUtf8(p));
        s.decompositions.insert(QString::fromUtf8(c), d);
    };
    split("清", {"氵", "青"});
    split("请", {"讠", "青"});
    split("河", {"氵", "可"});
    split("学", {"90001", "子"}); // an unencoded part
    // The unencoded part splits further, but neither of these two has a stroke count, a radical
    // name or a place in the character list.
    split("90001", {"⺍", "冖"});
    split("三", {"一", "二"});
    s.lists.radicals = {{QStringLiteral("氵"), QStringLiteral("三点水")}, {QStringLiteral("讠"), QStringLiteral("言字旁")}};
    s.lists.sayings = {{QStringLiteral("芝麻开花——节节高"), QStringLiteral("一步比一步好。")}};
    // Enters the word both with its frequency and in the dictionary set.
    auto word = [&](const char* w, const char* pinyin, double f) {
        s.words.insert(QString::fromUtf8(w), {QString::fromUtf8(pinyin), f});
        s.dictionaryWords.insert(QString::fromUtf8(w));
    };
    // The frequencies decide the orders tested below. The words with 行 read xíng add up to 2e-6 +
    // 1e-6 + 1e-5 = 1.3e-5, against 3e-6 for háng.
    word("银行", "yín háng", 3e-6);
    word("行走", "xíng zǒu", 2e-6);
    word("走行", "zǒu xíng", 1e-6);
    word("请走", "qǐng zǒu", 1e-7);
    word("行", "xíng", 1e-5);
    return s;
}

// The example words of `character`, in the order of its readings.
QStringList ExampleWordsOf(const CharacterTables& t, const QString& character)
{
    QStringList out;
    for (const auto& [c, word] : t.exampleWords)
        if (c == character)
            out.append(word);
    return out;
}

TEST(CharacterTables, SmallSourcesGiveTheTablesTheirLayouts)
{
    const CharacterSources s = smallSources();
    // The reading words use most comes first; the pupil's parts stay whole,
    // single strokes among them.
    const auto usage = ReadingUsage(s);
    // Unihan's order is háng, xíng; usage turns it round. Tone marks become digits on the way, so
    // xíng is xing2.
    EXPECT_EQ(OrderedReadings(QStringLiteral("行"), s, usage), (QStringList{QStringLiteral("xing2"), QStringLiteral("hang2")}));
    EXPECT_EQ(ChildComponents(QStringLiteral("清"), s), (QStringList{QStringLiteral("氵"), QStringLiteral("青")}));
    // The unencoded part of 学 that splits into nothing a pupil knows is
    // drawn from 学's first five strokes (子 writes the last three).
    const ComponentSplit xue = SplitIntoComponents(QStringLiteral("学"), s);
    EXPECT_EQ(xue.parts, (QStringList{QStringLiteral("学1"), QStringLiteral("子")}));
    // Stroke indices start at 0: 学 has 8 strokes and 子 takes 3, so 0 to 4 remain for the part
    // named 学1.
    EXPECT_EQ(xue.standIns.value(QStringLiteral("学1")), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ChildComponents(QStringLiteral("三"), s), (QStringList{QStringLiteral("一"), QStringLiteral("二")}));

    const CharacterTables t = BuildCharacterTables(s);
    // Fatal on a wrong count, because the next check indexes a row. 行 is the sixth character,
    // hence index 5.
    ASSERT_EQ(t.characterRows.size(), 13u);
    EXPECT_EQ(t.characterRows[5], (QStringList{QStringLiteral("行"), QStringLiteral("xing2,hang2"), QStringLiteral("6"),
                                               QString(), QString(), QString()}));
    // One example word a reading, in the reading's order.
    EXPECT_EQ(ExampleWordsOf(t, QStringLiteral("行")), (QStringList{QStringLiteral("行走"), QStringLiteral("银行")}));
    // The sound family of 青 (read with its rhyme), then the radical's.
    ASSERT_GE(t.related.size(), 2u);
    // Tones do not separate a family: 请 is qing3 and still joins 青 and 清, both qing1. 清 also
    // appears under its radical in the next row.
    EXPECT_EQ(t.related[0], (Pair{QStringLiteral("青"), QStringLiteral("青,清,请")}));
    EXPECT_EQ(t.related[1], (Pair{QStringLiteral("氵"), QStringLiteral("清,河")}));
    // 青 stands earlier in the list but has no decomposition, so the first triple belongs to 清.
    EXPECT_EQ(t.componentTriples[0], (std::array<QString, 3>{QStringLiteral("清"), QStringLiteral("氵,青"),
                                                             QStringLiteral("[氵][青]")}));
    // The double dash between the halves of a saying becomes a full-width comma.
    EXPECT_EQ(t.sayings.back().text, QStringLiteral("芝麻开花，节节高"));
    // Characters, each reading its own row, then the phrases commonest first.
    ASSERT_FALSE(t.pronunciations.empty());
    EXPECT_EQ(t.pronunciations[0].key, QStringLiteral("青(qing1)"));
    QStringList phrases;
    // Rows of length 1 are single characters; the longer ones are the phrases. The word 行 has the
    // highest frequency of all but is one character long, so it is not among them.
    for (const PronunciationRow& r : t.pronunciations)
        if (r.length > 1)
            phrases.append(r.key);
    EXPECT_EQ(phrases, (QStringList{QStringLiteral("银行(yin2 hang2)"), QStringLiteral("行走(xing2 zou3)"),
                                    QStringLiteral("走行(zou3 xing2)"), QStringLiteral("请走(qing3 zou3)")}));
    EXPECT_TRUE(t.syllables.contains(QStringLiteral("hang2")));
    // The same sources give the same tables.
    const CharacterTables again = BuildCharacterTables(s);
    // Comparing whole tables covers the order of the rows as well as their content.
    EXPECT_EQ(again.characterRows, t.characterRows);
    EXPECT_EQ(again.related, t.related);
    EXPECT_EQ(again.wordPinyin, t.wordPinyin);
}

} // namespace
// A word of the list of unsuitable words planted in every source it can
// come from is in none of the tables, and each source counts what it lost.
TEST(CharacterTables, UnsuitableWordsAreLeftOutOfEveryPool)
{
    CharacterSources s = smallSources();
    const QString planted = QStringLiteral("行走");
    s.sentences = {QStringLiteral("请你不要行走。"), QStringLiteral("银行在这里。")};
    // The planted word is in the explanation of the first idiom, not in the idiom itself, so the
    // filter has to look at both texts.
    s.lists.idioms = {{QStringLiteral("青青子子"), QStringLiteral("人在行走。")}, {QStringLiteral("一三一三"), QStringLiteral("一步比一步好。")}};
    s.lists.synonyms = {{planted, QStringLiteral("走行")}, {QStringLiteral("银行"), QStringLiteral("行")}};
    // Returns the names of the pools that hold the planted word, in the order of the loops below.
    auto holds = [&](const CharacterTables& t) {
        QStringList found;
        auto check = [&](const char* pool, const QString& text) {
            if (text.contains(planted))
                found.append(QString::fromUtf8(pool));
        };
        for (const Pair& p : t.wordPinyin)
            check("words", p.first);
        for (const Pair& p : t.exampleWords)
            check("examples", p.second);
        for (const QString& p : t.phrases)
            check("phrases", p);
        for (const QString& p : t.extractionPhrases)
            check("extraction", p);
        for (const QString& p : t.sentencePool)
            check("sentences", p);
        for (const Saying& p : t.sayings)
            check("sayings", p.text + p.explanation);
        for (const PronunciationRow& r : t.pronunciations)
            check("pronunciations", r.text);
        for (const auto& r : t.wordRelations)
            check("relations", r[0] + r[1] + r[2]);
        for (const Pair& p : t.information)
            check("information", p.second);
        // Keeps the first of equal names, so the result has the loops' order, and the expected
        // list must follow it.
        found.removeDuplicates();
        return found;
    };
    // Without the list the word reaches every pool of words and texts.
    const QStringList everywhere{"words", "examples", "phrases", "extraction", "sentences", "sayings",
                                 "pronunciations", "relations", "information"};
    // This run proves that the planting works; without it, the empty result after filtering would
    // mean nothing.
    EXPECT_EQ(holds(BuildCharacterTables(s)), everywhere);

    s.lists.unsuitable = {planted};
    const CharacterTables t = BuildCharacterTables(s);
    EXPECT_EQ(holds(t), QStringList());
    QMap<QString, int> removed;
    for (const FilteredSource& f : t.filtered)
        removed.insert(f.source, f.removed);
    // A source that lost nothing is still listed, with 0. The synonym pair goes as a whole
    // although only one of its words is unsuitable, and 走行 stays because the same characters in
    // another order are another word.
    EXPECT_EQ(removed, (QMap<QString, int>{{"words", 1}, {"sentences", 1}, {"idioms", 1}, {"sayings", 0},
                                           {"synonym pairs", 1}, {"antonym pairs", 0}}));
    // What is left is kept as it was: 行 read xing2 takes its next word, the
    // cards' phrases are numbered without a gap.
    EXPECT_EQ(ExampleWordsOf(t, QStringLiteral("行")), (QStringList{QStringLiteral("走行"), QStringLiteral("银行")}));
    QStringList phrases;
    for (const PronunciationRow& r : t.pronunciations)
        if (r.length > 1)
            phrases.append(r.key + QString::number(r.rank));
    // The rank is appended to the key: 走行 moves up from third to second place once 行走 is gone.
    EXPECT_EQ(phrases, (QStringList{QStringLiteral("银行(yin2 hang2)1"), QStringLiteral("走行(zou3 xing2)2"),
                                    QStringLiteral("请走(qing3 zou3)3")}));
    // Only the sentence with the planted word is dropped; its neighbour stays in the pool.
    EXPECT_TRUE(std::any_of(t.sentencePool.begin(), t.sentencePool.end(),
                            [](const QString& x) { return x == QStringLiteral("银行在这里。"); }));
}

} // namespace lumo
