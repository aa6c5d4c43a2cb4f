#pragma once
// The HTML page of a copybook, written once its pictures are in
// AppData/temp/png: per kind, an HTML table of pinyin, character and grid
// cells, or lines of inline pictures (the character, its example word, its
// stroke order, tracing copies and empty grids). The page holds pictures
// only; the converter turns it into the PDF.

#include "features/copybooks/character_lists.h"

#include <QByteArray>
#include <QHash>
#include <functional>
#include <vector>

namespace lumo {

struct PageInputs {
    int kind = 0;        // 1, 2, 3, 5, 6, 7, 9, 10, 12, 101, 103, 109
    QString title;       // on top of every sheet
    CopybookLists lists; // as the picture preparation left them (kinds 2, 12, 101 rebuilt; kind 10 its first four characters)
    bool strokeOrder = false;
    std::function<bool(const QString&)> isKnownCharacter; // the entry is a known character
    std::function<bool(const QString&)> isPunctuation;
    std::function<int(const QString&)> strokeCount; // strokes of a character (0 when unknown)
    // Pictures shown from another picture's file ("HanZi17" → "HanZi5"), as
    // the picture preparation shared them; the others show their own file.
    QHash<QString, QString> sharedFiles;
};

// The whole page (UTF-8 bytes) for the kind: its sheets, one an A4 page,
// each with the title, a line for the pupil's name, class and date, and the
// page number of the whole document.
QByteArray WriteCopybookPage(const PageInputs& in);

// How much one piece of a page may hold (0: no limit): the distinct picture
// files it refers to (the converter keeps each open) and its pictures (its
// conversion takes longer than its pages alone would).
struct PieceLimits {
    int files = 0;
    int cells = 0;
};
// The page in pieces for one conversion each, every piece a page of its
// own, which together show what the whole page shows, the sheets numbered
// across them. A piece ends after the first sheet with which it has reached
// a limit, when more sheets follow; a page within the limits is one piece.
std::vector<QByteArray> WriteCopybookPieces(const PageInputs& in, const PieceLimits& limits);

} // namespace lumo
