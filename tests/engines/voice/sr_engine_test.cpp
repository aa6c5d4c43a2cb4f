/*
 * Drives the voice engine with a fake voice, a combo table and a notice recorder, so that what it
 * chose, said and reported can be read back. Starting lists the voices and fills the voice boxes;
 * applying a role takes voice, speed and volume from that role's boxes; speaking trims the text
 * and hands it over whole or cut by script. The tests change the boxes between these calls and
 * expect the next call to see the new values.
 */
#include "engines/voice/combo_table.h"
#include "engines/voice/sr_engine.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using testing::FakeVoice;
using testing::Notice;
using testing::RecordingNotices;

struct EngineFixture : ::testing::Test {
    FakeVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    RecordingNotices notices;
    // Built from the three members above, which must stay declared before it, as members are
    // constructed in that order.
    CSREngine engine{voice, combos, notices};

    void SetUp() override
    {
        // The order matters: a token's place here is the number the tests expect in setVoice, 0
        // for Slt, 1 for Mandarin, 3 for en-gb.
        voice.tokens = {QStringLiteral("Flite cmu_us_slt"), QStringLiteral("eSpeak-NG Mandarin"),
                        QStringLiteral("Unknown Voice"), QStringLiteral("eSpeak-NG en-gb")};
    }
};

TEST_F(EngineFixture, StartFillsTheComboBoxesByLanguage)
{
    ASSERT_TRUE(engine.start());
    EXPECT_EQ(voice.rate, 0);
    EXPECT_EQ(voice.volume, 100);
    // The labels keep the order of the tokens; a name the engine cannot label stays as it is.
    EXPECT_EQ(engine.voiceList(), (QStringList{QStringLiteral("[美][女]Slt"), QStringLiteral("[中][男]eSpeak"),
                                              QStringLiteral("Unknown Voice"), QStringLiteral("[英][男]eSpeak")}));
    const QStringList english{QStringLiteral("[美][女]Slt"), QStringLiteral("[英][男]eSpeak")};
    EXPECT_EQ(combos.items(33007), english);
    EXPECT_EQ(combos.items(33008), english);
    // An untagged name is offered with the Chinese voices, not the English ones.
    EXPECT_EQ(combos.items(33009), (QStringList{QStringLiteral("[中][男]eSpeak"), QStringLiteral("Unknown Voice")}));
    // A woman's voice for role A, a man's for role B.
    EXPECT_EQ(combos.text(33007), QStringLiteral("[美][女]Slt"));
    EXPECT_EQ(combos.text(33008), QStringLiteral("[英][男]eSpeak"));
    EXPECT_EQ(combos.text(33009), QStringLiteral("[中][男]eSpeak"));
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(EngineFixture, AVoiceThatCannotOpenLeavesTheListsEmpty)
{
    voice.opens = false;
    EXPECT_FALSE(engine.start());
    EXPECT_TRUE(engine.voiceList().isEmpty());
    EXPECT_TRUE(combos.items(33007).isEmpty());
    engine.speakText(QStringLiteral("Hello there."));
    EXPECT_TRUE(voice.spoken.isEmpty());
    EXPECT_EQ(engine.runningState(), VoiceRunningState::Done);
}

TEST_F(EngineFixture, EnumerationNotices)
{
    combos.remove(33008);
    engine.enumerateVoices();
    EXPECT_EQ(notices.shown, (std::vector<Notice>{{1, QStringLiteral("获取控件信息失败！"), 5}}));

    // Assigned in place, since the engine was built on this very object.
    combos = ComboTable::voiceSettings();
    notices.shown.clear();
    voice.tokens.clear();
    engine.enumerateVoices();
    EXPECT_EQ(notices.shown, (std::vector<Notice>{{1, QStringLiteral("您的机器没有安装语音包!"), 5}}));
}

TEST_F(EngineFixture, ApplyVoiceSetsTheRolesVoiceRateAndVolume)
{
    ASSERT_TRUE(engine.start());
    engine.setSpeakerRole(SpeakerRoleB);
    combos.setText(33008, QStringLiteral("[英][男]eSpeak"));
    // A step of slowness counts two: 慢3 gives rate -6, as 慢1 gives -2 further down.
    combos.setText(33011, QStringLiteral("慢3"));
    // Beyond the range: 120 is cut to 100.
    combos.setText(33014, QStringLiteral("120"));
    EXPECT_TRUE(engine.applyVoice());
    EXPECT_EQ(voice.voice, 3);
    EXPECT_EQ(voice.rate, -6);
    EXPECT_EQ(voice.volume, 100);

    engine.setSpeakerRole(SpeakerChinese);
    combos.setText(33015, QStringLiteral("40"));
    EXPECT_TRUE(engine.applyVoice());
    // The number is the place among all tokens, not in the role's own box, where this voice comes
    // first.
    EXPECT_EQ(voice.voice, 1);
    EXPECT_EQ(voice.rate, 0);
    EXPECT_EQ(voice.volume, 40);

    // other role values apply nothing and succeed
    engine.setSpeakerRole(7);
    voice.setVoiceCalls = 0;
    EXPECT_TRUE(engine.applyVoice());
    EXPECT_EQ(voice.setVoiceCalls, 0);
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(EngineFixture, ApplyVoiceFailuresAreToldAndKeepTheVoice)
{
    struct Case {
        const char* what;
        std::function<void(ComboTable&, FakeVoice&)> breakIt;
        const char* notice;
    };
    const Case cases[] = {
        {"missing combo", [](ComboTable& c, FakeVoice&) { c.remove(33013); }, "获取控件失败！"},
        {"empty engine", [](ComboTable& c, FakeVoice&) { c.setText(33007, {}); }, "语音引擎不能为空！"},
        {"blank speed", [](ComboTable& c, FakeVoice&) { c.setText(33010, QStringLiteral("  ")); }, "语音速度不能为空！"},
        {"empty volume", [](ComboTable& c, FakeVoice&) { c.setText(33013, {}); }, "语音音量不能为空！"},
        {"unknown voice", [](ComboTable& c, FakeVoice&) { c.setText(33007, QStringLiteral("[美][女]Zira")); },
         "指定的语音库不存在。"},
        {"voice refused", [](ComboTable&, FakeVoice& v) { v.acceptVoice = false; }, "获取语音库信息失败！"},
    };
    // Each case has its own voice, table and engine, so one broken setting cannot leak into the
    // next.
    for (const Case& c : cases) {
        FakeVoice v;
        v.tokens = voice.tokens;
        ComboTable table = ComboTable::voiceSettings();
        RecordingNotices shown;
        CSREngine e(v, table, shown);
        ASSERT_TRUE(e.start());
        // A marker written over the rate that start set: finding it afterwards shows that a failed
        // apply changed no rate, even when the voice itself refused.
        v.rate = 42;
        c.breakIt(table, v);
        EXPECT_FALSE(e.applyVoice()) << c.what;
        EXPECT_EQ(shown.shown, (std::vector<Notice>{{1, QString::fromUtf8(c.notice), 5}})) << c.what;
        EXPECT_EQ(v.rate, 42) << c.what;
    }
}

TEST_F(EngineFixture, SpeakTextSkipsTextsShorterThanTwoBytes)
{
    ASSERT_TRUE(engine.start());
    engine.speakText(QStringLiteral(" a "));
    engine.speakText(QStringLiteral(""));
    EXPECT_TRUE(voice.spoken.isEmpty());
    EXPECT_EQ(engine.runningState(), VoiceRunningState::Done);
    engine.speakText(QStringLiteral("  Hi \n"));
    // One character, but three bytes in UTF-8, so it is long enough, while the trimmed "a" above
    // is a single byte.
    engine.speakText(QStringLiteral("好"));
    EXPECT_EQ(voice.spoken, (QStringList{QStringLiteral("Hi"), QStringLiteral("好")}));
    EXPECT_EQ(engine.runningState(), VoiceRunningState::Speaking);
}

TEST_F(EngineFixture, ChineseInAnEnglishRolesTextIsReadByTheChineseVoice)
{
    ASSERT_TRUE(engine.start());
    combos.setText(33013, QStringLiteral("80"));  // role A's volume
    combos.setText(33012, QStringLiteral("慢1")); // the Chinese voice's speed
    combos.setText(33015, QStringLiteral("60"));  // and volume
    // Text, voice number, rate and volume. Slt gets its 80 from box 33013, Mandarin its -2 from 慢1
    // and its 60 from box 33015.
    const VoicedRun slt{QString(), 0, 0, 80};
    const VoicedRun mandarin{QString(), 1, -2, 60};
    const VoicedRun roleB{QString(), 3, 0, 100}; // role B's
    const auto with = [](VoicedRun run, const char* text) {
        run.text = QString::fromUtf8(text);
        return run;
    };
    struct Case {
        int role;
        const char* text;
        std::vector<VoicedRun> runs; // empty: spoken whole by the role's voice
    };
    // The digit stays with the Chinese around it, so 第2句。 is one run for voice 1 and the English
    // after it goes to voice 0. The reverse does not happen: the Chinese role reads "Tom" itself.
    const Case cases[] = {
        {SpeakerRoleA, "现在开始听写。一共有3句。", {with(mandarin, "现在开始听写。一共有3句。")}},
        {SpeakerRoleA, "第2句。Good morning, Tom.", {with(mandarin, "第2句。"), with(slt, "Good morning, Tom.")}},
        {SpeakerRoleB, "Good morning. 早上好！", {with(roleB, "Good morning. "), with(mandarin, "早上好！")}},
        {SpeakerRoleA, "Good morning, Tom.", {}},
        {SpeakerChinese, "你好，Tom。", {}},
    };
    for (const Case& c : cases) {
        engine.setSpeakerRole(c.role);
        ASSERT_TRUE(engine.applyVoice());
        voice.spoken.clear();
        voice.spokenRuns.clear();
        engine.speakText(QString::fromUtf8(c.text));
        // The fake joins runs back into one text, so this holds on both paths and shows that
        // cutting loses nothing, blanks included.
        EXPECT_EQ(voice.spoken, QStringList{QString::fromUtf8(c.text)}) << c.text;
        if (c.runs.empty())
            EXPECT_TRUE(voice.spokenRuns.empty()) << c.text;
        else
            EXPECT_EQ(voice.spokenRuns, std::vector<std::vector<VoicedRun>>{c.runs}) << c.text;
    }

    // Without a Chinese voice the role's voice says it all.
    combos.clear(33009);
    combos.setText(33009, QString());
    engine.setSpeakerRole(SpeakerRoleA);
    voice.spokenRuns.clear();
    engine.speakText(QStringLiteral("第1句。"));
    EXPECT_TRUE(voice.spokenRuns.empty());
    // Doing without a Chinese voice is no failure, so no notice is shown.
    EXPECT_TRUE(notices.shown.empty());
}

} // namespace
} // namespace lumo
