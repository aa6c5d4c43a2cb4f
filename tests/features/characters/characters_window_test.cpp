// The character half's windows offscreen with the real web engine and the
// character data the build made: the card pane shows a moving animation and
// the phrases of 学; the stroke window colours every stroke and hides; the
// pad takes 学 written stroke by stroke with the mouse.

#include "core/app_paths.h"
#include "core/timer_host.h"
#include "features/characters/card_session.h"
#include "features/characters/stroke_data.h"
#include "features/characters/stroke_matching.h"
#include "features/characters/stroke_run.h"
#include "features/characters/ui/card_pane.h"
#include "features/characters/ui/stroke_window.h"
#include "features/characters/ui/writing_pad.h"
#include "stores/keyword_store.h"
#include "tests/engines/voice/voice_fakes.h"
#include "tests/wait_for.h"
#include "uikit/rich_text_box.h"
#include "uikit/web_pane_view.h"

#include <QApplication>
#include <QImage>
#include <QFileInfo>
#include <QMouseEvent>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <algorithm>

namespace lumo {
namespace {

// Runs the card pane, the stroke window and the writing pad as real widgets on the character data
// in the build folder. A card session fills the pane, a stroke run colours the window, and mouse
// events sent to the pad are matched with the stored strokes. All of them work on the real timer
// clock, so the tests wait for a state with a time limit instead of advancing the time.
const AppPaths kPaths{QStringLiteral(LUMO_BUILD_BIN)};

bool isOneColour(const QImage& image)
{
    if (image.isNull())
        return true;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb colour = argb.pixel(0, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (!std::all_of(line, line + argb.width(), [&](QRgb p) { return p == colour; }))
            return false;
    }
    return true;
}

// Is never speaking, so a phrase counts as finished as soon as it is said and no sound is needed.
struct SilentSpeaker final : CardSpeaker {
    QStringList said;
    void speakPhrase(const QString& key) override { said.append(key); }
    bool speaking() const override { return false; }
};

TEST(CharacterWindows, TheCardPaneShowsAMovingAnimationAndThePhrasesOf学)
{
    ASSERT_TRUE(QFileInfo::exists(kPaths.at(PathId::HanZiGifStore))) << "no character data: build first";
    QtTimerClock clock;
    testing::RecordingNotices notices;
    SilentSpeaker speaker;
    CardPane pane(1.0, {});
    pane.resize(1200, 500);
    pane.show();
    CardSession cards(clock, notices, kPaths, pane, speaker,
                      [](const QString& entry, int limit) {
                          return FindPhrasesWithCharacter(kPaths.at(PathId::HanZiMp3Store), entry, limit);
                      },
                      [](int) { return 0; });
    bool loaded = false;
    QObject::connect(pane.web(), &WebPaneView::loadFinished, [&](bool ok) { loaded = ok; });
    cards.start({QStringLiteral("学"), QStringLiteral("习")});
    ASSERT_TRUE(waitFor([&] { return loaded; }, 30000)) << "the animation page did not load";
    const QStringList phrases = pane.phraseBox()->toPlainText().split(QLatin1Char('\n'));
    // The pinyin with tone marks, as a pupil reads it.
    EXPECT_EQ(phrases.value(0), QStringLiteral("学 xué"));
    EXPECT_EQ(phrases.value(1), QStringLiteral("学生 xuéshēng"));
    // The character and, with the count of 2, two phrases with it, read xué.
    ASSERT_EQ(phrases.size(), 3) << phrases.join(QLatin1Char('|')).toStdString();
    for (const QString& p : phrases)
        EXPECT_TRUE(p.contains(QStringLiteral("学")) && p.contains(QStringLiteral("xué"))) << p.toStdString();
    // A phrase said back gets its mark once; the lines stay three.
    pane.markPhraseHeard(1);
    pane.markPhraseHeard(1);
    EXPECT_EQ(pane.phraseBox()->toPlainText().split(QLatin1Char('\n')).value(1), phrases.value(1) + QStringLiteral(" ✓"));
    EXPECT_EQ(pane.phraseLineCount(), 3);
    // The animation moves: once the page shows a picture, a later look at it differs.
    const auto look = [&] { return pane.browser()->grab().toImage(); };
    ASSERT_TRUE(waitFor([&] { return !isOneColour(look()); }, 10000)) << "the animation page stays empty";
    const QImage first = look();
    EXPECT_TRUE(waitFor([&] { return look() != first; }, 10000)) << "the stroke animation does not move";
    ASSERT_TRUE(waitFor([&] { return !speaker.said.isEmpty(); }, 5000));
    EXPECT_EQ(speaker.said.front(), QStringLiteral("学(xue2)"));
    // 森's card has the word a pupil knows it by.
    cards.start({QStringLiteral("森")});
    EXPECT_TRUE(pane.phraseBox()->toPlainText().split(QLatin1Char('\n')).contains(QStringLiteral("森林 sēnlín")))
        << pane.phraseBox()->toPlainText().toStdString();
}

TEST(CharacterWindows, TheStrokeWindowColoursEveryStrokeAndHides)
{
    const auto strokes = LoadCharacterStrokes(kPaths.at(PathId::SwfStore), QStringLiteral("学"));
    ASSERT_TRUE(strokes);
    ASSERT_EQ(strokes->count(), 8);
    QtTimerClock clock;
    int focusBack = 0;
    StrokeWindow window([&] { ++focusBack; });
    StrokeRun run(clock, window);
    window.showCharacter(*strokes, 400);
    // Takes the index of the last stroke, not the count: 7 for the eight strokes of 学.
    run.start(strokes->count() - 1);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(waitFor([&] { return !run.running(); }, 20000));
    EXPECT_FALSE(window.isVisible());
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(window.colouredPart(i), 1.0) << i;
    // The callback ran once for each stroke, not once for the whole run.
    EXPECT_EQ(focusBack, 8);
}

// Sends one stroke as press, moves and release straight to the pad, without the system's pointer.
// `points` must not be empty, since the first and last are read. A move names no button of its own
// but has the left one held; at the release none is held any more.
void drag(QWidget& pad, const std::vector<QPointF>& points)
{
    auto send = [&](QEvent::Type type, const QPointF& at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, pad.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(&pad, &event);
    };
    send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton);
    for (const QPointF& p : points) {
        send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
        // Lets the event loop and its timers run between two moves, so the stroke takes time as a
        // hand would.
        waitFor([] { return false; }, 12);
    }
    send(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton);
}

TEST(CharacterWindows, ThePadTakes学WrittenStrokeByStroke)
{
    const auto strokes = LoadCharacterStrokes(kPaths.at(PathId::SwfStore), QStringLiteral("学"));
    ASSERT_TRUE(strokes);
    QtTimerClock clock;
    WritingPad pad(clock);
    std::vector<StudyResult> written;
    pad.setOnWritten([&](const StudyResult& r) { written.push_back(r); });
    pad.startCharacter(*strokes);
    EXPECT_EQ(pad.message(), QStringLiteral("请写“学”的第1笔。"));
    const QRectF square = pad.writingSquare();
    auto inPad = [&](const std::vector<QPointF>& median, double wobble) {
        std::vector<QPointF> out;
        const std::vector<QPointF> even = Resampled(median, 16);
        for (std::size_t i = 0; i < even.size(); ++i)
            out.push_back(square.topLeft() + StrokeBoxToSquare(even[i], square.width())
                          + QPointF(wobble * std::sin(i * 1.1), wobble * std::cos(i * 0.7)));
        return out;
    };
    // The pad's colour halfway along a stroke, and at a point of the square.
    auto colourAt = [&](const QPointF& inSquare) {
        return pad.grab().toImage().pixelColor((square.topLeft() + inSquare).toPoint());
    };
    const std::vector<QPointF>& third = strokes->medians[3];
    const QPointF onThird = StrokeBoxToSquare(third[third.size() / 2], square.width());
    EXPECT_EQ(colourAt(onThird), QColor(235, 235, 235)) << "the strokes to write are shown faint";
    // From memory the character is not shown.
    pad.fromMemoryBox()->setChecked(true);
    EXPECT_EQ(colourAt(onThird), QColor(Qt::white));
    EXPECT_EQ(pad.message(), QStringLiteral("默写“学”：请写第1笔。"));
    // The last stroke (the long 横 of 子) first: refused, and the first
    // stroke's start marked green.
    drag(pad, inPad(strokes->medians[7], 3));
    EXPECT_EQ(pad.practice().nextStroke(), 0);
    EXPECT_EQ(pad.message(), QStringLiteral("第1笔不对，从绿点开始再写一次。"));
    EXPECT_EQ(colourAt(StrokeBoxToSquare(strokes->medians[0].front(), square.width())), QColor(0, 170, 80));
    for (int i = 0; i < strokes->count(); ++i)
        drag(pad, inPad(strokes->medians[i], 5));
    EXPECT_TRUE(pad.practice().finished());
    EXPECT_EQ(pad.message(), QStringLiteral("写完了！8笔中有7笔一次就写对了。"));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].item.text, QStringLiteral("学"));
    EXPECT_EQ(written[0].misses, 1);
}

} // namespace
} // namespace lumo
