// Dictation in the whole program's voice pane, as the pupil sees it: with
// "隐藏原文" on the text cannot be read while the lines are read out and is
// there again at the end; with it off it is in sight all along.
#include "app/lumo_hanzi_app.h"
#include "core/command_ids.h"
#include "features/dictation/dictation_feature.h"
#include "features/voice/voice_feature.h"
#include "shell/ui/main_frame.h"
#include "shell/ui/ribbon_bar.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace lumo {
namespace {

struct NoMicrophone : SoundInput {
    int deviceCount() const override { return 0; }
    bool startCapture() override { return false; }
    void stopCapture() override {}
    int middleSampleLevel() const override { return 0; }
};

// Pixels of the text box's area in the text's own colour, as drawn with
// whatever lies over the box.
int textPixels(CHanZiVoiceDlg& pane, int textColorref)
{
    const QImage image = pane.grab(pane.textBox()->geometry()).toImage();
    const int r = textColorref & 0xFF, g = (textColorref >> 8) & 0xFF, b = (textColorref >> 16) & 0xFF;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - r) < 24 && std::abs(c.green() - g) < 24 && std::abs(c.blue() - b) < 24)
                ++count;
        }
    return count;
}

TEST(DictationWindow, HiddenTextIsOutOfSightWhileDictatingAndBackAtTheEndShownAllAlongWhenOff)
{
    QTemporaryDir root;
    QStandardPaths::setTestModeEnabled(true);
    qputenv("PULSE_SERVER", "unix:/nonexistent/pulse"); // no voice: each reading ends at once
    const QString program = root.filePath(QStringLiteral("bin"));
    QDir().mkpath(program + QStringLiteral("/AppData/UserData"));
    ManualClock clock;
    NoMicrophone mic;
    CLumoHanZiApp app(&clock, &mic);
    ASSERT_TRUE(app.initialise(program, root.filePath(QStringLiteral("desktop"))));
    clock.advance(1400);
    app.frame()->ribbon()->setActiveCategory(QStringLiteral("语音库"));
    DictationFeature* feature = app.feature<DictationFeature>();
    CHanZiVoiceDlg* pane = app.feature<VoiceFeature>()->dialog();
    ASSERT_TRUE(feature && feature->dictation() && pane);
    Dictation& dictation = *feature->dictation();
    QAbstractButton* start = feature->bar()->button(command::Dictate);
    QAbstractButton* hide = feature->bar()->button(command::DictationHideText);
    ASSERT_TRUE(start && hide);
    const int ink = app.settings().textColour;

    pane->setPaneText(QStringLiteral("Good morning.\nSee you tomorrow.\n"));
    ASSERT_GT(textPixels(*pane, ink), 100) << "the pupil's text before dictation";

    // Off by default: the text is in sight from the first line to the end.
    feature->bar()->refresh();
    EXPECT_FALSE(hide->isChecked());
    start->click();
    ASSERT_TRUE(dictation.running());
    int readings = 0;
    for (int ms = 0; ms < 120000 && !dictation.finished(); ms += 500, ++readings) {
        clock.advance(500);
        EXPECT_GT(textPixels(*pane, ink), 100) << ms;
    }
    ASSERT_TRUE(dictation.finished());
    EXPECT_GT(readings, 4);
    start->click();
    ASSERT_FALSE(dictation.running());

    // On: hidden from the start until every line is read, then shown.
    hide->click();
    feature->bar()->refresh();
    EXPECT_TRUE(hide->isChecked());
    EXPECT_EQ(hide->text(), QStringLiteral("✓ 隐藏原文")); // the flat buttons show no checked look
    EXPECT_EQ(app.settings().hideDictationText, 1);
    start->click();
    ASSERT_TRUE(dictation.running());
    EXPECT_EQ(textPixels(*pane, ink), 0);
    auto* cover = pane->findChild<QLabel*>(QStringLiteral("VoicePaneCover"));
    ASSERT_NE(cover, nullptr);
    bool toldWhichLine = false;
    for (int ms = 0; ms < 120000 && !dictation.finished(); ms += 500) {
        clock.advance(500);
        if (dictation.finished())
            break;
        EXPECT_EQ(textPixels(*pane, ink), 0) << ms;
        toldWhichLine = toldWhichLine || cover->text().contains(QStringLiteral("正在读第2句，共2句。"));
        // Under the cover the box still selects the line being read.
        if (ms >= 2000) {
            EXPECT_FALSE(pane->textBox()->textCursor().selectedText().isEmpty()) << ms;
        }
    }
    ASSERT_TRUE(dictation.finished());
    EXPECT_TRUE(toldWhichLine);
    EXPECT_GT(textPixels(*pane, ink), 100) << "the text to check against at the end";
    EXPECT_TRUE(dictation.running());

    // Stopped half-way, the text comes back too.
    start->click();
    start->click();
    clock.advance(2500);
    EXPECT_EQ(textPixels(*pane, ink), 0);
    start->click();
    EXPECT_GT(textPixels(*pane, ink), 100);
    app.frame()->close();
}

} // namespace
} // namespace lumo
