/*
 * Renders the lyrics window into an image and counts pixels to tell whether outlined text was
 * drawn. colourAndOutline gives the two counts, which are checked for empty text, for two lines
 * and after a refused font size. One window serves all the steps, so the colour set at the start
 * holds for each picture.
 */
#include "features/desktop_subtitles/ui/lyrics_window.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace lumo {
namespace {

// Counts pixels near `colour` and opaque black outline pixels.
std::pair<int, int> colourAndOutline(const QImage& image, const QColor& colour)
{
    int fill = 0, outline = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            // Edge pixels blend with the transparent ground, so only nearly opaque ones are
            // counted.
            if (c.alpha() < 250)
                continue;
            if (std::abs(c.red() - colour.red()) < 20 && std::abs(c.green() - colour.green()) < 20
                && std::abs(c.blue() - colour.blue()) < 20)
                ++fill;
            else if (c.red() < 30 && c.green() < 30 && c.blue() < 30)
                ++outline;
        }
    return {fill, outline};
}

TEST(CLyricsWindow, AFramelessTopToolWindowOverTheBottomOfTheScreenDrawingOutlinedText)
{
    CLyricsWindow window;
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // The window type is a group of shared bits, so it is masked out and compared as a whole;
    // testing single bits would also match other types.
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::bottom() is the last row inside the area, hence the + 1: with rows 0 to 1079 the
    // window starts at 780.
    EXPECT_EQ(window.geometry(), QRect(area.left(), area.bottom() + 1 - 300, area.width(), 300));

    // The bytes are blue, green, red from high to low: 12, 99, FF is the QColor(255, 153, 18)
    // looked for below.
    window.setTextColour(0x1299FF);
    window.setTextFont(50);
    window.updateText(QString(), 50);
    QImage empty(window.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, so without this the counts would mean nothing.
    empty.fill(Qt::transparent);
    window.render(&empty, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(colourAndOutline(empty, QColor(255, 153, 18)), std::make_pair(0, 0)); // nothing drawn

    window.updateText(QStringLiteral("Good morning!\n早上好！"), 150);
    // The 150 given above is limited to 100.
    EXPECT_EQ(window.percent(), 100);
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window.render(&image, {}, {}, QWidget::DrawChildren);
    const auto [fill, outline] = colourAndOutline(image, QColor(255, 153, 18));
    EXPECT_GT(fill, 100);
    EXPECT_GT(outline, 100);
    // No background: the corners stay transparent.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);

    // A size the font system refuses leaves the window usable.
    window.setTextFont(0);
    window.updateText(QStringLiteral("Still here."), 0);
    window.setTextFont(60);
    QImage again(window.size(), QImage::Format_ARGB32_Premultiplied);
    again.fill(Qt::transparent);
    window.render(&again, {}, {}, QWidget::DrawChildren);
    EXPECT_GT(colourAndOutline(again, QColor(255, 153, 18)).first, 50);
}

} // namespace
} // namespace lumo
