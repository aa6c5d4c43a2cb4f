// The copybook page: the frame, then the kind's table rows or lines of
// pictures, each picture named by the entry's index in the lists.
#include "features/copybooks/copybook_pages.h"

#include <QSet>

#include <utility>
#include <vector>

namespace lumo {
namespace {

// The kinds (DocumentKind) by their page.
enum PageKind {
    kPinyinToCharacters = 1, // 看拼音写汉字
    kTextTracing = 2,        // 文本描红
    kCharacterPinyin = 3,    // 汉字注音
    kWritingBook = 5,        // 汉字书写字帖
    kTracingBook = 6,        // 汉字描红字帖
    kTracingWritingBook = 7, // 汉字描红书写字帖
    kFillInCharacters = 9,   // 汉字填空
    kDrillBook = 10,         // 强化字帖
    kSpacedBook = 12,        // 间隔字帖
    kPinyinToCharactersAnswer = 101,
    kCharacterPinyinAnswer = 103,
    kFillInCharactersAnswer = 109,
};

const QString kLineBreak = QStringLiteral("#");

constexpr int kCellsPerRow = 16;
constexpr int kTracingCellsPerRow = 14;
constexpr int kTracingCellHeight = 64;
constexpr int kSmallCellHeight = 28;
constexpr int kSpacerHeight = 8;
constexpr int kPinyinHeight = 28;
constexpr int kCellHeight = 56;
constexpr int kGapHeight = 20; // between the drill sheet's sections
// What a sheet holds below its head (84) and above its page number (30).
constexpr int kSheetRoom = 1390 - 84 - 30 - 6;
constexpr int kPairsPerRow = 8;
constexpr int kCharactersPerSheet = 14;
constexpr int kDrillCharacters = 4;

// The pictures. "TempNo" stands for the picture's number; the paths are
// relative to the page, which the converter reads from its own folder.
// Every picture but the filling grid cell and the blank line ends its own
// line when written (those two carry their line end).
constexpr char kSpacerCell[] = R"(<td><img src=".\Blank.png" width=56px height=8px /></td>)";
constexpr char kPinyinCell[] = R"(<td><img src=".\png\PinYinTempNo.png" width=56px height=28px /></td>)";
constexpr char kCharacterCell[] = R"(<td><img src=".\png\HanZiTempNo.png" width=56px height=56px /></td>)";
constexpr char kFillingGridCell[] = R"(<td><img src=".\HanZiGrid.png" width=56px height=56px /></td> )"
                                    "\n";
constexpr char kSmallCharacterCell[] = R"(<td><img src=".\png\HanZiTempNo.png" width=28px height=28px /></td>)";
// The text tracing sheet's cells: 64 pixels, 13 mm, large enough to trace.
constexpr char kTracingCell[] = R"(<td><img src=".\png\HanZiTempNo.png" width=64px height=64px /></td>)";
constexpr char kGridCell[] = R"(<td><img src=".\HanZiGrid.png" width=56px height=56px /></td>)";
constexpr char kPinyin[] = R"(<img src=".\png\PinYinTempNo.png" width=56px height=28px />)";
constexpr char kStroke[] = R"(<img src=".\png\BiHuaTempNo.png" width=28px height=28px />)";
constexpr char kCharacter[] = R"(<img src=".\png\HanZiTempNo.png" width=56px height=56px />)";
constexpr char kGrid[] = R"(<img src=".\HanZiGrid.png" width=56px height=56px />)";
constexpr char kSpacerLine[] = R"(<img src=".\png\9999.png" width=56px height=56px />)";
constexpr char kBlankLine[] = R"(<img src=".\Blank.png" width=56px height=56px /> )"
                              "\n";

// The sheets carry text (title, the pupil's line, the page number): UTF-8.
constexpr char kMeta[] = R"(<meta http-equiv="Content-Type" content="text/html; charset=UTF-8"/>)"
                         "\n";
// A sheet is one A4 page: the converter draws 125 CSS pixels an inch (it
// shrinks the 954-pixel sheet to the 194 mm inside the margins), so the
// 194 × 285 mm are 954 × 1402 pixels; a sheet keeps
// a little below that. The pictures sit without gaps (no text baseline).
constexpr char kStyle[] =
    "<style>body{margin:0} .sheet{position:relative;width:954px;height:1390px;overflow:hidden;"
    "page-break-inside:avoid} .next{page-break-before:always} .head{height:84px;text-align:center;"
    "font-family:'AR PL KaitiM GB','Noto Sans CJK SC',serif} .title{font-size:30px;line-height:46px;"
    "font-weight:bold} .who{font-size:20px;line-height:32px} .body{font-size:0;line-height:0} "
    ".body img{vertical-align:top} .gap{height:20px} .body td img{display:block} .foot{position:absolute;bottom:0;left:0;"
    "right:0;height:30px;text-align:center;font-size:18px;line-height:30px;"
    "font-family:'AR PL KaitiM GB','Noto Sans CJK SC',serif}</style>\n";
constexpr char kPageTotal[] = "TempPageTotal";
constexpr char kTableOpen[] = R"(<table border="0" cellpadding="0" cellspacing="0">)"
                              "\n";

// Picture numbers of entry i.
QByteArray Own(int i)
{
    return QByteArray::number(i);
}
QByteArray WordFirst(int i) // the example word's first character or syllable
{
    return QByteArray::number(i) + "0000";
}
QByteArray WordSecond(int i)
{
    return QByteArray::number(i) + "1111";
}
QByteArray TracingCopy(int i) // the light-grey copy, "%04d"
{
    return QByteArray::number(i).rightJustified(4, '0');
}
QByteArray StrokePicture(int i, int stroke) // "%d%04d"
{
    return QByteArray::number(i) + QByteArray::number(stroke).rightJustified(4, '0');
}

bool IsTablePage(int kind)
{
    switch (kind) {
    case kPinyinToCharacters:
    case kTextTracing:
    case kCharacterPinyin:
    case kFillInCharacters:
    case kSpacedBook:
    case kPinyinToCharactersAnswer:
    case kCharacterPinyinAnswer:
    case kFillInCharactersAnswer:
        return true;
    default:
        return false;
    }
}

class PageWriter {
public:
    PageWriter(const PageInputs& in, const PieceLimits& limits)
        : in_(in), limits_(limits), entries_(in.lists.characters), count_(static_cast<int>(entries_.size()))
    {
    }

    std::vector<QByteArray> write();

private:
    void put(const char* picture, const QByteArray& number = QByteArray());
    // Room for `height` pixels on the sheet, else a new sheet (and, between
    // sheets, a new piece once the piece is full). Called only between rows.
    void room(int height);
    void open();
    void close();
    void openSheet();
    void closeSheet();
    void lineBreak() { out_ += "<br>\n"; }
    // Room between sections: an empty line of pictures has no height.
    void gap()
    {
        room(kGapHeight);
        out_ += "<div class=\"gap\"></div>\n";
    }
    void openRow() { out_ += "<tr>\n"; }
    void closeRow() { out_ += "</tr>\n"; }

    bool isLineBreak(int i) const { return entries_.at(i) == kLineBreak; }
    bool isPunctuation(int i) const { return in_.isPunctuation && in_.isPunctuation(entries_.at(i)); }
    bool isKnownCharacter(int i) const { return in_.isKnownCharacter && in_.isKnownCharacter(entries_.at(i)); }
    // Entries that get lines of their own on the line pages.
    bool isWritten(int i) const { return !isLineBreak(i) && !isPunctuation(i); }

    void writeBlocks(bool pinyinRow, bool characterRow, bool fillWithGrids);
    void writeSmallCharacterRows(const char* cell, int perRow, int height);
    void writeSpacedRows();
    void writeCharacterLines();
    void writeDrill();
    void writePinyinLine(int i);
    void writeStrokes(int i);

    const PageInputs& in_;
    const PieceLimits limits_;
    const QStringList& entries_;
    const int count_;
    QByteArray out_;                 // the piece being written
    std::vector<QByteArray> pieces_; // the pieces before it
    QSet<QByteArray> pieceFiles_;    // the files the piece refers to
    int pieceCells_ = 0;             // and its pictures
    int sheets_ = 0;                 // the sheets so far, the one being written included
    int sheetsInPiece_ = 0;
    int used_ = 0;                   // the pixels used on the sheet
};

void PageWriter::put(const char* picture, const QByteArray& number)
{
    QByteArray text(picture);
    // The picture's name, "HanZi" and its number, becomes the name of the
    // file that shows it.
    const qsizetype at = text.indexOf("TempNo");
    if (at >= 0) {
        const qsizetype start = text.lastIndexOf('\\', at) + 1;
        const QString name = QString::fromLatin1(text.mid(start, at - start) + number);
        text.replace(start, at + 6 - start, in_.sharedFiles.value(name, name).toUtf8());
    }
    const qsizetype src = text.indexOf("src=\"") + 5;
    pieceFiles_.insert(text.mid(src, text.indexOf('"', src) - src));
    ++pieceCells_;
    out_ += text;
    if (!text.endsWith('\n'))
        out_ += '\n';
}

void PageWriter::room(int height)
{
    if (used_ > 0 && used_ + height > kSheetRoom) {
        closeSheet();
        if ((limits_.files > 0 && pieceFiles_.size() >= limits_.files) ||
            (limits_.cells > 0 && pieceCells_ >= limits_.cells)) {
            close();
            pieces_.push_back(std::exchange(out_, QByteArray()));
            pieceFiles_.clear();
            pieceCells_ = 0;
            open();
        } else {
            openSheet();
        }
    }
    used_ += height;
}

void PageWriter::open()
{
    out_ += "<html>\n";
    out_ += "<head>\n";
    out_ += kMeta;
    out_ += kStyle;
    out_ += "</head>\n";
    out_ += "<body>\n";
    sheetsInPiece_ = 0;
    openSheet();
}

// A sheet: its title and the pupil's line on top, the page number at its
// foot ("第2页/共5页"; the total is filled in once every sheet is laid out).
void PageWriter::openSheet()
{
    ++sheets_;
    out_ += sheetsInPiece_++ == 0 ? "<div class=\"sheet\">\n" : "<div class=\"sheet next\">\n";
    out_ += "<div class=\"head\"><div class=\"title\">" + in_.title.toHtmlEscaped().toUtf8() +
            "</div><div class=\"who\">姓名：________　班级：________　日期：________</div></div>\n";
    out_ += "<div class=\"body\">\n";
    if (IsTablePage(in_.kind))
        out_ += kTableOpen;
    used_ = 0;
}

void PageWriter::closeSheet()
{
    if (IsTablePage(in_.kind))
        out_ += "</table>\n";
    out_ += "</div>\n";
    out_ += "<div class=\"foot\">第" + QByteArray::number(sheets_) + "页/共" + kPageTotal + "页</div>\n";
    out_ += "</div>\n";
}

void PageWriter::close()
{
    out_ += "</body>\n";
    out_ += "</html>\n";
}

std::vector<QByteArray> PageWriter::write()
{
    const int kind = in_.kind;
    open();
    if (count_ > 0) {
        switch (kind) {
        case kPinyinToCharacters:
            writeBlocks(true, true, true);
            break;
        case kCharacterPinyin:
            writeBlocks(true, true, false);
            break;
        case kCharacterPinyinAnswer:
            writeBlocks(true, false, false);
            break;
        case kFillInCharacters:
            writeBlocks(false, true, false);
            break;
        case kTextTracing:
            writeSmallCharacterRows(kTracingCell, kTracingCellsPerRow, kTracingCellHeight);
            break;
        case kPinyinToCharactersAnswer:
        case kFillInCharactersAnswer:
            writeSmallCharacterRows(kSmallCharacterCell, kCellsPerRow, kSmallCellHeight);
            break;
        case kSpacedBook:
            writeSpacedRows();
            break;
        case kWritingBook:
        case kTracingBook:
        case kTracingWritingBook:
            writeCharacterLines();
            break;
        case kDrillBook:
            writeDrill();
            break;
        default:
            break;
        }
    }
    closeSheet();
    close();
    pieces_.push_back(std::move(out_));
    for (QByteArray& piece : pieces_)
        piece.replace(kPageTotal, QByteArray::number(sheets_));
    return std::move(pieces_);
}

// Blocks of up to 16 entries, each ending before a line break (which is
// used up) or after its 16th entry: a spacer row, then the pinyin row and/or
// the character row, kept on one sheet. With `fillWithGrids`, a block that a
// line break ends short has its character row filled up with empty grids.
void PageWriter::writeBlocks(bool pinyinRow, bool characterRow, bool fillWithGrids)
{
    int next = 0;
    while (next < count_) {
        room(kSpacerHeight + (pinyinRow ? kPinyinHeight : 0) + (characterRow ? kCellHeight : 0));
        const int first = next;
        while (next < count_ && next - first < kCellsPerRow && !isLineBreak(next))
            ++next;
        const int end = next;
        const bool endedByLineBreak = next < count_ && isLineBreak(next);
        if (endedByLineBreak)
            ++next;

        openRow();
        for (int c = 0; c < kCellsPerRow; ++c)
            put(kSpacerCell);
        closeRow();
        if (pinyinRow) {
            openRow();
            for (int i = first; i < end; ++i)
                put(kPinyinCell, Own(i));
            closeRow();
        }
        if (characterRow) {
            openRow();
            for (int i = first; i < end; ++i)
                put(kCharacterCell, Own(i));
            const int placed = end - first;
            if (fillWithGrids && endedByLineBreak && placed > 0 && placed < kCellsPerRow) {
                for (int c = placed; c < kCellsPerRow; ++c)
                    put(kFillingGridCell);
            }
            closeRow();
        }
    }
}

// Rows of up to `perRow` cells of one character each; a line break closes
// the row (an empty one when it holds nothing yet). The last row stays open.
void PageWriter::writeSmallCharacterRows(const char* cell, int perRow, int height)
{
    bool open = false;
    int cells = 0;
    for (int i = 0; i < count_; ++i) {
        if (!open) {
            room(height);
            openRow();
            open = true;
            cells = 0;
        }
        if (isLineBreak(i)) {
            closeRow();
            open = false;
            continue;
        }
        put(cell, Own(i));
        if (++cells == perRow) {
            closeRow();
            open = false;
        }
    }
}

// Rows of 8 pairs of a character and an empty grid. Only characters are
// paired (a punctuation mark or a space would leave a hole in the grid);
// line breaks place nothing; the last row is filled up with empty grids.
void PageWriter::writeSpacedRows()
{
    bool open = false;
    int pairs = 0;
    for (int i = 0; i < count_; ++i) {
        if (!isKnownCharacter(i) || isLineBreak(i))
            continue;
        if (!open) {
            room(kCellHeight);
            openRow();
            open = true;
            pairs = 0;
        }
        put(kCharacterCell, Own(i));
        put(kGridCell);
        if (++pairs == kPairsPerRow) {
            closeRow();
            open = false;
        }
    }
    if (open) {
        for (; pairs < kPairsPerRow; ++pairs) {
            put(kGridCell);
            put(kGridCell);
        }
        closeRow();
    }
}

// The pinyin of the entry and of its example word, then its stroke order.
void PageWriter::writePinyinLine(int i)
{
    put(kPinyin, Own(i));
    put(kPinyin, WordFirst(i));
    put(kPinyin, WordSecond(i));
    writeStrokes(i);
    lineBreak();
}

void PageWriter::writeStrokes(int i)
{
    if (!in_.strokeOrder || !in_.strokeCount)
        return;
    const int strokes = in_.strokeCount(entries_.at(i));
    for (int k = 1; k <= strokes; ++k)
        put(kStroke, StrokePicture(i, k));
}

// Two lines a character: the pinyin line, then the character and its
// example word followed by grids (writing book), tracing copies (tracing
// book) or both (tracing and writing book). After every 14 characters the
// tracing book adds a spacer line and the tracing and writing book a blank
// one; all but the tracing book end with one more line break.
void PageWriter::writeCharacterLines()
{
    const int kind = in_.kind;
    int written = 0;
    for (int i = 0; i < count_; ++i) {
        if (kind == kTracingBook ? !isKnownCharacter(i) : !isWritten(i))
            continue;
        room(kPinyinHeight + kCellHeight);
        writePinyinLine(i);
        put(kCharacter, Own(i));
        put(kCharacter, WordFirst(i));
        put(kCharacter, WordSecond(i));
        if (kind == kWritingBook) {
            for (int c = 0; c < 12; ++c)
                put(kGrid);
        } else if (kind == kTracingBook) {
            for (int c = 0; c < 12; ++c)
                put(kCharacter, TracingCopy(i));
        } else {
            put(kGrid);
            put(kGrid);
            for (int c = 0; c < 5; ++c) {
                put(kCharacter, TracingCopy(i));
                put(kGrid);
            }
        }
        lineBreak();
        if (++written % kCharactersPerSheet == 0 && (kind == kTracingBook || kind == kTracingWritingBook)) {
            room(kCellHeight);
            if (kind == kTracingBook) {
                put(kSpacerLine);
                lineBreak();
            } else if (kind == kTracingWritingBook) {
                put(kBlankLine);
                lineBreak();
            }
        }
    }
    if (kind != kTracingBook)
        lineBreak();
}

// Up to four characters: each with its strokes, itself and tracing copies;
// each again as tracing copies only; then the characters traced together.
void PageWriter::writeDrill()
{
    std::vector<int> chosen;
    for (int i = 0; i < count_ && static_cast<int>(chosen.size()) < kDrillCharacters; ++i) {
        if (isWritten(i))
            chosen.push_back(i);
    }
    const int m = static_cast<int>(chosen.size());
    const auto traced = [&](int n) { put(kCharacter, TracingCopy(chosen.at(static_cast<std::size_t>(n)))); };

    for (int i : chosen) {
        room((in_.strokeOrder ? kPinyinHeight : 0) + kCellHeight);
        writeStrokes(i);
        lineBreak();
        put(kCharacter, Own(i));
        for (int r = 0; r < 7; ++r) {
            put(kCharacter, TracingCopy(i));
            put(kGrid);
        }
        lineBreak();
    }
    lineBreak();
    gap();

    for (int i : chosen) {
        room(kCellHeight);
        for (int r = 0; r < 7; ++r) {
            put(kCharacter, TracingCopy(i));
            put(kGrid);
        }
        if (m == 3)
            put(kGrid);
        lineBreak();
    }
    lineBreak();
    lineBreak();
    gap();

    if (m == 2) {
        for (int line = 0; line < 5; ++line) {
            room(kCellHeight);
            for (int r = 0; r < 3; ++r) {
                traced(0);
                traced(1);
                put(kGrid);
                put(kGrid);
            }
            put(kGrid);
            put(kGrid);
            lineBreak();
        }
    } else if (m == 3) {
        // 15 runs of the three and three grids, in lines of 15 pictures.
        for (int cell = 0; cell < 15 * 6; ++cell) {
            if (cell % 15 == 0) {
                if (cell > 0)
                    lineBreak();
                room(kCellHeight);
            }
            if (cell % 6 < 3)
                traced(cell % 6);
            else
                put(kGrid);
        }
    } else if (m == 4) {
        for (int line = 0; line < 5; ++line) {
            room(kCellHeight);
            for (int n = 0; n < 4; ++n)
                traced(n);
            for (int c = 0; c < 4; ++c)
                put(kGrid);
            lineBreak();
        }
    }
    lineBreak();
}

} // namespace

QByteArray WriteCopybookPage(const PageInputs& in)
{
    return PageWriter(in, {}).write().front();
}

std::vector<QByteArray> WriteCopybookPieces(const PageInputs& in, const PieceLimits& limits)
{
    return PageWriter(in, limits).write();
}

} // namespace lumo
