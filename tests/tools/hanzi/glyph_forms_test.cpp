// The character pictures have the mainland (GB) shapes of the stroke data:
// for characters whose mainland and Taiwan forms differ, the picture the
// build stored covers the character's own strokes, and the Taiwan-style face
// the pictures were once drawn with does not.
#include "hanzi/hanzi_data_stages.h"
#include "hanzi/hanzi_pictures.h"
#include "hanzi/hanzi_sources.h"
#include "hanzi/stroke_pictures.h"

#include "core/app_paths.h"
#include "stores/keyword_store.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdio>

namespace lumo {
namespace {

// Overlap (intersection over union) of the inked pixels of two pictures.
double Overlap(const QImage& a, const QImage& b)
{
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qAlpha(a.pixel(x, y)) >= 128, inB = qAlpha(b.pixel(x, y)) >= 128;
            both += inA && inB;
            either += inA || inB;
        }
    return either ? double(both) / either : 0.0;
}

QImage Inked(const PictureLook& look, const QPainterPath& path)
{
    QImage image(look.width, look.height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(path);
    return image;
}

// The least overlap of a picture with its strokes: the GB face's glyphs are
// the stroke data's own outlines (0.92 and more at 128 pixels); another
// form of the character falls below (眞 0.41, 次 with its 冫 as 二 0.89).
constexpr double kLeastOverlap = 0.90;

TEST(GlyphForms, StoredPicturesHaveTheShapesOfTheStrokesAndTheTaiwanFaceDoesNot)
{
    ASSERT_TRUE(LoadPictureFonts(BuildPictureFaces()));
    const AppPaths paths(QStringLiteral(LUMO_BUILD_BIN));
    const PictureLook look = *std::find_if(PictureLooks().begin(), PictureLooks().end(),
                                           [](const PictureLook& l) { return l.kind == 100; }); // ink alone
    KeywordStore store;
    ASSERT_EQ(store.open(paths.at(*PictureStoreOfKind(look.kind)), false), 0);
    struct Case {
        const char* character;
        bool taiwanShape; // whether the Taiwan-style face (AR PL UKai) draws its Taiwan form
    };
    // Characters whose mainland form differs from the Taiwan one: 真 眞, 直
    // and 骨 turned inside, 角 through, 今 令 with a stroke for the dot, 青
    // and 海 with 月 and 母 of other strokes, 鬼 with its dot, 次 冫, 示
    // 亍; the Taiwan-style face draws the GB glyph of 没 吕 这 对 蔼 说 户
    // 黄 (their Taiwan forms 沒 呂 這 對 藹 說 戶 黃 are other characters).
    const Case cases[] = {{"真", true},  {"直", true},  {"骨", true},  {"角", true},  {"今", true},
                          {"令", true},  {"青", true},  {"海", true},  {"鬼", true},  {"次", true},
                          {"示", true},  {"没", false}, {"吕", false}, {"这", false}, {"对", false},
                          {"蔼", false}, {"说", false}, {"户", false}, {"黄", false}};
    double leastStored = 1.0, mostTaiwan = 0.0;
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.character);
        SCOPED_TRACE(c.character);
        const auto strokes = ReadStrokeData(QStringLiteral(LUMO_SOURCES "/hanzi-writer-data/package"), key);
        ASSERT_TRUE(strokes);
        const QImage drawnStrokes =
            Inked(look, PlacedStrokes(look, std::vector<QString>(strokes->outlines.begin(), strokes->outlines.end())));
        const auto blobs = store.keyBlobs(key, 1, 200);
        ASSERT_TRUE(blobs && blobs->size() == 1);
        QImage stored;
        ASSERT_TRUE(stored.loadFromData(blobs->front(), "PNG"));
        stored = stored.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(stored.size(), drawnStrokes.size());
        const double overlap = Overlap(stored, drawnStrokes);
        const QPainterPath taiwan = PlacedFaceGlyph(QString::fromUtf8(kPartFont), look, key);
        ASSERT_FALSE(taiwan.isEmpty());
        const double taiwanOverlap = Overlap(Inked(look, taiwan), drawnStrokes);
        std::printf("%s: stored picture %.3f, Taiwan-style face %.3f\n", c.character, overlap, taiwanOverlap);
        EXPECT_GE(overlap, kLeastOverlap);
        leastStored = std::min(leastStored, overlap);
        if (c.taiwanShape) {
            EXPECT_LT(taiwanOverlap, kLeastOverlap);
            mostTaiwan = std::max(mostTaiwan, taiwanOverlap);
        }
    }
    std::printf("least overlap of a stored picture %.3f; most of a Taiwan form %.3f\n", leastStored, mostTaiwan);
}

} // namespace
} // namespace lumo
