// The copybook pages of every kind, written from hand-made lists: the frame,
// the blocks and rows of the table pages, the picture lines of the writing
// and tracing books and the drill sheet.
#include "features/copybooks/copybook_pages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace lumo {
namespace {

using std::string;

// The page's pictures as the converter reads them, each with its line end.
string SpacerCell()
{
    // The raw string keeps the backslash of the path as it stands. Pages are compared byte for
    // byte, so the spaces and the line end count too.
    return R"(<td><img src=".\Blank.png" width=56px height=8px /></td>)"
           "\n";
}
string PinyinCell(const string& no)
{
    // The number comes as text because the names are built by joining digits: "11" and "110000"
    // are both pictures of entry 11.
    return R"(<td><img src=".\png\PinYin)" + no + R"(.png" width=56px height=28px /></td>)" + "\n";
}
string CharacterCell(const string& no)
{
    return R"(<td><img src=".\png\HanZi)" + no + R"(.png" width=56px height=56px /></td>)" + "\n";
}
string TracingCell(const string& no)
{
    // 14 of these cells are as wide as 16 of the 56 px ones: 14 * 64 = 16 * 56 = 896 px.
    return R"(<td><img src=".\png\HanZi)" + no + R"(.png" width=64px height=64px /></td>)" + "\n";
}
string SmallCharacterCell(const string& no)
{
    return R"(<td><img src=".\png\HanZi)" + no + R"(.png" width=28px height=28px /></td>)" + "\n";
}
// The space after `</td>` sets this cell apart from kGridCell. The grids that fill up a block of
// kind 1 have it, the grids in the pairs of kind 12 do not.
const string kFillingGridCell = R"(<td><img src=".\HanZiGrid.png" width=56px height=56px /></td> )"
                                "\n";
const string kGridCell = R"(<td><img src=".\HanZiGrid.png" width=56px height=56px /></td>)"
                         "\n";
string Pinyin(const string& no)
{
    return R"(<img src=".\png\PinYin)" + no + R"(.png" width=56px height=28px />)" + "\n";
}
string Stroke(const string& no)
{
    return R"(<img src=".\png\BiHua)" + no + R"(.png" width=28px height=28px />)" + "\n";
}
string Character(const string& no)
{
    return R"(<img src=".\png\HanZi)" + no + R"(.png" width=56px height=56px />)" + "\n";
}
const string kGrid = R"(<img src=".\HanZiGrid.png" width=56px height=56px />)"
                     "\n";
// The pause of kind 6. Kind 7 pauses with kBlankLine instead, a different file and with a space
// before its line end, so counting one never finds the other.
const string kSpacerLine = R"(<img src=".\png\9999.png" width=56px height=56px />)"
                           "\n";
const string kBlankLine = R"(<img src=".\Blank.png" width=56px height=56px /> )"
                          "\n";
const string kBr = "<br>\n";
const string kTableOpen = R"(<table border="0" cellpadding="0" cellspacing="0">)"
                          "\n";

string Padded(int i)
{
    // Four digits at least, so 0 gives "0000" and 11 gives "0011". 16 bytes hold any int with its
    // sign and the closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%04d", i);
    return text;
}

string Repeat(const string& text, int times)
{
    string out;
    for (int n = 0; n < times; ++n)
        out += text;
    return out;
}

// Counts matches that do not overlap. The needle must not be empty: the search would then find the
// same place again and never end.
int Count(const string& page, const string& needle)
{
    int count = 0;
    for (size_t at = page.find(needle); at != string::npos; at = page.find(needle, at + needle.size()))
        ++count;
    return count;
}

bool IsCjk(const QString& entry)
{
    // An empty entry has to be refused here, as the loop below would pass it without looking at
    // anything.
    if (entry.isEmpty())
        return false;
    for (QChar c : entry) {
        if (c.unicode() < 0x4E00 || c.unicode() > 0x9FFF)
            return false;
    }
    return true;
}

// One entry per letter of `text`.
QStringList Split(const QString& text)
{
    // Splits by UTF-16 unit, which is one entry a character for the texts used here; a character
    // outside the basic plane would come apart in two.
    QStringList entries;
    for (QChar c : text)
        entries.append(QString(c));
    return entries;
}

// `n` different characters.
QStringList Characters(int n)
{
    // The characters run up from 0x5000, so IsCjk knows all of them as long as n is at most 20480.
    // The largest list here has 700.
    QStringList entries;
    for (int k = 0; k < n; ++k)
        entries.append(QString(QChar(0x5000 + k)));
    return entries;
}

PageInputs Inputs(int kind, const QStringList& entries, bool strokeOrder = false)
{
    PageInputs in;
    in.kind = kind;
    in.lists.characters = entries;
    for (const QString& e : entries) {
        // Both lists must stay the same length, with the markers at the same index in each; a
        // break or space therefore stands as its own pinyin.
        const bool marker = e == QStringLiteral("#") || e == QStringLiteral("&");
        in.lists.pinyins.append(marker ? e : QStringLiteral("zi4"));
    }
    in.strokeOrder = strokeOrder;
    in.isKnownCharacter = IsCjk;
    in.isPunctuation = [](const QString& e) { return e.size() == 1 && QStringLiteral("，。！？").contains(e); };
    // Three strokes for every character is why the expected lines hold stroke pictures 0001 to
    // 0003 and no 0004.
    in.strokeCount = [](const QString& e) { return IsCjk(e) ? 3 : 0; };
    return in;
}

// The page without its sheets' own lines (style, title, pupil's line, page
// number): the pictures and rows as the converter lays them out.
string Pictures(const string& page)
{
    // Keeps the lines that carry pictures and rows, each with its line end, so that the expected
    // text needs no knowledge of where one sheet ends and the next begins.
    string out;
    size_t at = 0;
    while (at < page.size()) {
        const size_t end = page.find('\n', at);
        const string line = page.substr(at, end == string::npos ? string::npos : end + 1 - at);
        at = end == string::npos ? page.size() : end + 1;
        bool sheet = false;
        // A line is judged by how it starts. `<div class="sheet` has no closing quote so that it
        // also catches the later sheets, whose class is "sheet next".
        for (const char* prefix : {"<style>", "<div class=\"sheet", "<div class=\"head\"", "<div class=\"body\">",
                                   "<div class=\"foot\"", "<div class=\"gap\"", "</div>"})
            sheet = sheet || line.rfind(prefix, 0) == 0;
        if (!sheet)
            out += line;
    }
    return out;
}

string Page(const PageInputs& in)
{
    return Pictures(WriteCopybookPage(in).toStdString());
}

struct KindFrame {
    int kind;
    const char* charset;
    bool table;
};

// The kinds with `table` set lay their pictures out in rows and cells; the others write plain
// picture lines ended by `<br>`. A new kind needs a line here before Framed can be used with it.
const KindFrame kFrames[] = {
    {1, "UTF-8", true},   {2, "UTF-8", true},  {3, "UTF-8", true},    {5, "UTF-8", false},
    {6, "UTF-8", false},  {7, "UTF-8", false}, {9, "UTF-8", true},    {10, "UTF-8", false},
    {12, "UTF-8", true},  {101, "UTF-8", true}, {103, "UTF-8", true}, {109, "UTF-8", true},
};

const KindFrame& FrameOf(int kind)
{
    for (const KindFrame& f : kFrames) {
        if (f.kind == kind)
            return f;
    }
    // The failure does not stop the test, and a reference has to be returned, so the first frame
    // stands in for the missing one.
    ADD_FAILURE() << "no frame for kind " << kind;
    return kFrames[0];
}

string Head(const KindFrame& f)
{
    return string("<html>\n<head>\n") + R"(<meta http-equiv="Content-Type" content="text/html; charset=)" + f.charset +
           "\"/>\n</head>\n<body>\n" + (f.table ? kTableOpen : string());
}

string Tail(const KindFrame& f)
{
    // No `</tr>` is added here. Where a page leaves its last row open, the expected body has to
    // end inside that row.
    return (f.table ? string("</table>\n") : string()) + "</body>\n</html>\n";
}

string Framed(int kind, const string& body)
{
    return Head(FrameOf(kind)) + body + Tail(FrameOf(kind));
}

TEST(CopybookPage, FrameAndCharacterSetOfEveryKind)
{
    for (const KindFrame& f : kFrames) {
        SCOPED_TRACE(f.kind);
        // An empty list still gives the whole frame, with the table opened and closed and no row
        // in it.
        EXPECT_EQ(Page(Inputs(f.kind, {})), Head(f) + Tail(f));

        const string page = Page(Inputs(f.kind, Split(QStringLiteral("你好，我#天"))));
        EXPECT_GT(page.size(), Head(f).size() + Tail(f).size());
        // rfind from position 0 can match only at the start, so this asks whether the page begins
        // with the head.
        EXPECT_EQ(page.rfind(Head(f), 0), 0u);
        // Without this stop a page shorter than the tail would make the subtraction below wrap
        // round, and substr would throw.
        ASSERT_GE(page.size(), Tail(f).size());
        EXPECT_EQ(page.substr(page.size() - Tail(f).size()), Tail(f));
        EXPECT_EQ(Count(page, "charset="), 1);
        EXPECT_EQ(Count(page, "<table"), f.table ? 1 : 0);
    }
}

// One block of a table page: the indices of its entries in the list, and how many empty grids
// follow them in the character row.
struct Block {
    std::vector<int> entries;
    int fillingGrids;
};

// Both ends are included: Range(16, 19) has four numbers.
std::vector<int> Range(int first, int last)
{
    std::vector<int> out;
    for (int i = first; i <= last; ++i)
        out.push_back(i);
    return out;
}

string BlockBody(int kind, const std::vector<Block>& blocks)
{
    // Kinds 1 and 3 have both rows, 103 the pinyin alone and 9 the characters alone.
    const bool pinyinRow = kind == 1 || kind == 3 || kind == 103;
    const bool characterRow = kind == 1 || kind == 3 || kind == 9;
    string body;
    for (const Block& b : blocks) {
        // The spacer row has 16 cells however few entries the block has, even none.
        body += "<tr>\n" + Repeat(SpacerCell(), 16) + "</tr>\n";
        if (pinyinRow) {
            body += "<tr>\n";
            for (int i : b.entries)
                body += PinyinCell(std::to_string(i));
            body += "</tr>\n";
        }
        if (characterRow) {
            body += "<tr>\n";
            for (int i : b.entries)
                body += CharacterCell(std::to_string(i));
            body += Repeat(kFillingGridCell, b.fillingGrids) + "</tr>\n";
        }
    }
    return body;
}

TEST(CopybookPage, BlocksOfTheTablePages)
{
    // The break is entry 20. It ends the second block, and that is what gets its 4 characters
    // filled up with 12 grids.
    const QStringList twentyAndBreak = Characters(20) << QStringLiteral("#");
    // The break is entry 16 and comes when the first block is already full. It opens no empty
    // block, and 天 keeps its own index 17.
    const QStringList fullLineAndBreak = Characters(16) << QStringLiteral("#") << QStringLiteral("天");
    struct Case {
        const char* name;
        int kind;
        QStringList entries;
        std::vector<Block> blocks;
    };
    // A break takes an index though it shows nothing: in "你#好" the characters are entries 0 and 2.
    // 你 is followed by a break and gets 15 grids; 好 ends the list without one and gets none.
    const Case cases[] = {
        {"one short line, not filled", 1, Split(QStringLiteral("你好")), {{{0, 1}, 0}}},
        {"16, then 4 filled to 16", 1, twentyAndBreak, {{Range(0, 15), 0}, {Range(16, 19), 12}}},
        {"a break right after 16 is used up", 1, fullLineAndBreak, {{Range(0, 15), 0}, {{17}, 0}}},
        {"only blocks a break ends are filled", 1, Split(QStringLiteral("你#好")), {{{0}, 15}, {{2}, 0}}},
        {"an empty line is not filled", 1, Split(QStringLiteral("你##好")), {{{0}, 15}, {{}, 0}, {{3}, 0}}},
        {"kind 3 does not fill", 3, twentyAndBreak, {{Range(0, 15), 0}, {Range(16, 19), 0}}},
        {"kind 9 does not fill", 9, twentyAndBreak, {{Range(0, 15), 0}, {Range(16, 19), 0}}},
        {"kind 9 short lines", 9, Split(QStringLiteral("你好#我")), {{{0, 1}, 0}, {{3}, 0}}},
        {"kind 103 pinyin only", 103, Split(QStringLiteral("你#好")), {{{0}, 0}, {{2}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const string page = Page(Inputs(c.kind, c.entries));
        EXPECT_EQ(page, Framed(c.kind, BlockBody(c.kind, c.blocks)));
        // Of the kinds in this table only 1 has empty grids, in either spelling of the cell.
        if (c.kind != 1) {
            EXPECT_EQ(Count(page, "HanZiGrid"), 0);
        }
    }
}

TEST(CopybookPage, SingleRowsOfTheTablePages)
{
    string sixteenSmall;
    for (int i = 0; i < 16; ++i)
        sixteenSmall += SmallCharacterCell(std::to_string(i));
    string fourteenTracing;
    for (int i = 0; i < 14; ++i)
        fourteenTracing += TracingCell(std::to_string(i));
    const auto pair = [](int i) { return CharacterCell(std::to_string(i)) + kGridCell; };
    string eightPairs = pair(0);
    // Entry 1 is the break in the case that uses this, so the count goes on at 2. Entries 0 and 2
    // to 8 make 8 pairs, which is a full row of 16 cells.
    for (int i = 2; i <= 8; ++i)
        eightPairs += pair(i);

    struct Case {
        const char* name;
        int kind;
        QStringList entries;
        string body;
    };
    // Three ways to end a row meet here. Kinds 2, 101 and 109 close one when it is full or at a
    // break, and leave a short last row open. A break after a full row gives them an empty row,
    // unlike the block pages. Kind 12 skips breaks, punctuation and spaces and fills its last row
    // to 16 cells: 3 pairs are 6 cells, so 10 grids follow.
    const Case cases[] = {
        {"a break closes the row, the last stays open", 2, Split(QStringLiteral("你好#我")),
         "<tr>\n" + TracingCell("0") + TracingCell("1") + "</tr>\n<tr>\n" + TracingCell("3")},
        {"the tracing sheet's rows close after 14 cells of 13 mm", 2, Characters(15),
         "<tr>\n" + fourteenTracing + "</tr>\n<tr>\n" + TracingCell("14")},
        {"a row closes after 16 cells", 101, Characters(17),
         "<tr>\n" + sixteenSmall + "</tr>\n<tr>\n" + SmallCharacterCell("16")},
        {"a break with nothing placed makes an empty row", 109, Split(QStringLiteral("#你")),
         "<tr>\n</tr>\n<tr>\n" + SmallCharacterCell("1")},
        {"a break after a full row makes an empty row", 101, Characters(16) << QStringLiteral("#"),
         "<tr>\n" + sixteenSmall + "</tr>\n<tr>\n</tr>\n"},
        {"three pairs, the row filled up with grids", 12, Split(QStringLiteral("你好我")),
         "<tr>\n" + pair(0) + pair(1) + pair(2) + Repeat(kGridCell, 10) + "</tr>\n"},
        {"punctuation and spaces leave no hole", 12, Split(QStringLiteral("你，好&。我")),
         "<tr>\n" + pair(0) + pair(2) + pair(5) + Repeat(kGridCell, 10) + "</tr>\n"},
        {"breaks place nothing, 8 pairs close the row", 12, QStringList{QStringLiteral("你"), QStringLiteral("#")} + Characters(7),
         "<tr>\n" + eightPairs + "</tr>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Page(Inputs(c.kind, c.entries)), Framed(c.kind, c.body));
    }
}

// The two lines of entry `i` in the writing books up to the grids.
string PinyinLine(int i, bool strokes)
{
    // The digits after the entry's number tell its pictures apart: for entry 11 they are "11",
    // "110000" and "111111", then "110001" to "110003" for the strokes.
    const string n = std::to_string(i);
    string line = Pinyin(n) + Pinyin(n + "0000") + Pinyin(n + "1111");
    if (strokes)
        line += Stroke(n + "0001") + Stroke(n + "0002") + Stroke(n + "0003");
    return line + kBr;
}
string WordLine(int i)
{
    const string n = std::to_string(i);
    return Character(n) + Character(n + "0000") + Character(n + "1111");
}

TEST(CopybookPage, LinesOfTheWritingBooks)
{
    // Kind 7 puts two grids before these ten pictures. With the three of WordLine the line has 3 +
    // 2 + 10 = 15 places, as many as in kinds 5 and 6, which add 12 to the three.
    const string fiveTracedAndGrids = Repeat(Character("0000") + kGrid, 5);
    struct Case {
        const char* name;
        int kind;
        QStringList entries;
        bool strokeOrder;
        string body;
    };
    // Entries that are skipped still use up their number, so 好 is 2 in the first case and 3 in the
    // case of kind 6, where its copies are "0003". Kinds 5 and 7 end with one line break more than
    // kind 6.
    const Case cases[] = {
        {"kind 5 skips punctuation and breaks", 5, Split(QStringLiteral("你，好#")), false,
         PinyinLine(0, false) + WordLine(0) + Repeat(kGrid, 12) + kBr + PinyinLine(2, false) + WordLine(2) +
             Repeat(kGrid, 12) + kBr + kBr},
        {"kind 5 with the stroke order", 5, Split(QStringLiteral("你，好#")), true,
         PinyinLine(0, true) + WordLine(0) + Repeat(kGrid, 12) + kBr + PinyinLine(2, true) + WordLine(2) +
             Repeat(kGrid, 12) + kBr + kBr},
        {"kind 6 places known characters only", 6, Split(QStringLiteral("你，&好")), false,
         PinyinLine(0, false) + WordLine(0) + Repeat(Character("0000"), 12) + kBr + PinyinLine(3, false) +
             WordLine(3) + Repeat(Character("0003"), 12) + kBr},
        {"kind 7", 7, Split(QStringLiteral("你。")), true,
         PinyinLine(0, true) + WordLine(0) + kGrid + kGrid + fiveTracedAndGrids + kBr + kBr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Page(Inputs(c.kind, c.entries, c.strokeOrder)), Framed(c.kind, c.body));
    }
}

TEST(CopybookPage, PictureNumbersOfLaterEntries)
{
    const string page = Page(Inputs(5, Characters(12), true));
    // Two-digit entries are where joined numbers could clash. Entry 1 has "11111" and entry 11 has
    // "11" and "111111"; the search takes in ".png", so a longer name is not counted for a shorter
    // one.
    EXPECT_EQ(Count(page, Pinyin("11")), 1);
    EXPECT_EQ(Count(page, Pinyin("110000")), 1);
    EXPECT_EQ(Count(page, Pinyin("111111")), 1);
    EXPECT_EQ(Count(page, Character("111111")), 1);
    EXPECT_EQ(Count(page, Stroke("110001")), 1);
    EXPECT_EQ(Count(page, Stroke("110003")), 1);
    EXPECT_EQ(Count(page, Stroke("110004")), 0);

    const string tracing = Page(Inputs(6, Characters(12)));
    // The tracing copies use the padded number, the first picture of the line the plain one, so
    // the same entry is found under two names.
    EXPECT_EQ(Count(tracing, Character("0011")), 12);
    EXPECT_EQ(Count(tracing, Character("11")), 1);
}

TEST(CopybookPage, TracingBooksPauseEvery14Characters)
{
    const string spacer = kSpacerLine + kBr;
    const string blank = kBlankLine + kBr;
    struct Case {
        int kind;
        int characters;
        int pauses;
    };
    // A pause follows each 14th character. In kind 6 it comes even when no character is left after
    // it: 14 give one and 28 give two.
    const Case cases[] = {
        {6, 13, 0}, {6, 14, 1}, {6, 15, 1}, {6, 28, 2}, {7, 13, 0}, {7, 15, 1}, {7, 29, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " with " + std::to_string(c.characters));
        const string page = Page(Inputs(c.kind, Characters(c.characters)));
        EXPECT_EQ(Count(page, c.kind == 6 ? spacer : blank), c.pauses);
        EXPECT_EQ(Count(page, c.kind == 6 ? blank : spacer), 0);
    }

    // The spacer comes right after the 14th character's tracing copies.
    const string page = Page(Inputs(6, Characters(15)));
    // The 14th character is entry 13, padded "0013", and the 15th begins with the pinyin of entry
    // 14. Together they pin down the place of the pause, which the counts above leave open.
    EXPECT_NE(page.find(Repeat(Character("0013"), 12) + kBr + spacer + Pinyin("14")), string::npos);
}

TEST(CopybookPage, DrillSheetOfOneCharacterHasTwoSections)
{
    // Seven pairs are 14 places; with the character itself in front, the first section's line has
    // 15, as in the writing books.
    const string traced = Repeat(Character("0000") + kGrid, 7);
    // "00001" is entry 0 joined with stroke "0001", not a number padded to five digits.
    const string sectionA = Stroke("00001") + Stroke("00002") + Stroke("00003") + kBr + Character("0") + traced + kBr;
    const string sectionB = traced + kBr;
    EXPECT_EQ(Page(Inputs(10, Split(QStringLiteral("你")), true)),
              Framed(10, sectionA + kBr + sectionB + kBr + kBr + kBr));
}

TEST(CopybookPage, DrillSheetCombinations)
{
    // Tracing copies of the first character, empty grids and line breaks
    // over the three sections.
    struct Case {
        int characters;
        int firstTraced;
        int grids;
        int breaks;
    };
    // For one character, both sections hold 7 traced copies and 7 grids, hence 14 and 14. The 7
    // breaks are as many as in the test above with the stroke order on, so the line of the strokes
    // is ended even when it is empty.
    const Case cases[] = {
        {1, 14, 14, 7},
        {2, 29, 68, 15},
        {3, 29, 90, 18},
        {4, 19, 76, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        const string page = Page(Inputs(10, Characters(c.characters)));
        EXPECT_EQ(Count(page, Character("0000")), c.firstTraced);
        // The last character gets as many tracing copies as the first. With one character both
        // checks look at the same picture, "0000".
        EXPECT_EQ(Count(page, Character(Padded(c.characters - 1))), c.firstTraced);
        EXPECT_EQ(Count(page, kGrid), c.grids);
        EXPECT_EQ(Count(page, kBr), c.breaks);
    }

    const string six = Page(Inputs(10, Characters(6)));
    // The sheet takes the first four characters and passes over the rest. The three counts below
    // look for entries 4 and 5 by their plain and padded names.
    EXPECT_EQ(six, Page(Inputs(10, Characters(4))));
    EXPECT_EQ(Count(six, "HanZi4.png"), 0);
    EXPECT_EQ(Count(six, "HanZi0004.png"), 0);
    EXPECT_EQ(Count(six, "HanZi5.png"), 0);
}

// Places that show the same picture show one file: the picture's name on
// the page becomes the name of the file that holds it.
TEST(CopybookPage, SharedPicturesShowTheFileTheyShare)
{
    PageInputs in = Inputs(12, Split(QStringLiteral("你好你")));
    // Both names go without folder and ending. Entry 2 is the second 你, so its cell has to show
    // the file of entry 0.
    in.sharedFiles = {{QStringLiteral("HanZi2"), QStringLiteral("HanZi0")}};
    const string page = Page(in);
    EXPECT_EQ(Count(page, CharacterCell("0")), 2);
    EXPECT_EQ(Count(page, CharacterCell("1")), 1);
    EXPECT_EQ(Count(page, "HanZi2.png"), 0);
}

// The distinct picture files and the pictures of a page.
std::pair<int, int> FilesAndCells(const string& page)
{
    std::set<string> files;
    int cells = 0;
    // The 5 is the length of `src="`, so the name starts there and runs to the next quote. Each
    // picture counts as a cell, while the set keeps a file once: a row of 16 grids is 16 cells and
    // one file.
    for (size_t at = page.find("src=\""); at != string::npos; at = page.find("src=\"", at + 5), ++cells)
        files.insert(page.substr(at + 5, page.find('"', at + 5) - at - 5));
    return {int(files.size()), cells};
}

// The lines of `page` that start with `prefix`.
std::vector<string> LinesStarting(const string& page, const string& prefix)
{
    std::vector<string> out;
    for (size_t at = 0; at < page.size();) {
        const size_t end = page.find('\n', at);
        // The line comes without its line end, unlike in Pictures. When the last line has none,
        // `end` is npos and the huge length is cut to what is left of the page.
        const string line = page.substr(at, end - at);
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
        at = end == string::npos ? page.size() : end + 1;
    }
    return out;
}

string Foot(int page, int pages)
{
    return "<div class=\"foot\">第" + std::to_string(page) + "页/共" + std::to_string(pages) + "页</div>";
}

TEST(CopybookPage, EverySheetHasItsTitleThePupilsLineAndItsPageNumber)
{
    struct Case {
        const char* name;
        int kind;
        QStringList entries;
        int sheets;
    };
    // The sizes sit on either side of a full sheet. Kind 2 holds 14 * 19 = 266 cells and kind 12
    // holds 8 * 22 = 176 pairs, so one more starts a new sheet. In kind 6 the pause counts as a
    // line of its own: 14 characters and a pause make the 15 places of a sheet.
    const Case cases[] = {
        {"an empty list is one sheet", 5, {}, 1},
        {"15 characters of the writing book fill a sheet", 5, Characters(15), 1},
        {"the 16th starts the second", 5, Characters(16), 2},
        {"the tracing book's pause after 14 takes the room of the 15th", 6, Characters(15), 2},
        {"13 blocks of 16 a sheet", 1, Characters(16 * 13), 1},
        {"the 14th block on the next sheet", 1, Characters(16 * 14), 2},
        {"19 rows of tracing cells a sheet", 2, Characters(14 * 19), 1},
        {"the 20th row on the next", 2, Characters(14 * 19 + 1), 2},
        {"22 rows of pairs a sheet", 12, Characters(8 * 22 + 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageInputs in = Inputs(c.kind, c.entries);
        in.title = QStringLiteral("汉字书写字帖");
        const string page = WriteCopybookPage(in).toStdString();
        const std::vector<string> heads = LinesStarting(page, "<div class=\"head\">");
        // Has to stop the test on a wrong count, and so does the check of the feet, which are then
        // read by index.
        ASSERT_EQ(int(heads.size()), c.sheets);
        for (const string& head : heads)
            EXPECT_EQ(head, "<div class=\"head\"><div class=\"title\">汉字书写字帖</div><div class=\"who\">"
                            "姓名：________　班级：________　日期：________</div></div>");
        const std::vector<string> feet = LinesStarting(page, "<div class=\"foot\">");
        ASSERT_EQ(int(feet.size()), c.sheets);
        // The foot counts from 1 and names the total, so the writer must know the number of sheets
        // before the first foot is written.
        for (int n = 0; n < c.sheets; ++n)
            EXPECT_EQ(feet[n], Foot(n + 1, c.sheets));
        // Each sheet after the first begins a new page.
        EXPECT_EQ(int(LinesStarting(page, "<div class=\"sheet next\">").size()), c.sheets - 1);
    }
}

TEST(CopybookPage, ALongPageIsWrittenInPiecesOfWholeSheetsNumberedAcrossThem)
{
    struct Case {
        const char* name;
        int kind;
        QStringList entries;
        PieceLimits limits;
        bool strokes;
        size_t pieces;
        int sheets;
    };
    // The limits are files, then cells, and 0 turns one off. A piece is closed only at the end of
    // a sheet. In the third case a character has 3 pinyin, 3 stroke and 15 character pictures; 14
    // of them and the pause make 14 * 21 + 1 = 295 cells. One sheet stays under 500 and two reach
    // 590, so the 8 sheets make 4 pieces. A single sheet is never cut, even when it is far over
    // its limits.
    const Case cases[] = {
        {"a piece a sheet of blocks", 1, Characters(16 * 20), {0, 40}, false, 2, 2},
        {"a piece a sheet of tracing rows", 2, Characters(14 * 50), {16, 0}, false, 3, 3},
        {"pieces of two sheets", 6, Characters(100), {0, 500}, true, 4, 8},
        {"a short page is one piece", 5, Characters(5), {10, 0}, true, 1, 1},
        {"the drill sheet is one sheet", 10, Characters(4), {1, 1}, false, 1, 1},
        {"within the limits", 1, Characters(16 * 20), {100000, 100000}, false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageInputs in = Inputs(c.kind, c.entries, c.strokes);
        const std::vector<QByteArray> pieces = WriteCopybookPieces(in, c.limits);
        ASSERT_EQ(pieces.size(), c.pieces);
        std::vector<string> feet, pictures;
        for (size_t n = 0; n < pieces.size(); ++n) {
            SCOPED_TRACE(n);
            const string piece = pieces[n].toStdString();
            // A page of its own.
            EXPECT_EQ(piece.rfind("<html>\n", 0), 0u);
            // 8 is the length of the closing tag with its line end.
            EXPECT_EQ(piece.substr(piece.size() - 8), "</html>\n");
            // Every piece but the last is full.
            const auto [files, cells] = FilesAndCells(piece);
            if (n + 1 < pieces.size()) {
                // Reaching either limit that is turned on is enough. The last piece is left out
                // because it holds whatever remains.
                EXPECT_TRUE((c.limits.files > 0 && files >= c.limits.files) || (c.limits.cells > 0 && cells >= c.limits.cells));
            }
            // Feet are gathered over all pieces in order, so numbering that began again at 1 in a
            // later piece would fail below.
            for (const string& f : LinesStarting(piece, "<div class=\"foot\">"))
                feet.push_back(f);
            // Plain picture lines and table cells start differently, so both are gathered;
            // whichever the kind does not use adds nothing.
            for (const string& p : LinesStarting(piece, "<img"))
                pictures.push_back(p);
            for (const string& p : LinesStarting(piece, "<td><img"))
                pictures.push_back(p);
        }
        // The sheets are numbered across the pieces.
        ASSERT_EQ(int(feet.size()), c.sheets);
        for (int n = 0; n < c.sheets; ++n)
            EXPECT_EQ(feet[n], Foot(n + 1, c.sheets));
        // Together they show the whole page.
        const string whole = WriteCopybookPage(in).toStdString();
        std::vector<string> all = LinesStarting(whole, "<img");
        for (const string& p : LinesStarting(whole, "<td><img"))
            all.push_back(p);
        // Multisets compare how often each line occurs, not the order. A picture lost or shown
        // twice at the cut between two pieces makes them differ.
        std::multiset<string> a(all.begin(), all.end()), b(pictures.begin(), pictures.end());
        EXPECT_TRUE(a == b);
    }
}

TEST(CopybookPage, StrokeOrderOnlyWhenChosen)
{
    // Characters, a break, punctuation and a space together, so that each kind finds something to
    // place.
    const QStringList entries = Split(QStringLiteral("你好#我，&")) + Characters(3);
    for (const KindFrame& f : kFrames) {
        SCOPED_TRACE(f.kind);
        EXPECT_EQ(Count(Page(Inputs(f.kind, entries, false)), "BiHua"), 0);
        // Table kinds must ignore the option: they have no line for strokes, and only the kinds
        // written as picture lines show them.
        const int withOption = Count(Page(Inputs(f.kind, entries, true)), "BiHua");
        if (f.table) {
            EXPECT_EQ(withOption, 0);
        } else {
            EXPECT_GT(withOption, 0);
        }
    }
}

} // namespace
} // namespace lumo
