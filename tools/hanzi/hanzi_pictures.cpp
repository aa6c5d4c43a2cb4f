/*
 * Draws pictures of Chinese characters and pinyin as vector outlines filled over a ground colour
 * and an optional writing grid. LoadPictureFonts must succeed first, because it fills the
 * file-wide faces that the glyph functions read. A key then passes through PlacedGlyph, which
 * picks the face and positions the outline, and DrawPicture, which paints ground, grid and glyph
 * in that order. FixedPictures uses the same grid and glyph helpers for pictures that do not
 * depend on a key, and PngBytes packs a finished image.
 */
#include "hanzi/hanzi_pictures.h"

#include "hanzi/compact_png.h"

#include "core/pinyin.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <cmath>

namespace lumo {

namespace {

// Shared state set by LoadPictureFonts. The raw faces answer whether a character exists; drawing
// goes through faceAt with the file names in gFaces, at the size a picture needs.
PictureFaces gFaces;
QString gPinyinFamily;
QRawFont gKaiRaw;
QRawFont gPartRaw;

const QColor kGridColour(230, 150, 150);   // the red of exercise books
const QColor kPinyinLines(120, 170, 120);  // the green of pinyin lines

QColor transparent() { return QColor(0, 0, 0, 0); }

} // namespace

const std::vector<PictureLook>& PictureLooks()
{
    // Both statics are built on the first call and live until the program ends, so callers may
    // keep the returned reference.
    static const QColor black(40, 40, 40), gray(190, 190, 190), green(34, 139, 34), blue(30, 90, 200),
        white(Qt::white);
    static const std::vector<PictureLook> looks{
        {1, 128, 64, black, white, Grid::FourLines, true},         // PinYinPng: pinyin on its four lines
        {2, 128, 128, gray, white, Grid::Mi, false},               // HanZiWeakGrayPng: tracing copy
        {6, 128, 64, black, transparent(), Grid::None, true},      // PinYinBlackShowPng: pinyin alone
        {11, 128, 128, green, transparent(), Grid::None, false},   // HZOnePartFormGreenPng
        {12, 128, 128, black, white, Grid::Tian, false},           // HZEryPartFormPng
        {100, 128, 128, black, transparent(), Grid::None, false},  // HZWeakBlackNoGridPng
        {101, 128, 128, green, transparent(), Grid::None, false},  // HZGreenNoGridPng
        {102, 128, 128, blue, transparent(), Grid::None, false},   // HZBlueNoGridPng
        {200, 128, 128, black, white, Grid::Tian, false},          // BookWeakBlackHanZiPng: the model
        {201, 128, 128, gray, white, Grid::Tian, false},           // BookWeakGrayHanZiPng
    };
    return looks;
}

// Needs a running QGuiApplication, as Qt's font database does. The faces are checked one after
// another and the first failure ends the call, so the pinyin family or a raw face may already be
// replaced when false is returned; gFaces changes only on success.
bool LoadPictureFonts(const PictureFaces& faces, QString* error)
{
    auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const int pinyin = QFontDatabase::addApplicationFont(faces.pinyin);
    // QFont is chosen by family name, not by file, so the name is taken from the loaded file. A
    // negative id means that loading failed.
    gPinyinFamily = pinyin >= 0 ? QFontDatabase::applicationFontFamilies(pinyin).value(0) : QString();
    if (gPinyinFamily.isEmpty())
        return failed(QStringLiteral("the pinyin face cannot be loaded: ") + faces.pinyin);
    // The size 64 has no effect on the pictures: this face is only asked for its name and its
    // characters.
    gKaiRaw = QRawFont(faces.kai, 64);
    if (!gKaiRaw.isValid())
        return failed(QStringLiteral("the Kaiti face cannot be loaded: ") + faces.kai);
    // The file must hold the GB face itself: another face there would draw
    // other shapes than the stroke data's.
    if (gKaiRaw.familyName() != QLatin1String(kGbKaiFamily))
        return failed(QStringLiteral("%1 holds \"%2\", not the face \"%3\"")
                          .arg(faces.kai, gKaiRaw.familyName(), QLatin1String(kGbKaiFamily)));
    gPartRaw = QRawFont(faces.part, 64);
    if (!gPartRaw.isValid())
        return failed(QStringLiteral("the part face cannot be loaded: ") + faces.part);
    gFaces = faces;
    return true;
}

namespace {

// Exactly one code point is required, so an empty text or a whole word gives false even when the
// face has each of its characters.
bool faceHas(const QRawFont& face, const QString& text)
{
    const QList<uint> ucs = text.toUcs4();
    return ucs.size() == 1 && face.isValid() && face.supportsCharacter(ucs[0]);
}

// One face a file and size for each thread: the glyphs are taken from the
// face itself, so a character it lacks is never drawn by a substitute.
QRawFont faceAt(const QString& file, int pixelSize)
{
    thread_local QHash<QString, QRawFont> faces;
    const QString key = file + QLatin1Char('@') + QString::number(pixelSize);
    // A face that could not be loaded is stored too, so that thread keeps getting the invalid face
    // and PlacedFaceGlyph keeps returning an empty path for it.
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.insert(key, QRawFont(file, pixelSize));
    return *it;
}

} // namespace

bool KaiFontHas(const QString& text)
{
    return faceHas(gKaiRaw, text);
}

bool FaceDraws(const QString& text)
{
    return faceHas(gKaiRaw, text) || faceHas(gPartRaw, text);
}

QPainterPath PlacedFaceGlyph(const QString& faceFile, const PictureLook& look, const QString& key)
{
    // The glyph takes 82 percent of the height, leaving room inside the grid: 128 * 0.82 = 104.96,
    // cut to 104 pixels.
    const QRawFont face = faceAt(faceFile, int(look.height * 0.82));
    QPainterPath path;
    const QList<quint32> glyphs = face.glyphIndexesForString(key);
    // Index 0 is a font's "missing glyph" box. Refusing it keeps that box out of the pictures.
    if (!face.isValid() || glyphs.size() != 1 || glyphs[0] == 0)
        return path;
    path = face.pathForGlyph(glyphs[0]);
    // Centred on the square's middle, as a character is written in a grid.
    const QRectF box = path.boundingRect();
    // The centre is that of the ink, not of the font's square, so a small part such as a single
    // dot also lands in the middle.
    path.translate(look.width / 2.0 - box.center().x(), look.height / 2.0 - box.center().y());
    return path;
}

// Paints over what the image already holds, so the ground must be filled before the call and the
// glyph drawn after it.
void DrawGrid(QImage& image, Grid grid)
{
    if (grid == Grid::None)
        return;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = image.width(), h = image.height();
    if (grid == Grid::FourLines) {
        // Four lines, three bands: the letters' body sits in the middle band.
        p.setPen(QPen(kPinyinLines, 1.5));
        for (int i = 0; i < 4; ++i) {
            // In a picture 64 high the lines lie at 8.96, 24.32, 39.68 and 55.04. PlacedGlyph
            // repeats 0.14 and 0.24 to fit the letters, so the two places must change together.
            const double y = h * (0.14 + 0.24 * i);
            p.drawLine(QPointF(0, y), QPointF(w, y));
        }
        return;
    }
    p.setPen(QPen(kGridColour, 2.5));
    // A pen is centred on its path, so insetting by half its width of 2.5 keeps the whole frame
    // line inside the image.
    p.drawRect(QRectF(1.25, 1.25, w - 2.5, h - 2.5));
    QPen dashed(kGridColour, 1.2, Qt::DashLine);
    p.setPen(dashed);
    p.drawLine(QPointF(w / 2, 0), QPointF(w / 2, h));
    p.drawLine(QPointF(0, h / 2), QPointF(w, h / 2));
    if (grid == Grid::Mi) {
        p.drawLine(QPointF(0, 0), QPointF(w, h));
        p.drawLine(QPointF(w, 0), QPointF(0, h));
    }
}

QPainterPath PlacedGlyph(const PictureLook& look, const QString& key)
{
    QPainterPath path;
    if (look.pinyin) {
        // The letters' body (the x-height) fills the middle band, so "n"
        // stands between the second and third lines, "h" reaches into the
        // top band and "y" into the bottom one.
        QFont font(gPinyinFamily);
        constexpr int kProbe = 100;
        font.setPixelSize(kProbe);
        const double xHeight = QFontMetricsF(font).xHeight();
        const double band = look.height * 0.24;
        // Text height grows in proportion to pixel size, so one measurement at 100 is enough. For
        // a picture 64 high the band is 15.36; a face whose x-height measures 50 gets 100 * 15.36
        // / 50 = 30.72, rounded to 31. A face that reports no x-height falls back to half the
        // picture's height.
        font.setPixelSize(xHeight > 0 ? std::max(1, int(std::lround(kProbe * band / xHeight))) : int(look.height * 0.5));
        path.addText(0, 0, font, PinyinWithToneMarks(key));
        // The baseline on the third line; centred across.
        const QRectF box = path.boundingRect();
        const double baseline = look.height * (0.14 + 0.24 * 2);
        // The text was added with its baseline at 0, so moving it down by `baseline` (39.68 in a
        // picture 64 high) puts it on the third line. Across, the ink box is centred, not the
        // advance width.
        path.translate((look.width - box.width()) / 2 - box.left(), baseline);
        if (box.width() > look.width * 0.94) { // long syllables ("zhuang") are narrowed to fit
            const double s = look.width * 0.94 / box.width();
            QTransform t;
            // The steps act on a point from last to first: the picture's middle moves to 0, the
            // width shrinks, and the middle moves back. The height stays as it was, so the letters
            // still fit the bands. In a picture 128 wide, ink of 150 is scaled by 120.32 / 150,
            // about 0.8.
            t.translate(look.width / 2.0, 0).scale(s, 1).translate(-look.width / 2.0, 0);
            path = t.map(path);
        }
    } else {
        // When neither face has the key the path comes back empty, and the picture shows just its
        // ground and grid. FaceDraws tells this beforehand.
        path = PlacedFaceGlyph(KaiFontHas(key) ? gFaces.kai : gFaces.part, look, key);
    }
    return path;
}

QImage DrawPicture(const PictureLook& look, const QPainterPath& glyph)
{
    QImage image(look.width, look.height, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the fill is needed even for a transparent ground;
    // the ARGB format keeps that transparency.
    image.fill(look.ground);
    DrawGrid(image, look.grid);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen the outline is filled but not stroked, which would thicken the glyph.
    p.setPen(Qt::NoPen);
    p.setBrush(look.ink);
    p.drawPath(glyph);
    p.end();
    return image;
}

QImage DrawPicture(const PictureLook& look, const QString& key)
{
    return DrawPicture(look, PlacedGlyph(look, key));
}

// The question marks and option numbers use the loaded faces, so LoadPictureFonts must come first
// here too.
std::vector<std::pair<QString, QImage>> FixedPictures()
{
    const QColor pageGrey(0xCF, 0xCF, 0xCF), questionGreen(34, 139, 34);
    auto blank = [](int w, int h, QColor ground) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(ground);
        return image;
    };
    auto grid = [&](int w, int h, QColor ground, Grid g) {
        QImage image = blank(w, h, ground);
        DrawGrid(image, g);
        return image;
    };
    // Here `pinyin` means plain bold text in the pinyin face, centred both ways, unlike the look's
    // flag that sets syllables on four lines. The size is 60 percent of the height, so a 95-pixel
    // option number is set at 57.
    auto text = [&](QImage image, const QString& t, const QColor& ink, bool pinyin) {
        PictureLook look{0, image.width(), image.height(), ink, QColor(0, 0, 0, 0), Grid::None, false};
        QPainterPath glyph;
        if (pinyin) {
            QFont font(gPinyinFamily);
            font.setPixelSize(int(image.height() * 0.6));
            font.setBold(true);
            glyph.addText(0, 0, font, t);
            const QRectF box = glyph.boundingRect();
            glyph.translate(image.width() / 2.0 - box.center().x(), image.height() / 2.0 - box.center().y());
        } else {
            glyph = PlacedGlyph(look, t);
        }
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(glyph);
        return image;
    };
    std::vector<std::pair<QString, QImage>> out{
        {QStringLiteral("AppData/Common/png/blank.png"), blank(128, 128, Qt::white)},
        {QStringLiteral("AppData/Common/png/HanZiGrid.png"), grid(128, 128, Qt::white, Grid::Tian)},
        {QStringLiteral("AppData/Common/png/PinYinGrid.png"), grid(128, 64, Qt::white, Grid::FourLines)},
        {QStringLiteral("AppData/Common/png/GrayBlank.png"), blank(128, 128, pageGrey)},
        {QStringLiteral("AppData/Common/png/GrayBlankMiZiGe.png"), grid(128, 128, pageGrey, Grid::Mi)},
        {QStringLiteral("AppData/Common/png/HZQuestion.png"),
         text(grid(128, 128, Qt::white, Grid::Tian), QStringLiteral("？"), questionGreen, false)},
        {QStringLiteral("AppData/Common/png/SoftPYGreenQst.png"),
         text(blank(128, 64, QColor(0, 0, 0, 0)), QStringLiteral("?"), questionGreen, true)},
        {QStringLiteral("AppData/temp/Blank.png"), blank(128, 128, Qt::white)},
        {QStringLiteral("AppData/temp/HanZiGrid.png"), grid(128, 128, Qt::white, Grid::Tian)},
        {QStringLiteral("AppData/temp/png/9999.png"), blank(128, 128, Qt::white)},
        {QStringLiteral("AppData/Resource/Test/BlankGray.png"), blank(56, 8, pageGrey)},
    };
    // The option numbers of the test pages: black as offered, green for the
    // pupil's choice and the right answer, red for a wrong choice.
    const std::pair<const char*, QColor> inks[] = {
        {"black", QColor(40, 40, 40)}, {"green", QColor(0, 150, 60)}, {"red", QColor(210, 30, 30)}};
    // Gives twelve pictures, from "black/1.png" to "red/4.png", with the folder named after the
    // ink.
    for (const auto& [folder, ink] : inks)
        for (int n = 1; n <= 4; ++n)
            out.emplace_back(QStringLiteral("AppData/Resource/Test/%1/%2.png").arg(QLatin1String(folder)).arg(n),
                             text(blank(95, 95, QColor(0, 0, 0, 0)), QString::number(n), ink, true));
    return out;
}

// The style shows the picture at 320 by 320 whatever size the GIF was made in. The script stands
// after the img element, because getElementById must already find it.
QByteArray AnimationPage()
{
    return QByteArrayLiteral(
        "<html>\n<head>\n<meta charset=\"utf-8\"/>\n"
        "<style>*{margin:0;padding:0;} body{background:#fff;} img{width:320px;height:320px;display:block;}</style>\n"
        "</head>\n<body>\n<img id=\"HanZi\" alt=\"\"/>\n"
        "<script>document.getElementById('HanZi').src = 'HanZi.gif?' + Date.now();</script>\n"
        "</body>\n</html>\n");
}

// The flags ask Qt to use the nearest palette colour instead of dithering, whose scattered pixels
// would roughen flat areas and compress badly.
QByteArray PngBytes(const QImage& image)
{
    // A palette of the few colours a picture has keeps the stores small.
    return CompactPng(image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither));
}

} // namespace lumo
