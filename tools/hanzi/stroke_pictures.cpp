/*
 * Renders how a character is written, stroke by stroke, as still pictures and as a looping GIF.
 * SVG outlines are parsed into painter paths scaled to the picture, and the medians guide a thick
 * pen that reveals a stroke little by little. StrokeAnimationFrames builds the full frames;
 * StrokeAnimationGif reduces them to one shared palette and writes the changed rectangle of each
 * later frame through giflib into a byte array. Outlines and medians are matched by index, so both
 * lists must describe the same strokes in the same order.
 */
#include "hanzi/stroke_pictures.h"

#include "hanzi/hanzi_pictures.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <gif_lib.h>

#include <cmath>

namespace lumo {

namespace {

// The palette is blended from these same colours, so changing one here also changes what the GIF
// can show.
const QColor kPending(221, 221, 221);
const QColor kWritten(30, 30, 30);
const QColor kWriting(220, 40, 40);

constexpr int kFramesPerStroke = 5;
constexpr int kFrameDelay = 8;     // hundredths of a second
constexpr int kFinalPause = 150;

// Scales the 1024 box to the picture and turns y over, since the data counts upwards and Qt
// downwards. The top edge is y = 900 and the bottom y = -124: at size 256, (512, 900) becomes
// (128, 0) and (0, -124) becomes (0, 256).
QPointF toBox(double x, double y, double size)
{
    return {x * size / 1024.0, (900.0 - y) * size / 1024.0};
}

// `colours` needs an entry for each stroke, as it is indexed without a check. Where strokes
// overlap, the later one covers the earlier.
void drawCharacter(QImage& image, const std::vector<QPainterPath>& strokes, const std::vector<QColor>& colours)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        p.setBrush(colours[i]);
        p.drawPath(strokes[i]);
    }
}

// Stroke `i` written up to `fraction` of its median's length: the outline
// clipped to a thick pen along that much of the median.
void drawPartialStroke(QImage& image, const StrokeData& data, const QPainterPath& outline, int i, double fraction,
                       const QColor& colour)
{
    const double size = image.width();
    // Median `i` must exist and hold at least one point, because its first point starts the pen's
    // path.
    const auto& median = data.medians[i];
    double total = 0;
    for (std::size_t k = 1; k < median.size(); ++k)
        total += std::hypot(median[k].x() - median[k - 1].x(), median[k].y() - median[k - 1].y());
    QPainterPath pen;
    pen.moveTo(toBox(median[0].x(), median[0].y(), size));
    // `left` is the length still to draw. With segments of 300 and 100 and a fraction of 0.9 it
    // starts at 360: the first segment is drawn whole, 60 remain, and the second is cut at t =
    // 0.6. It then falls to -40 and ends the loop.
    double left = total * fraction;
    for (std::size_t k = 1; k < median.size() && left > 0; ++k) {
        const double len = std::hypot(median[k].x() - median[k - 1].x(), median[k].y() - median[k - 1].y());
        // The division is reached only when `len` exceeds `left`, which is above 0 here, so
        // repeated points of zero length cannot divide by zero.
        const double t = len > left ? left / len : 1.0;
        const double x = median[k - 1].x() + (median[k].x() - median[k - 1].x()) * t;
        const double y = median[k - 1].y() + (median[k].y() - median[k - 1].y()) * t;
        pen.lineTo(toBox(x, y, size));
        left -= len;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is wider than it needs to be, 37.5 pixels at size 256, and the clip cuts it back to
    // the stroke's true edge. The clip must therefore be set before the path is drawn.
    p.setClipPath(outline);
    p.setPen(QPen(colour, size * 150.0 / 1024.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(pen);
}

// The palette: white and the grid's, pending, written and writing colours
// with their blends to white and to each other, for smooth edges.
struct Palette {
    std::vector<QRgb> colours;

    Palette()
    {
        // The second entry repeats the grid colour of DrawGrid. If they drifted apart, the grid
        // lines in the GIF would snap to some other nearby colour.
        const QColor bases[] = {QColor(Qt::white), QColor(230, 150, 150), kPending, kWritten, kWriting};
        auto add = [&](QColor c) {
            if (std::find(colours.begin(), colours.end(), c.rgb()) == colours.end())
                colours.push_back(c.rgb());
        };
        for (const QColor& a : bases)
            for (const QColor& b : bases)
                for (int step = 0; step <= 6; ++step) {
                    // Seven steps run from `a` to `b`, both ends included. Each pair occurs in
                    // both directions, and `add` drops the colours already present.
                    const double t = step / 6.0;
                    add(QColor(int(a.red() * (1 - t) + b.red() * t + 0.5), int(a.green() * (1 - t) + b.green() * t + 0.5),
                               int(a.blue() * (1 - t) + b.blue() * t + 0.5)));
                }
        // Five bases, five partners and seven steps give at most 175 colours, so this limit acts
        // only if bases or steps are added. It keeps one of the 256 GIF indexes free for
        // transparency.
        colours.resize(std::min<std::size_t>(colours.size(), 255)); // and the GIF's "unchanged"
    }
    int index(QRgb c) const
    {
        // each thread keeps its own answers
        thread_local QHash<QRgb, int> nearest;
        const auto hit = nearest.constFind(c);
        if (hit != nearest.cend())
            return *hit;
        int best = 0;
        long bestDistance = -1;
        for (int i = 0; i < int(colours.size()); ++i) {
            const long dr = qRed(c) - qRed(colours[i]), dg = qGreen(c) - qGreen(colours[i]),
                       db = qBlue(c) - qBlue(colours[i]);
            const long d = dr * dr + dg * dg + db * db;
            // The strict comparison keeps the lowest index when two colours are equally near, so
            // the result does not depend on the order of calls.
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        nearest.insert(c, best);
        return best;
    }
};

const Palette& palette()
{
    static const Palette p;
    return p;
}

// giflib calls this for its output, with UserData being the QByteArray given to EGifOpen. It
// treats a returned count other than `length` as a write error.
int writeToBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The palette indexes of a rectangle of the image, row by row.
std::vector<GifByteType> indexed(const QImage& image, const QRect& area)
{
    std::vector<GifByteType> out;
    out.reserve(std::size_t(area.width()) * area.height());
    const Palette& pal = palette();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Alpha is forced to opaque so that a colour has one cache entry, whatever its alpha byte.
        // Reading rows as QRgb needs a 32-bit image, which the frames are.
        for (int x = area.left(); x <= area.right(); ++x)
            out.push_back(GifByteType(pal.index(line[x] | 0xFF000000)));
    }
    return out;
}

// The smallest rectangle holding every pixel that differs.
QRect changedArea(const QImage& before, const QImage& after)
{
    // The start values are reversed, so the first differing pixel sets all four edges, and `right`
    // still at -1 means there was none. Both images must have the same size and a 32-bit format.
    int left = after.width(), top = after.height(), right = -1, bottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        if (std::equal(a, a + after.width(), b))
            continue;
        // Rows are visited downwards, so the latest differing row is always the bottom. Equal rows
        // were skipped above without a look at single pixels.
        top = std::min(top, y), bottom = y;
        for (int x = 0; x < after.width(); ++x)
            if (a[x] != b[x]) {
                left = std::min(left, x);
                break;
            }
        for (int x = after.width() - 1; x >= 0; --x)
            if (a[x] != b[x]) {
                right = std::max(right, x);
                break;
            }
    }
    if (right < 0) // nothing changed: one pixel, so the frame's delay still counts
        return QRect(0, 0, 1, 1);
    // Both corners belong to the rectangle: columns 10 to 14 give a width of 5.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

// Reads absolute M, L, Q, C and Z commands with a space between all tokens. Any other command, a
// missing number or coordinates without their own command letter give an empty path, never a
// partial one.
QPainterPath StrokeOutline(const QString& svg, double size)
{
    QPainterPath path;
    const QStringList tokens = svg.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto number = [&](int at, bool* ok) { return tokens.value(at).toDouble(ok); };
    for (int i = 0; i < tokens.size();) {
        const QString command = tokens[i];
        int needed = 0;
        if (command == QLatin1String("M") || command == QLatin1String("L"))
            needed = 2;
        else if (command == QLatin1String("Q"))
            needed = 4;
        else if (command == QLatin1String("C"))
            needed = 6;
        else if (command == QLatin1String("Z")) {
            path.closeSubpath();
            ++i;
            continue;
        } else {
            return {};
        }
        std::vector<QPointF> points;
        bool ok = true;
        for (int k = 0; k < needed; k += 2) {
            bool okX = false, okY = false;
            const double x = number(i + 1 + k, &okX), y = number(i + 2 + k, &okY);
            ok = ok && okX && okY;
            points.push_back(toBox(x, y, size));
        }
        if (!ok)
            return {};
        if (command == QLatin1String("M"))
            path.moveTo(points[0]);
        else if (command == QLatin1String("L"))
            path.lineTo(points[0]);
        else if (command == QLatin1String("Q"))
            path.quadTo(points[0], points[1]);
        else
            path.cubicTo(points[0], points[1], points[2]);
        // Skips the command letter and its numbers, so a "Q" moves on by 5 tokens to the next
        // command.
        i += 1 + needed;
    }
    return path;
}

QPainterPath PlacedStrokes(const PictureLook& look, const std::vector<QString>& outlines)
{
    QPainterPath path;
    // With the default odd-even rule, areas where two strokes cross would become holes; the
    // winding rule is there to fill them.
    path.setFillRule(Qt::WindingFill);
    for (const QString& svg : outlines)
        path.addPath(StrokeOutline(svg, look.height * 0.82));
    const QRectF box = path.boundingRect();
    path.translate(look.width / 2.0 - box.center().x(), look.height / 2.0 - box.center().y());
    return path;
}

// An outline that cannot be parsed still adds an empty path, which keeps the indexes in line with
// the medians.
std::vector<QPainterPath> StrokeOutlines(const StrokeData& data, double size)
{
    std::vector<QPainterPath> out;
    for (const QString& s : data.outlines)
        out.push_back(StrokeOutline(s, size));
    return out;
}

// `step` counts from 1. At step 2 of 4 the first stroke is written, the second is being written
// and the last two are pending. Step 0 leaves all pending, and a step beyond the last stroke shows
// all written.
QImage DrawStrokeStep(const std::vector<QPainterPath>& strokes, int step, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    DrawGrid(image, Grid::Tian);
    std::vector<QColor> colours;
    for (int i = 0; i < int(strokes.size()); ++i)
        colours.push_back(i + 1 < step ? kWritten : i + 1 == step ? kWriting : kPending);
    drawCharacter(image, strokes, colours);
    return image;
}

// Returns the pending character, five frames for each stroke and the finished character: 3 strokes
// make 1 + 15 + 1 = 17 frames. Even without strokes there are two, which lets the GIF writer give
// the first and the last their own delays.
std::vector<QImage> StrokeAnimationFrames(const StrokeData& data, int size)
{
    std::vector<QImage> frames;
    const std::vector<QPainterPath> outlines = StrokeOutlines(data, size);
    QImage base(size, size, QImage::Format_ARGB32);
    base.fill(Qt::white);
    DrawGrid(base, Grid::Tian);
    drawCharacter(base, outlines, std::vector<QColor>(outlines.size(), kPending));
    frames.push_back(base);
    QImage written = base;
    for (int i = 0; i < data.outlines.size(); ++i) {
        for (int f = 1; f <= kFramesPerStroke; ++f) {
            // Each frame starts from `written`, not from the frame before, so the soft edges of
            // one partial stroke are not painted over again by the next.
            QImage frame = written;
            drawPartialStroke(frame, data, outlines[i], i, double(f) / kFramesPerStroke, kWriting);
            frames.push_back(frame);
        }
        QPainter p(&written);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kWritten);
        // The whole outline is filled here because the pen along the median may miss a stroke's
        // corners. It also replaces the writing colour before the next stroke begins.
        p.drawPath(outlines[i]);
    }
    frames.push_back(written);
    return frames;
}

// Uses the same palette and the same search as the GIF writer, so it gives the very colour that
// stands for `drawn` in the animation.
QRgb AnimationColour(QRgb drawn)
{
    return palette().colours[std::size_t(palette().index(drawn | 0xFF000000))];
}

QByteArray StrokeAnimationGif(const StrokeData& data, int size)
{
    // Every frame after the first holds only the rectangle that changed, its
    // unchanged pixels transparent over the frame before (long runs of one
    // index, which the GIF's LZW codes shortly).
    const std::vector<QImage> frames = StrokeAnimationFrames(data, size);
    std::vector<int> delays(frames.size(), kFrameDelay);
    // The first frame stays for half a second, so the pending character can be seen before writing
    // starts.
    delays.front() = 50;
    delays.back() = kFinalPause;

    QByteArray bytes;
    int error = 0;
    // giflib keeps the address of `bytes` and appends to it until the file is closed, so the array
    // must stay in place for that long.
    GifFileType* gif = EGifOpen(&bytes, writeToBytes, &error);
    if (!gif)
        return {};
    const Palette& pal = palette();
    // The index after the colours stands for "as the frame before".
    const int unchanged = int(pal.colours.size());
    // A GIF colour table has a power of two entries, and the transparent index needs one too: 50
    // colours need 51 entries and get 64. With the palette held to 255 colours the table never
    // passes 256. Spare entries stay white.
    int mapSize = 2;
    while (mapSize < unchanged + 1)
        mapSize *= 2;
    std::vector<GifColorType> entries(mapSize, GifColorType{255, 255, 255});
    for (int i = 0; i < int(pal.colours.size()); ++i)
        entries[i] = GifColorType{GifByteType(qRed(pal.colours[i])), GifByteType(qGreen(pal.colours[i])),
                                  GifByteType(qBlue(pal.colours[i]))};
    ColorMapObject* map = GifMakeMapObject(mapSize, entries.data());
    // Must come before the screen descriptor, since that call writes the header with the version
    // in it.
    EGifSetGifVersion(gif, true); // the delays and the loop need GIF89a
    bool ok = map && EGifPutScreenDesc(gif, size, size, 8, 0, map) == GIF_OK;
    // Loop for ever (the NETSCAPE2.0 application block).
    const GifByteType loop[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK
        && EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK
        && EGifPutExtensionTrailer(gif) == GIF_OK;
    for (std::size_t f = 0; ok && f < frames.size(); ++f) {
        const QRect area = f == 0 ? QRect(0, 0, size, size) : changedArea(frames[f - 1], frames[f]);
        std::vector<GifByteType> pixels = indexed(frames[f], area);
        if (f > 0) {
            // Palette indexes are compared, not the drawn colours: two shades that fall on the
            // same palette entry look alike in the GIF and can stay transparent.
            const std::vector<GifByteType> before = indexed(frames[f - 1], area);
            for (std::size_t i = 0; i < pixels.size(); ++i)
                if (pixels[i] == before[i])
                    pixels[i] = GifByteType(unchanged);
        }
        GraphicsControlBlock gcb{};
        // The frame before must stay on the screen, because the transparent pixels rely on it. The
        // first frame has nothing beneath it and so declares no transparent index.
        gcb.DisposalMode = DISPOSE_DO_NOT;
        gcb.DelayTime = delays[f];
        gcb.TransparentColor = f > 0 ? unchanged : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&gcb, extension);
        // The control block applies to the image that follows it, so it is written directly before
        // the image descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK
            && EGifPutImageDesc(gif, area.left(), area.top(), area.width(), area.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < area.height(); ++y) {
            std::vector<GifByteType> line(pixels.begin() + std::ptrdiff_t(y) * area.width(),
                                          pixels.begin() + std::ptrdiff_t(y + 1) * area.width());
            ok = EGifPutLine(gif, line.data(), area.width()) == GIF_OK;
        }
    }
    // `map` remains ours because giflib takes its own copy for the screen descriptor; freeing a
    // null map does nothing.
    GifFreeMapObject(map);
    // Closing writes the end mark and releases `gif`, so it must also run after an earlier
    // failure. That is why the steps above clear `ok` instead of returning, and why a partial file
    // is never handed out.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? bytes : QByteArray();
}

// Writes the outlines and medians unchanged, still in the 1024 box with y up, so whoever reads
// them must do the scaling and the turning over. Each median becomes an array of [x, y] pairs.
QByteArray StrokeDataJson(const StrokeData& data)
{
    QJsonArray strokes, medians;
    for (const QString& s : data.outlines)
        strokes.append(s);
    for (const auto& m : data.medians) {
        QJsonArray points;
        for (const QPointF& p : m)
            points.append(QJsonArray{p.x(), p.y()});
        medians.append(points);
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("strokes"), strokes}, {QStringLiteral("medians"), medians}})
        .toJson(QJsonDocument::Compact);
}

} // namespace lumo
