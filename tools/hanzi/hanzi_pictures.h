#pragma once
// The character and pinyin pictures of the picture stores: each store is a
// look (ink, ground, grid, font), drawn for every key at one size.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <utility>
#include <vector>

namespace lumo {

enum class Grid {
    None,
    Tian, // 田字格: a square with a dashed cross
    Mi,   // 米字格: the cross and both diagonals
    FourLines, // 四线三格 of pinyin
};

struct PictureLook {
    int kind = 0;       // the store's kind number
    int width = 128;
    int height = 128;
    QColor ink;
    QColor ground;      // transparent for pictures laid on coloured pages
    Grid grid = Grid::None;
    bool pinyin = false; // the key is a numbered syllable, drawn with tone marks
};

// Every store's look, in kind order.
const std::vector<PictureLook>& PictureLooks();

// The faces of the pictures. Characters are drawn in the mainland (GB)
// Kaiti face, whose shapes the stroke data has (真, not 眞; 讠, not 言); a
// part it lacks (strokes and radical forms outside GB 2312) is drawn from its
// own strokes where the stroke data has them, else from the part face.
struct PictureFaces {
    QString kai;    // the GB Kaiti face's file
    QString part;   // the face of parts GB 2312 lacks
    QString pinyin; // the face of the pinyin
};
inline constexpr const char* kGbKaiFamily = "AR PL KaitiM GB";

// Loads the faces by file. False with `error` when one cannot be loaded or
// the Kaiti file is not the GB face (never a stand-in face).
bool LoadPictureFonts(const PictureFaces& faces, QString* error = nullptr);
// Whether the GB Kaiti face has a glyph for `text` (one character).
bool KaiFontHas(const QString& text);
// Whether the GB face or the part face draws `text`.
bool FaceDraws(const QString& text);
// The glyph of `key` in the face of `faceFile` at the size and place of a
// character in a picture of `look`; empty when the face lacks it.
QPainterPath PlacedFaceGlyph(const QString& faceFile, const PictureLook& look, const QString& key);

QImage DrawPicture(const PictureLook& look, const QString& key);
// The key's glyph placed in a picture of the look's size (the same for every
// look of that size and kind of key): a character in the GB face, else in
// the part face; and the picture drawn from it.
QPainterPath PlacedGlyph(const PictureLook& look, const QString& key);
QImage DrawPicture(const PictureLook& look, const QPainterPath& glyph);

// The picture as PNG bytes (no time or text chunks: the same picture gives
// the same bytes): its colours in a palette of at most 256, as a CompactPng.
QByteArray PngBytes(const QImage& image);

// The fixed pictures the pages and panes use beside the stores (empty
// grids, blanks, the question marks, the option numbers of the test pages,
// the spacer), each with its path relative to the program folder.
std::vector<std::pair<QString, QImage>> FixedPictures();

// The page that shows the stroke animation "HanZi.gif" beside it; the
// picture is asked for under a new address each time, so a new character's
// animation is never one the browser kept.
QByteArray AnimationPage();

// Draws the grid of `grid` into an image of the given size.
void DrawGrid(QImage& image, Grid grid);

} // namespace lumo
