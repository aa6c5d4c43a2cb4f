// Sentence playback on the manual clock, with a voice and a player that
// take the time a test gives them.
#include "features/sentence_playback/sentence_playback.h"

#include "core/app_paths.h"
#include "stores/keyword_store.h"
#include "tests/engines/voice/timed_sound.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>
#include <QDir>

namespace lumo {
namespace {


// Writes highlights, resets and lesson changes into the same list as the sounds, so one sequence
// shows their order and times. Scrolling leaves no event.
struct View final : LessonTextView {
    ManualClock& clock;
    std::vector<Event>& events;
    QString text;
    // The answer selectNextLesson gives after it has logged the request.
    bool hasNextLesson = true;
    View(ManualClock& c, std::vector<Event>& e) : clock(c), events(e) {}
    QString lessonText() const override { return text; }
    void highlightSentence(const QString& s) override { events.push_back({clock.now(), QStringLiteral("mark:") + s}); }
    void resetHighlight() override { events.push_back({clock.now(), QStringLiteral("reset")}); }
    void scrollToTop() override {}
    void scrollDownLines(int) override {}
    bool selectNextLesson() override
    {
        events.push_back({clock.now(), QStringLiteral("next lesson")});
        return hasNextLesson;
    }
};

// TimedSpeakingParts is a base class, so the clock, the event list and the speaking parts exist
// before view and playback, which are built from them.
struct Playback : ::testing::Test, TimedSpeakingParts {
    View view{clock, events};
    // Declared after view and therefore destroyed before it, so the pointer given to setView does
    // not outlive the view.
    SentencePlayback playback{clock, state, notices, combos, engine, speaker, player};

    void SetUp() override
    {
        // The starting choices are one play for each sentence and no pause between sentences.
        combos.define(command::RepeatCountCombo, {}, QStringLiteral("复读1次"));
        combos.define(command::PauseModeCombo, {}, QStringLiteral("句间不停顿"));
        ASSERT_TRUE(engine.start());
        playback.setView(&view);
    }
    // Sets both combo texts and then has playback read them. The tests call it before togglePlay,
    // so the choices hold from the first sentence.
    void settings(const char* repeat, const char* pause)
    {
        combos.setText(command::RepeatCountCombo, QString::fromUtf8(repeat));
        combos.setText(command::PauseModeCombo, QString::fromUtf8(pause));
        playback.readRepeatCount();
        playback.readPauseMode();
    }
    // What was spoken or played, in order, without the highlights.
    std::vector<Event> sounds() const
    {
        // Keeps events that start with "voice" or equal "clip". Marks, resets, cuts and lesson
        // changes drop out, which lets a test compare start times alone.
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.what.startsWith(QLatin1String("voice")) || e.what == QLatin1String("clip"))
                out.push_back(e);
        return out;
    }
};

TEST_F(Playback, RepeatTwiceWithATwoSecondPause)
{
    // The first play runs from 0 to 2500 and the second from 2600 to 5100. The two-second pause
    // plus 100 ms then puts the next sentence at 7200. Advancing to 8000 ends inside that
    // sentence, before its own repeat.
    settings("复读2次", "停顿2秒");
    voice.speakMs = 2500;
    view.text = QStringLiteral("One.\nTwo.\n");
    playback.togglePlay();
    EXPECT_TRUE(state.playing);
    clock.advance(8000);
    // The second play 100 ms after the first ends; 2,100 ms before the next sentence.
    EXPECT_EQ(sounds(), (std::vector<Event>{{0, "voice0:One."}, {2600, "voice0:One."}, {7200, "voice0:Two."}}));
}

TEST_F(Playback, OneLineStartsAgainAfterTheTwoSecondMinimum)
{
    view.text = QStringLiteral("Only line.");
    playback.togglePlay();
    // A short sentence still fills 2000 ms, and 100 ms more pass before the next start: 0, 2100,
    // 4200. Stopping at 4300 catches the third start and no fourth.
    clock.advance(4300);
    EXPECT_EQ(sounds(),
              (std::vector<Event>{{0, "voice0:Only line."}, {2100, "voice0:Only line."}, {4200, "voice0:Only line."}}));
    // Each time round the highlight starts from the top.
    EXPECT_EQ(std::count(events.begin(), events.end(), Event{2000, "reset"}), 1);
}

TEST_F(Playback, ARecordedSentenceSetsThePauseByItsLength)
{
    {
        // The inner block ends the store's life before playback looks for the clip.
        KeywordStore store;
        ASSERT_EQ(store.open(paths.at(PathId::AudioStore), true), 0);
        ASSERT_EQ(store.exec(QStringLiteral("create table tablename (strkeyword text, a text, b text, clip blob)")), 0);
        // "Clip line." is found under "_clip_line_": lower case, with underscores between and
        // around the words.
        ASSERT_EQ(store.exec(QStringLiteral("insert into tablename values (?, '', '', ?)"),
                             {QStringLiteral("_clip_line_"), QByteArray("ID3 fake mp3")}),
                  0);
    }
    settings("复读1次", "停顿2倍对白时长");
    player.clipMs = 3000;
    view.text = QStringLiteral("Clip line.\nSpoken line.");
    playback.togglePlay();
    clock.advance(9200);
    // The clip takes 3000 ms and the pause twice that plus 100, so the next sentence starts at
    // 3000 + 6000 + 100 = 9100.
    EXPECT_EQ(sounds(), (std::vector<Event>{{0, "clip"}, {9100, "voice0:Spoken line."}}));
}

TEST_F(Playback, TheTranslationIsSpokenByTheChineseVoiceAndAnEmptyOneStillWaits)
{
    playback.togglePlayChinese();
    view.text = QStringLiteral("Hello there.\n你好。\nBye now.\n再见。");
    playback.togglePlay();
    clock.advance(4200);
    // The translation follows at 2000 without the extra 100 ms. That comes only after the pair, at
    // 2000 + 2000 + 100 = 4100.
    EXPECT_EQ(sounds(), (std::vector<Event>{{0, "voice0:Hello there."}, {2000, "voice1:你好。"}, {4100, "voice0:Bye now."}}));

    // Without translations the Chinese turn is silent but keeps its two seconds.
    playback.stopPlayback();
    events.clear();
    view.text = QStringLiteral("Hello there.\nBye now.");
    playback.togglePlay();
    clock.advance(4200);
    // The clock is not set back, so this run begins at 4200. English and the silent turn take 2000
    // each, and 100 more gives 8300.
    EXPECT_EQ(sounds(), (std::vector<Event>{{4200, "voice0:Hello there."}, {8300, "voice0:Bye now."}}));
}

TEST_F(Playback, AutoPlayAsksForTheNextLessonAtTheEnd)
{
    state.autoPlay = true;
    view.text = QStringLiteral("Last line.");
    playback.togglePlay();
    // Goes as far as 2100, when a single line would otherwise have started again.
    clock.advance(2100);
    EXPECT_EQ(events.back(), (Event{2000, "next lesson"}));
    clock.advance(5000);
    EXPECT_EQ(sounds().size(), 1u); // the lesson pane restarts playback with "BeginPlay"
}

TEST_F(Playback, StopIsSilenceAndNoSentencesIsSaid)
{
    view.text = QStringLiteral("First.\nSecond.");
    playback.togglePlay();
    clock.advance(300);
    // The same call stops when playback is running. At 300 ms the first sentence is still being
    // spoken, so the voice is cut.
    playback.togglePlay(); // stop
    EXPECT_FALSE(state.playing);
    EXPECT_EQ(events.back().what, QStringLiteral("cut"));
    const std::size_t before = events.size();
    // Ten seconds with no new event show that no timer from the stopped run still acts.
    clock.advance(10000);
    EXPECT_EQ(events.size(), before);

    view.text = QStringLiteral("  \n");
    playback.togglePlay();
    ASSERT_FALSE(notices.shown.empty());
    EXPECT_EQ(notices.shown.back().text, kNoSentencesNotice);
    EXPECT_TRUE(state.playing); // until the next press
}

TEST(PlaybackSettings, ComboTextsAndThePauseTable)
{
    EXPECT_EQ(repeatCountForText(QStringLiteral("复读100次")), 100);
    EXPECT_EQ(repeatCountForText(QStringLiteral("不复读")), 0);
    // A text that is not one of the choices gives no value, which differs from 0, the value for no
    // repeat. Callers have to tell the two apart.
    EXPECT_FALSE(repeatCountForText(QStringLiteral("复读3次")).has_value());
    EXPECT_EQ(pauseModeForText(QStringLiteral("停顿10秒")), 9);
    // For a sentence of 1000 ms, modes 1 to 4 wait 0 to 3 times its length, and modes 5 to 9 a
    // fixed 1, 2, 4, 6 or 10 seconds. Each adds 100 ms.
    const std::pair<int, int> pauses[] = {{1, 100}, {2, 1100}, {3, 2100}, {4, 3100}, {5, 1100},
                                          {6, 2100}, {7, 4100}, {8, 6100}, {9, 10100}};
    for (const auto& [mode, pause] : pauses)
        EXPECT_EQ(pauseAfterSentence(mode, 1000), pause) << mode;
    EXPECT_EQ(pauseAfterSentence(3, 0), 100); // spoken sentences have no length
}

} // namespace
} // namespace lumo
