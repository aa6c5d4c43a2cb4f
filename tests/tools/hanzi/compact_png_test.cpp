// The pictures of the stores as compact PNGs: pixel for pixel what was
// drawn, in the fewest bits a pixel, smaller than Qt's own PNG of the same
// picture; and a sample of the stores the build made holds exactly the
// pictures the looks and the stroke data draw.
#include "hanzi/compact_png.h"
#include "hanzi/hanzi_data_stages.h"
#include "hanzi/hanzi_pictures.h"
#include "hanzi/hanzi_sources.h"
#include "hanzi/stroke_pictures.h"

#include "core/app_paths.h"
#include "stores/keyword_store.h"
#include "store_sample.h"

#include <QGuiApplication>
#include <QImage>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace lumo {
namespace {

QImage Decoded(const QByteArray& png)
{
    QImage image;
    image.loadFromData(png, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Empty when the PNG shows `expected` pixel for pixel, else where it does not.
std::string Difference(const QByteArray& png, const QImage& expected)
{
    const QImage got = Decoded(png);
    const QImage want = expected.convertToFormat(QImage::Format_ARGB32);
    if (got.size() != want.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height());
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d %08x instead of %08x", x, y, got.pixel(x, y), want.pixel(x, y));
                return text;
            }
    return {};
}

// The bytes of a zlib stream, inflated.
QByteArray Inflated(const QByteArray& zlibStream)
{
    return qUncompress(QByteArray("\x00\x10\x00\x00", 4) + zlibStream); // up to 1 MiB
}

// The zlib stream of a PNG's pixel rows (its IDAT chunks).
QByteArray RowsStream(const QByteArray& png)
{
    QByteArray stream;
    for (qsizetype at = 8; at + 12 <= png.size();) {
        const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
        if (png.mid(at + 4, 4) == "IDAT")
            stream += png.mid(at + 8, length);
        at += 12 + length;
    }
    return stream;
}

int BitsAPixel(const QByteArray& png)
{
    return png.size() > 24 ? int(quint8(png.at(24))) : 0;
}

TEST(CompactPng, KeepsEveryPixelInTheFewestBits)
{
    struct Case {
        int width;
        int height;
        int colours;      // drawn in turn along the rows
        bool translucent; // every other colour half transparent
        int bits;         // expected bits a pixel (32 when Qt writes it)
    };
    const Case cases[] = {
        {128, 128, 1, false, 1}, {7, 3, 2, true, 1},   {13, 5, 3, false, 2},  {9, 9, 4, true, 2},
        {31, 2, 5, false, 4},    {128, 64, 16, true, 4}, {17, 17, 17, false, 8}, {40, 40, 256, true, 8},
        {40, 40, 300, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " of " << c.colours);
        QImage image(c.width, c.height, QImage::Format_ARGB32);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const int k = (y * c.width + x) % c.colours;
                image.setPixel(x, y, qRgba(k % 256, (k * 7) % 256, k / 256 * 100, c.translucent && k % 2 ? 128 : 255));
            }
        const QByteArray png = CompactPng(image);
        EXPECT_EQ(Difference(png, image), "");
        if (c.colours <= 256) {
            EXPECT_EQ(BitsAPixel(png), c.bits);
        }
    }
}

class StorePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        fonts = LoadPictureFonts(BuildPictureFaces());
    }
    static inline bool fonts = false;
};

// Pinyin sits on its four lines: the letters' body fills the middle band
// (between the lines at 38% and 62% of the height), a descender goes below.
TEST_F(StorePictures, PinyinBodiesFillTheMiddleBandOfTheFourLines)
{
    ASSERT_TRUE(fonts);
    const PictureLook* look = nullptr;
    for (const PictureLook& l : PictureLooks())
        if (l.kind == 1)
            look = &l;
    ASSERT_NE(look, nullptr);
    const double second = look->height * 0.38, third = look->height * 0.62;
    const QRectF body = PlacedGlyph(*look, QStringLiteral("men")).boundingRect();
    EXPECT_NEAR(body.top(), second, 1.0);
    EXPECT_NEAR(body.bottom(), third, 1.0);
    const QRectF descending = PlacedGlyph(*look, QStringLiteral("yun")).boundingRect();
    EXPECT_NEAR(descending.top(), second, 1.0);
    EXPECT_GT(descending.bottom(), third + look->height * 0.06);
}

// Every look of the stores: the PNG holds the picture as drawn (after the
// palette the stores have always used), its rows deflated shorter than
// zlib's best makes them.
TEST_F(StorePictures, EveryLookIsKeptExactlyAndSmallerThanQtAndZlibWriteIt)
{
    ASSERT_TRUE(fonts);
    qsizetype compact = 0;
    qsizetype qt = 0;
    qsizetype deflated = 0;
    qsizetype zlib = 0;
    for (const PictureLook& look : PictureLooks()) {
        SCOPED_TRACE(look.kind);
        const QStringList keys = look.pinyin ? QStringList{"zhuang1", "lv4", "a5"} : QStringList{"永", "龍", "丶"};
        for (const QString& key : keys) {
            const QImage drawn =
                DrawPicture(look, key).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
            const QByteArray png = PngBytes(DrawPicture(look, key));
            EXPECT_EQ(Difference(png, drawn), "") << key.toStdString();
            compact += png.size();
            qt += QtPng(drawn).size();
            const QByteArray stream = RowsStream(png);
            deflated += stream.size();
            zlib += qCompress(Inflated(stream), 9).size() - 4;
        }
    }
    EXPECT_LT(compact, qt * 3 / 4) << compact << " bytes against " << qt;
    EXPECT_LT(deflated, zlib * 97 / 100) << deflated << " bytes of rows against zlib's " << zlib;
}

// A sample of the stores the build made: each picture is the one its look
// draws for its key.
TEST_F(StorePictures, TheBuiltStoresHoldThePicturesTheLooksDraw)
{
    ASSERT_TRUE(fonts);
    const AppPaths paths(QStringLiteral(LUMO_BUILD_BIN));
    for (const PictureLook& look : PictureLooks()) {
        SCOPED_TRACE(look.kind);
        const auto rows = QueryStore(paths.at(*PictureStoreOfKind(look.kind)), false,
                                     QStringLiteral("select strkeyword from tablename order by random() limit 40"));
        ASSERT_TRUE(rows && !rows->rows.empty());
        int compared = 0;
        for (const QStringList& row : rows->rows) {
            const QString key = row.value(0);
            // A part that is no character ("飞2") and a key the GB face
            // lacks (啰, 亅) are drawn from strokes, not from the look's face.
            if (key.size() >= 2 && key.at(0).unicode() >= 0x2E80 && key.back().isDigit())
                continue;
            if (!look.pinyin && !KaiFontHas(key))
                continue;
            if (++compared > 12)
                break;
            KeywordStore store;
            ASSERT_EQ(store.open(paths.at(*PictureStoreOfKind(look.kind)), false), 0);
            const auto blobs = store.keyBlobs(key, 1, 200);
            ASSERT_TRUE(blobs && blobs->size() == 1) << key.toStdString();
            const QImage drawn = DrawPicture(look, key).convertToFormat(QImage::Format_Indexed8,
                                                                        Qt::ThresholdDither | Qt::AvoidDither);
            EXPECT_EQ(Difference(blobs->front(), drawn), "") << key.toStdString();
            EXPECT_LE(BitsAPixel(blobs->front()), 4) << key.toStdString();
        }
    }
    // The stroke-order pictures ("字3": the character's first three strokes).
    const auto sample = StoreSample(paths.at(PathId::HanZiBiHuaPngStore), 12);
    ASSERT_FALSE(sample.empty());
    for (const auto& [key, png] : sample) {
        SCOPED_TRACE(key.toStdString());
        const int size = Decoded(png).width();
        const auto strokes = ReadStrokeData(QStringLiteral(LUMO_SOURCES "/hanzi-writer-data/package"), key.left(1));
        ASSERT_TRUE(strokes && size > 0);
        const QImage drawn = DrawStrokeStep(StrokeOutlines(*strokes, size), key.mid(1).toInt(), size)
                                 .convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
        EXPECT_EQ(Difference(png, drawn), "");
        EXPECT_LE(BitsAPixel(png), 4);
    }
}

} // namespace
} // namespace lumo
