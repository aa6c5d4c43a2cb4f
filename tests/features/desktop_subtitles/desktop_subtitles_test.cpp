/*
 * Tests the desktop subtitles with a surface that records what it is told and a clock moved by
 * hand. DesktopSubtitles reads the font size from the combo table, composes the text for the
 * current mode, sends it to the surface and clears it by timer. The fixture starts hidden, and a
 * hidden window takes font and colour but no sentence, so a test that expects text must call
 * toggleShown first.
 */
#include "features/desktop_subtitles/desktop_subtitles.h"

#include "core/command_ids.h"
#include "engines/voice/combo_table.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// The first values are ones that no test expects, so a setting that never arrives shows up as a
// failure.
struct Surface final : SubtitleSurface {
    bool shown = false;
    QString text = QStringLiteral("(never set)");
    int percent = -1;
    int font = -1;
    int colour = -1;
    int updates = 0;
    void setShown(bool s) override { shown = s; }
    void updateText(const QString& t, int p) override
    {
        text = t;
        percent = p;
        ++updates;
    }
    void setTextFont(int px) override { font = px; }
    void setTextColour(int c) override { colour = c; }
};

struct Subtitles : ::testing::Test {
    ManualClock clock;
    ComboTable combos;
    Surface surface;
    DesktopSubtitles subtitles{clock, combos, surface};
    void SetUp() override
    {
        // The size must be in the table before the start settings are applied, because they read
        // it from there.
        combos.define(command::SubtitleFontSize, {}, QStringLiteral("50"));
        subtitles.applyStartSettings();
    }
};

TEST(DesktopSubtitleText, ModesComposeTheText)
{
    // A sentence in one language is followed by two line feeds, a line by none. An unknown mode
    // gives empty text for both.
    const struct {
        const char* mode;
        const char* sentence;
        const char* line;
    } cases[] = {
        {"EngChn", "Hi.\n你好。", "Hi.\n你好。"},
        {"Eng", "Hi.\n\n", "Hi."},
        {"Chn", "你好。\n\n", "你好。"},
        {"Other", "", ""},
    };
    for (const auto& c : cases) {
        const QString mode = QString::fromUtf8(c.mode);
        EXPECT_EQ(composeDesktopSentence(mode, QStringLiteral("Hi."), QStringLiteral("你好。")), QString::fromUtf8(c.sentence));
        EXPECT_EQ(composeDesktopLine(mode, QStringLiteral("Hi."), QStringLiteral("你好。")), QString::fromUtf8(c.line));
    }
}

TEST_F(Subtitles, HiddenShowsNothingAndArmsNoTimer)
{
    EXPECT_FALSE(surface.shown);
    EXPECT_EQ(surface.font, 50);
    EXPECT_EQ(surface.colour, 0x1299FF);
    // Compared with a count taken here, since the start settings may already have updated the
    // surface.
    const int updates = surface.updates;
    subtitles.showSentence(QStringLiteral("Hello."), QStringLiteral("你好。"));
    EXPECT_EQ(surface.updates, updates);
    EXPECT_FALSE(clock.isArmed(&subtitles, DesktopSubtitles::kClearTimer));
}

TEST_F(Subtitles, ASentenceGoesAfterTenSecondsUnlessAnotherOneCame)
{
    subtitles.toggleShown();
    EXPECT_TRUE(surface.shown);
    subtitles.showSentence(QStringLiteral("One."), QStringLiteral("一。"));
    EXPECT_EQ(surface.text, QStringLiteral("One.\n一。"));
    EXPECT_EQ(surface.percent, 50);
    clock.advance(6000);
    subtitles.setMode(kSubtitlesEnglish);
    subtitles.showSentence(QStringLiteral("Two."), QStringLiteral("二。"));
    EXPECT_EQ(surface.text, QStringLiteral("Two.\n\n"));
    // The second sentence came at 6000 and started the ten seconds anew, so it goes at 16000. The
    // first sentence's timer would have cleared it at 10000.
    clock.advance(9999);
    EXPECT_EQ(surface.text, QStringLiteral("Two.\n\n"));
    clock.advance(1);
    EXPECT_TRUE(surface.text.isEmpty());
    EXPECT_FALSE(clock.isArmed(&subtitles, DesktopSubtitles::kClearTimer));
}

TEST_F(Subtitles, FontSizeColourAndDefaults)
{
    // Spaces and letters around the number are ignored; a text without a number gives 0.
    combos.setText(command::SubtitleFontSize, QStringLiteral(" 80px "));
    subtitles.readFontSize();
    EXPECT_EQ(surface.font, 80);
    combos.setText(command::SubtitleFontSize, QStringLiteral("large"));
    subtitles.readFontSize();
    EXPECT_EQ(surface.font, 0); // the window stays usable and waits for a valid size
    subtitles.setColour(0x00FF00);
    subtitles.setMode(kSubtitlesChinese);
    subtitles.restoreDefaults(); // works while hidden
    EXPECT_EQ(surface.font, 50);
    EXPECT_EQ(surface.colour, 0x1299FF);
    EXPECT_EQ(subtitles.mode(), kSubtitlesBoth);
}

} // namespace
} // namespace lumo
