// Dictation on the manual clock with a voice that speaks for a set time.
#include "features/dictation/dictation.h"

#include "core/command_ids.h"
#include "engines/voice/combo_table.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using testing::RecordingNotices;

// One utterance: the manual clock's time in ms when it began, and the whole text handed to the
// voice.
struct Said {
    std::int64_t at;
    QString text;
    bool operator==(const Said&) const = default;
};

// GoogleTest finds this overload through the namespace of Said, so the two must stay together; a
// failed comparison then prints "4000:text" instead of raw bytes.
void PrintTo(const Said& s, std::ostream* os)
{
    *os << s.at << ":" << s.text.toStdString();
}

// Speech here is only a deadline on the manual clock. With speakMs at 1000, a text begun at 2000
// counts as Speaking up to 2999 and as Done from 3000, and nothing ends until a test advances the
// clock.
struct Voice final : SpeechVoice {
    ManualClock& clock;
    std::vector<Said> said;
    int speakMs = 1000;
    std::int64_t busyUntil = 0;
    explicit Voice(ManualClock& c) : clock(c) {}
    bool open() override { return true; }
    QStringList tokenNames() const override { return {QStringLiteral("Flite cmu_us_slt")}; }
    bool setVoice(int) override { return true; }
    void setRate(int) override {}
    void setVolume(int) override {}
    void speak(const QString& text) override
    {
        said.push_back({clock.now(), text});
        busyUntil = clock.now() + speakMs;
    }
    // The runs are joined into one entry, so the expected texts do not depend on how the engine
    // splits a sentence between voices.
    void speakRuns(const std::vector<VoicedRun>& runs) override
    {
        QString text;
        for (const VoicedRun& r : runs)
            text += r.text;
        speak(text);
    }
    // Moving the deadline to now makes the strict comparison in runningState report Done at once;
    // the entry in said stays.
    void cutOff() override { busyUntil = clock.now(); }
    VoiceRunningState runningState() const override
    {
        return clock.now() < busyUntil ? VoiceRunningState::Speaking : VoiceRunningState::Done;
    }
};

struct Box final : DictationTextBox {
    QString text;
    bool readOnly = false;
    std::function<bool(Key)> keys;
    QString dictationText() const override { return text; }
    void setDictationText(const QString& t) override { text = t; }
    void setReadOnly(bool r) override { readOnly = r; }
    // Lines count from 0. An index past the end gives an empty string, the same result as an empty
    // line.
    QString selectLine(int line) override { return text.split(QLatin1Char('\n')).value(line); }
    void setTextHidden(bool) override {}
    // Kept so that a test can press keys by calling the handler itself.
    void setKeyHandler(std::function<bool(Key)> handler) override { keys = std::move(handler); }
};

// Members are built in this order and destroyed in reverse: the engine needs the voice, combos and
// notices before it, and dictation comes last so that the box and engine it uses outlive it.
struct DictationFixture : ::testing::Test {
    ManualClock clock;
    RecordingNotices notices;
    Voice voice{clock};
    ComboTable combos = ComboTable::voiceSettings();
    CSREngine engine{voice, combos, notices};
    Box box;
    Dictation dictation{clock, notices, engine};

    void SetUp() override
    {
        ASSERT_TRUE(engine.start());
        dictation.setTextBox(&box);
    }
};

TEST_F(DictationFixture, ThreeLinesOneEmptyAreAnnouncedReadAndClosed)
{
    dictation.setSmartLevel(0); // 3 readings, 3 s apart
    box.text = QStringLiteral("Good\tmorning.\n\nSee you.\n");
    dictation.toggle();
    EXPECT_TRUE(dictation.running());
    EXPECT_TRUE(box.readOnly);
    EXPECT_EQ(box.text, QStringLiteral("Goodmorning.\n\nSee you.\n")); // tabs removed, not replaced
    clock.advance(60000);
    std::vector<QString> texts;
    for (const Said& s : voice.said)
        texts.push_back(s.text);
    // The first reading of a line carries its number and the repeats do not. The empty line is
    // counted and announced once without repeats, while the final newline adds no fourth line.
    EXPECT_EQ(texts, (std::vector<QString>{"现在开始听写。一共有3句。", "第1句。Goodmorning.", "Goodmorning.",
                                           "Goodmorning.", "第2句。", "第3句。See you.", "See you.", "See you.",
                                           "听写已经完成。"}));
    // The second reading comes 3 s after the first ended (1 s of speech).
    EXPECT_EQ(voice.said[2].at - voice.said[1].at, 1000 + 3000);
    // Finished, but the box stays read-only until the pupil stops it.
    EXPECT_TRUE(dictation.running());
    EXPECT_TRUE(box.readOnly);
    // Even after the last line, toggle() acts as stop because running() is still true; this is
    // what unlocks the box.
    dictation.toggle();
    EXPECT_FALSE(box.readOnly);
}

TEST_F(DictationFixture, TheSmartIntervalFollowsTheLengthOfTheSpokenLine)
{
    // Level 2: "第1句。" is 7 bytes, with a 12-byte line 19: 3 readings 3 s apart.
    EXPECT_EQ(smartDictationPace(2, 19).repeats, 3);
    EXPECT_EQ(smartDictationPace(2, 19).intervalMs, 3000);
    EXPECT_EQ(smartDictationPace(2, 4).repeats, 2);
    EXPECT_EQ(smartDictationPace(3, 7).intervalMs, 4000);
    EXPECT_EQ(smartDictationPace(1, 40).repeats, 4);
    // 12 bytes of text and the 7 of "第1句。" make 19, so the pace expected below is that of
    // smartDictationPace(2, 19).
    box.text = QStringLiteral("Twelve bytes");
    dictation.toggle();
    clock.advance(3200);
    EXPECT_EQ(dictation.repeats(), 3);
    EXPECT_EQ(dictation.intervalMs(), 3000);
}

TEST_F(DictationFixture, KeypadPlusEndsTheLineAfterTheReadingInProgressAndEnterIsSwallowed)
{
    dictation.setSmartLevel(0);
    box.text = QStringLiteral("First line.\nSecond line.");
    dictation.toggle();
    clock.advance(2500); // the first reading is under way
    ASSERT_EQ(voice.said.back().text, QStringLiteral("第1句。First line."));
    // Calling an empty std::function throws, so the test ends here if dictation installed no
    // handler.
    ASSERT_TRUE(box.keys);
    EXPECT_TRUE(box.keys(DictationTextBox::Key::KeypadPlus));
    EXPECT_TRUE(box.keys(DictationTextBox::Key::Enter));
    // The reading under way ends within 1 s. Without the key, the line's second reading would come
    // 3 s after that, beyond these 2 s.
    clock.advance(2000);
    EXPECT_EQ(voice.said.back().text, QStringLiteral("第2句。Second line."));
}

TEST_F(DictationFixture, PauseFreezesAndAnEmptyBoxIsRefused)
{
    // The box is still empty here, so toggle() must leave dictation stopped and show a notice.
    dictation.toggle();
    EXPECT_FALSE(dictation.running());
    ASSERT_FALSE(notices.shown.empty());
    EXPECT_EQ(notices.shown.back().text, kDictationNoTextNotice);

    dictation.setSmartLevel(0);
    box.text = QStringLiteral("Only line.");
    dictation.toggle();
    dictation.togglePause();
    // Unpaused, 20 s would be ample for all three readings of the single line.
    clock.advance(20000);
    EXPECT_EQ(voice.said.size(), 1u); // the announcement only
    dictation.togglePause();
    clock.advance(2000);
    EXPECT_EQ(voice.said.back().text, QStringLiteral("第1句。Only line."));

    // Both setters take the text with its unit and can be used while dictation runs: "5秒" becomes
    // 5000 ms and "2次" becomes 2.
    dictation.setIntervalText(QStringLiteral("5秒"));
    dictation.setRepeatsText(QStringLiteral("2次"));
    EXPECT_EQ(dictation.intervalMs(), 5000);
    EXPECT_EQ(dictation.repeats(), 2);
}

} // namespace
} // namespace lumo
