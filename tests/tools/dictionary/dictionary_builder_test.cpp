/*
 * Tests the steps that turn dictionary sources into rows of a keyword and its formatted detail
 * text. The first tests take the helpers one by one: headwords from an English gloss, tone marks
 * from numbered pinyin, IPA from ARPAbet, and pronunciations read from a JavaScript module. The
 * later ones fill a DictionaryInput by hand and run BuildDictionaryRows, which joins the sources
 * by English headword and reports what it covered through DictionaryCounts. The sources are tiny,
 * so each expected row and count can be worked out from the input above it.
 */
#include "dictionary/dictionary_builder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace lumo {
namespace {

TEST(DictionaryBuilder, GlossesPinyinAndPronunciations)
{
    // A semicolon separates meanings, and a leading "to", bracketed notes and the placeholders
    // "sb" and "sth" fall away, so "to take care of sth" gives "take care of". Glosses that
    // describe or refer instead of translating give no headword: surnames, variants, measure words
    // and long phrases.
    const struct {
        const char* gloss;
        QStringList headwords;
    } glosses[] = {
        {"to try", {"try"}},
        {"apple (fruit)", {"apple"}},
        {"to look after sb; to take care of sth", {"look after", "take care of"}},
        {"clap of thunder", {"clap of thunder"}},
        {"Beijing, capital of the People's Republic of China", {}},
        {"Beijing", {"Beijing"}},
        {"surname Lei", {}},
        {"variant of 試|试[shi4]", {}},
        {"CL:個|个[ge4]", {}},
        {"(bound form) (military) mine, as in 地雷[di4 lei2] land mine", {}},
        {"a person who is good at running fast races", {}},
    };
    for (const auto& g : glosses)
        EXPECT_EQ(HeadwordsOfGloss(QString::fromUtf8(g.gloss)), g.headwords) << g.gloss;

    // Syllables are joined and the mark goes on one vowel: "a" or "e" if there is one, the "o" of
    // "ou", otherwise the last vowel, so "gui4" marks the i and "xiu1" the u. Both "u:" and "v"
    // stand for ü, tone 5 gets no mark, and letters without a number pass through unchanged.
    const struct {
        const char* numbered;
        const char* marked;
    } pinyin[] = {
        {"ping2 guo3", "píngguǒ"}, {"xue2 xi2", "xuéxí"}, {"lu:4", "lǜ"},   {"nv3 er2", "nǚér"},
        {"Bei3 jing1", "Běijīng"}, {"hao3 de5", "hǎode"}, {"gui4", "guì"}, {"xiu1", "xiū"},
        {"dou1", "dōu"},           {"A B zhi4", "ABzhì"},
    };
    for (const auto& p : pinyin)
        EXPECT_EQ(PinyinWithToneMarks(QString::fromUtf8(p.numbered)), QString::fromUtf8(p.marked)) << p.numbered;

    // The stress mark goes before the whole onset of the syllable, not before its vowel.
    // Consonants between two vowels are split so that the second syllable gets the longest onset
    // English allows: in "computer", M closes the first syllable and P Y opens the next. The digit
    // also picks the vowel: AH0 is ə but AH1 is ʌ, and ER0 is ɚ. Phonemes without digits give the
    // full vowels and no mark, even in a word of two syllables.
    const struct {
        const char* word;
        const char* phonemes;
        const char* ipa;
    } pronunciations[] = {
        {"apple", "AE1 P AH0 L", "ˈæpəl"},
        {"banana", "B AH0 N AE1 N AH0", "bəˈnænə"},
        {"about", "AH0 B AW1 T", "əˈbaʊt"},
        {"computer", "K AH0 M P Y UW1 T ER0", "kəmˈpjutɚ"},       // the onset "p y", not "m p y"
        {"photograph", "F OW1 T AH0 G R AE2 F", "ˈfoʊtəˌɡræf"}, // secondary stress
        {"understand", "AH2 N D ER0 S T AE1 N D", "ˌʌndɚˈstænd"},
        {"instruct", "IH2 N S T R AH1 K T", "ˌɪnˈstrʌkt"},         // "s t r" begins a syllable
        {"hangover", "HH AE1 NG OW2 V ER0", "ˈhæŋˌoʊvɚ"},          // "ng" begins no syllable
        {"thunder", "TH AH1 N D ER0", "ˈθʌndɚ"},
        {"good", "G UH1 D", "ɡʊd"},                                  // one syllable: no mark
        {"thunder, unstressed", "TH AH N D ER", "θʌndɝ"},           // the recogniser's dictionary
        {"good, unstressed", "G UH D", "ɡʊd"},
    };
    for (const auto& p : pronunciations)
        EXPECT_EQ(ArpabetToIpa(QString::fromUtf8(p.phonemes)), QString::fromUtf8(p.ipa)) << p.word;
}

// The npm package's index.js: one entry a line, alternatives "(2)" left out.
TEST(DictionaryBuilder, StressedPronunciationsReadFromThePackagesModule)
{
    QTemporaryDir dir;
    QFile js(dir.filePath(QStringLiteral("index.js")));
    ASSERT_TRUE(js.open(QIODevice::WriteOnly));
    // The module has the awkward cases: a comment and an export line around the entries, a key
    // starting with an apostrophe, and a last entry without a comma.
    js.write("/** @type {{ [word: string]: string }} */\n"
             "export const dictionary = {\n"
             "  \"'bout\": \"B AW1 T\",\n"
             "  \"a\": \"AH0\",\n"
             "  \"a(2)\": \"EY1\",\n"
             "  \"apple\": \"AE1 P AH0 L\",\n"
             "  \"zywicki\": \"Z IH0 W IH1 K IY0\"\n"
             "}\n");
    // The reader opens the file by name, so the bytes must be flushed first.
    js.close();
    const QHash<QString, QString> words = ReadStressedPronunciations(js.fileName());
    // Five entries give four words, as "a(2)" is skipped. It must not replace "a" either, which
    // keeps AH0 and not EY1.
    EXPECT_EQ(words.size(), 4);
    EXPECT_EQ(words.value(QStringLiteral("a")), QStringLiteral("AH0"));
    EXPECT_EQ(words.value(QStringLiteral("'bout")), QStringLiteral("B AW1 T"));
    EXPECT_EQ(words.value(QStringLiteral("apple")), QStringLiteral("AE1 P AH0 L"));
    EXPECT_EQ(words.value(QStringLiteral("zywicki")), QStringLiteral("Z IH0 W IH1 K IY0"));
    // A file that cannot be found gives an empty table.
    EXPECT_TRUE(ReadStressedPronunciations(dir.filePath(QStringLiteral("missing.js"))).isEmpty());
}

TEST(DictionaryBuilder, EntriesFromCedictWordNetAndPronunciations)
{
    DictionaryInput input;
    // Each entry is the Chinese word, its numbered pinyin and its English glosses. The rows are
    // keyed by the English side, so 试, 尝试 and their shared gloss "to try" meet in one row.
    input.cedict = {
        {QStringLiteral("雷"), QStringLiteral("lei2"), {QStringLiteral("thunder")}},
        {QStringLiteral("试"), QStringLiteral("shi4"), {QStringLiteral("to test"), QStringLiteral("to try")}},
        {QStringLiteral("尝试"), QStringLiteral("chang2 shi4"), {QStringLiteral("to try")}},
        {QStringLiteral("㣟"), QStringLiteral("qu4"), {QStringLiteral("to go")}},
        {QStringLiteral("去"), QStringLiteral("qu4"), {QStringLiteral("to go")}},
        {QStringLiteral("过去"), QStringLiteral("guo4 qu5"), {QStringLiteral("(in the) past")}},
        {QStringLiteral("回去"), QStringLiteral("hui2 qu5"), {QStringLiteral("to return")}},
        {QStringLiteral("3D"), QStringLiteral("san1 D"), {QStringLiteral("three-dimensional")}},
        {QStringLiteral("大"), QStringLiteral("da4"), {QStringLiteral("big")}},
    };
    // 㣟 is rare, 去 common; 试 is used more than 尝试.
    input.frequencies = {{QStringLiteral("去"), 1.2e-7}, {QStringLiteral("㣟"), 1e-12}, {QStringLiteral("试"), 3.7e-9},
                         {QStringLiteral("尝试"), 1.2e-9}};
    input.wordNet.senses.insert(QStringLiteral("try"),
                                {{QStringLiteral("v."), QStringLiteral("make an effort"), QStringLiteral("Try to eat")}});
    input.wordNet.baseForms.insert(QStringLiteral("tried"), QStringLiteral("try"));
    // "go" has no WordNet sense here; its row comes from the Chinese entries alone, and "went"
    // must still reach it.
    input.wordNet.baseForms.insert(QStringLiteral("went"), QStringLiteral("go"));
    input.pronunciations = {{QStringLiteral("try"), QStringLiteral("T R AY")},
                            {QStringLiteral("thunder"), QStringLiteral("TH AH N D ER")},
                            {QStringLiteral("lucy"), QStringLiteral("L UW S IY")}};
    // These words test what the texts need: "Thunder" is covered by the lower-case headword,
    // "going" by the look-up steps, "bigger" needs a row of its own, "Lucy" has only a
    // pronunciation and "Zzyzx" has nothing.
    input.textWords = {QStringLiteral("Thunder"), QStringLiteral("going"), QStringLiteral("bigger"),
                       QStringLiteral("Lucy"), QStringLiteral("Zzyzx")};
    DictionaryCounts counts;
    const std::vector<DictionaryRow> rows = BuildDictionaryRows(input, &counts);
    // The hash answers by keyword, and the list keeps the order of the rows, which a QHash would
    // lose.
    QHash<QString, QString> byKey;
    QStringList order;
    for (const DictionaryRow& r : rows) {
        byKey.insert(r.keyword, r.detail);
        order.append(r.keyword);
    }
    // Sorted, so the same sources give the same store.
    QStringList sorted = order;
    // QString compares by code unit, so capitals come before small letters and "Lucy" sorts ahead
    // of "big".
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order, sorted);

    // The "\\n" is a backslash and an n in the stored text, not a real line break. The
    // pronunciation has no stress digits, hence no stress mark in the IPA.
    EXPECT_EQ(byKey.value(QStringLiteral("thunder")), QStringLiteral("<b>thunder</b>  /θʌndɝ/\\n雷 léi"));
    // The commonest Chinese word first.
    EXPECT_EQ(byKey.value(QStringLiteral("try")),
              QStringLiteral("<b>try</b>  /traɪ/\\n试 shì；尝试 chángshì\\n<i>v.</i> make an effort "
                             "<span style=\"color:gray\">“Try to eat”</span>"));
    // 㣟 comes before 去 in the input, so this order can only come from the frequencies, 1.2e-7
    // against 1e-12.
    EXPECT_TRUE(byKey.value(QStringLiteral("go")).contains(QStringLiteral("去 qù；㣟 qù")));
    EXPECT_FALSE(byKey.contains(QStringLiteral("three-dimensional"))); // no Chinese word of Chinese characters only
    // Irregular forms lead to their headword; so do the texts' words the
    // look-up steps miss ("going" they find as "go").
    EXPECT_TRUE(byKey.value(QStringLiteral("tried")).startsWith(QStringLiteral("<b>tried</b> → <b>try</b>\\n<b>try</b>")));
    EXPECT_TRUE(byKey.value(QStringLiteral("went")).startsWith(QStringLiteral("<b>went</b> → <b>go</b>")));
    // "bigger" is not among the base forms given above, so this row exists only because a text
    // uses the word.
    EXPECT_TRUE(byKey.value(QStringLiteral("bigger")).startsWith(QStringLiteral("<b>bigger</b> → <b>big</b>")));
    EXPECT_FALSE(byKey.contains(QStringLiteral("going")));
    // A name of the texts that CC-CEDICT lacks is shown as a name; a word
    // without anything is left out and named.
    EXPECT_EQ(byKey.value(QStringLiteral("Lucy")), QStringLiteral("<b>Lucy</b>  /lusi/\\n人名 (a name)"));
    // Each text word counts, including the one that is missing.
    EXPECT_EQ(counts.textWords, 5);
    EXPECT_EQ(counts.missing, QStringList{QStringLiteral("Zzyzx")});
    // "Lucy" has a row but is not counted as a headword.
    EXPECT_EQ(counts.headwords, 7); // thunder, test, try, go, past, return, big
    // The forms are "tried", "went" and "bigger".
    EXPECT_EQ(counts.forms, 3);
}

TEST(DictionaryBuilder, OurGlossaryGivesTheChineseTheOtherSourcesLackAndAPossessiveLeadsToItsName)
{
    // There are no Chinese entries and no WordNet senses here, so the meanings can come only from
    // the glossary.
    DictionaryInput input;
    // The pronunciation key is "einstein" in small letters, while the glossary and the text write
    // the name with a capital.
    input.pronunciations = {{QStringLiteral("whom"), QStringLiteral("HH UW M")},
                            {QStringLiteral("einstein"), QStringLiteral("AY N S T AY N")}};
    input.glossary = {{QStringLiteral("whom"), QStringLiteral("pron. 谁（who 的宾格）")},
                      {QStringLiteral("Einstein"), QStringLiteral("爱因斯坦（科学家）")}};
    // Only the possessive is in the texts. It needs a row of its own that repeats the entry of
    // "Einstein" after the arrow.
    input.textWords = {QStringLiteral("whom"), QStringLiteral("Einstein's")};
    DictionaryCounts counts;
    QHash<QString, QString> byKey;
    for (const DictionaryRow& r : BuildDictionaryRows(input, &counts))
        byKey.insert(r.keyword, r.detail);
    // The glossary text follows the heading as it stands, with its own part of speech, and gets no
    // name label.
    EXPECT_EQ(byKey.value(QStringLiteral("whom")), QStringLiteral("<b>whom</b>  /hum/\\npron. 谁（who 的宾格）"));
    // The store writes apostrophes as "*".
    EXPECT_TRUE(byKey.value(QStringLiteral("Einstein*s"))
                    .startsWith(QStringLiteral("<b>Einstein*s</b> → <b>Einstein</b>\\n<b>Einstein</b>")));
    EXPECT_TRUE(byKey.value(QStringLiteral("Einstein")).contains(QStringLiteral("爱因斯坦")));
    // A possessive whose name has an entry counts as covered, so nothing is reported missing.
    EXPECT_TRUE(counts.missing.isEmpty()) << counts.missing.join(QLatin1Char(' ')).toStdString();
}

} // namespace
} // namespace lumo
