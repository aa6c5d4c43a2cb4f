// The stroke animation shows, frame by frame, the frames as drawn (in the
// animation's palette), though every frame after the first stores only the
// pixels that changed; and the store the build made holds those animations.
#include "hanzi/stroke_pictures.h"

#include "core/app_paths.h"
#include "store_sample.h"

#include <QBuffer>
#include <QImageReader>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace lumo {
namespace {

// Empty when `shown` is `drawn` in the animation's colours, else where not.
std::string Difference(const QImage& shown, const QImage& drawn)
{
    const QImage got = shown.convertToFormat(QImage::Format_ARGB32);
    if (got.size() != drawn.size())
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height());
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (got.pixel(x, y) != AnimationColour(drawn.pixel(x, y))) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d %08x instead of %08x", x, y, got.pixel(x, y),
                              AnimationColour(drawn.pixel(x, y)));
                return text;
            }
    return {};
}

// Each frame the reader shows against the frames drawn.
void ExpectShowsFrames(const QByteArray& gif, const std::vector<QImage>& frames)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    ASSERT_EQ(reader.imageCount(), int(frames.size()));
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const QImage shown = reader.read();
        ASSERT_FALSE(shown.isNull()) << "frame " << f;
        EXPECT_EQ(Difference(shown, frames[f]), "") << "frame " << f;
    }
}

const QString kStrokes = QStringLiteral(LUMO_SOURCES "/hanzi-writer-data/package");

TEST(StrokeAnimation, EveryFrameShowsWhatWasDrawn)
{
    for (const char* character : {"永", "一", "赢"}) {
        SCOPED_TRACE(character);
        const auto strokes = ReadStrokeData(kStrokes, QString::fromUtf8(character));
        ASSERT_TRUE(strokes);
        const std::vector<QImage> frames = StrokeAnimationFrames(*strokes, 160);
        EXPECT_EQ(frames.size(), std::size_t(strokes->outlines.size()) * 5 + 2);
        ExpectShowsFrames(StrokeAnimationGif(*strokes, 160), frames);
    }
}

// A sample of the built store: each animation shows its character's frames.
TEST(StrokeAnimation, TheBuiltStoreHoldsTheAnimationsOfTheStrokeData)
{
    const auto sample = StoreSample(AppPaths(QStringLiteral(LUMO_BUILD_BIN)).at(PathId::HanZiGifStore), 4);
    ASSERT_FALSE(sample.empty());
    for (const auto& [key, gif] : sample) {
        SCOPED_TRACE(key.toStdString());
        const auto strokes = ReadStrokeData(kStrokes, key);
        ASSERT_TRUE(strokes);
        ExpectShowsFrames(gif, StrokeAnimationFrames(*strokes, 160));
    }
}

} // namespace
} // namespace lumo
