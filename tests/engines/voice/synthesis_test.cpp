// The real voices, without sound output: every voice offered speaks, the
// speed changes the length, and libVLC players start.

#include "engines/player/media_players.h"
#include "engines/player/vlc_player.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/sr_engine.h"
#include "engines/voice/synth_voice.h"
#include "engines/voice/voice_names.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>

namespace lumo {
namespace {

// Root mean square of the samples, used as a measure of loudness; no samples give 0 instead of a
// division by zero. The sum is a double because it grows quickly: 16,000 samples at a level of 500
// already add up to 4,000,000,000, more than a 32-bit int holds.
double rms(const std::vector<std::int16_t>& pcm)
{
    double sum = 0;
    for (std::int16_t s : pcm)
        sum += double(s) * s;
    return pcm.empty() ? 0.0 : std::sqrt(sum / double(pcm.size()));
}

TEST(Synthesis, EveryVoiceSpeaksItsLanguage)
{
    SynthVoice voice;
    ASSERT_TRUE(voice.initialiseEngines());
    const QStringList tokens = voice.tokenNames();
    ASSERT_GE(tokens.size(), 8);
    int english = 0;
    int chinese = 0;
    for (int i = 0; i < tokens.size(); ++i) {
        const QString display = voiceDisplayName(tokens[i]);
        const bool isEnglish = isEnglishVoiceName(display);
        english += isEnglish;
        // Counted by its own mark, not as "not English", so a voice with neither mark would be
        // given the Chinese text but raise neither total.
        chinese += display.startsWith(QStringLiteral("[中]"));
        ASSERT_TRUE(voice.setVoice(i));
        const auto pcm = voice.synthesize(isEnglish ? QStringLiteral("How are you doing today?")
                                                    : QStringLiteral("你好吗？天气很好。"),
                                          16000);
        // Has to stop the test on failure, since the lines below dereference pcm.
        ASSERT_TRUE(pcm) << qPrintable(tokens[i]);
        EXPECT_GT(pcm->size(), 16000u * 8 / 10) << qPrintable(tokens[i]); // more than 0.8 s
        // Length alone would let silence pass; the level shows that there is sound in the samples.
        EXPECT_GT(rms(*pcm), 500) << qPrintable(tokens[i]);
    }
    EXPECT_EQ(english, 6);
    EXPECT_EQ(chinese, 2);
}

TEST(Synthesis, SpeedAndVolumeChangeWhatIsMade)
{
    SynthVoice voice;
    ASSERT_TRUE(voice.initialiseEngines());
    const QString text = QStringLiteral("I can't believe you are watching movies.");
    for (int i : {0, 4}) { // a Flite voice and an espeak-ng voice
        voice.setVoice(i);
        voice.setVolume(100);
        voice.setRate(-10);
        const auto slow = voice.synthesize(text, 16000);
        voice.setRate(5);
        const auto fast = voice.synthesize(text, 16000);
        voice.setRate(0);
        const auto normal = voice.synthesize(text, 16000);
        // The rate is back at 0 here, so normal and quiet differ in volume alone and their levels
        // can be compared.
        voice.setVolume(20);
        const auto quiet = voice.synthesize(text, 16000);
        ASSERT_TRUE(slow && fast && normal && quiet);
        // If normal has 40,000 samples, slow needs more than 76,000 and fast fewer than 32,000.
        EXPECT_GT(slow->size(), normal->size() * 19 / 10) << i;
        EXPECT_LT(fast->size(), normal->size() * 8 / 10) << i;
        // Volume 20 of 100 should scale the samples to a fifth: a normal level of 2,000 allows 360
        // to 440.
        EXPECT_NEAR(rms(*quiet) / rms(*normal), 0.2, 0.02) << i;
    }
}

TEST(Synthesis, WithoutSoundOutputTheEngineIsNotReady)
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "a sound server is running";
    // Names a socket that does not exist, so that connecting to a sound server fails. It must be
    // set before start() tries to open the output.
    qputenv("PULSE_SERVER", "unix:/nonexistent/lumo-no-sound");
    SynthVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    testing::RecordingNotices notices;
    CSREngine engine(voice, combos, notices);
    const bool ready = engine.start();
    // Later tests in the same process would inherit the variable. Removing it restores the earlier
    // state, because the check above skips the test when it held a value.
    qunsetenv("PULSE_SERVER");
    EXPECT_FALSE(ready);
    EXPECT_EQ(engine.runningState(), VoiceRunningState::Done);
}

TEST(VlcPlayers, StartWithTheirOptionsAndAMissingFileNeverPlays)
{
    const QStringList args = VlcPlayer::creationArguments(QStringLiteral("/p/AppData/Common/Player.cfg"), false);
    EXPECT_EQ(args, (QStringList{QStringLiteral("--no-ignore-config"), QStringLiteral("--no-video-title-show"),
                                 QStringLiteral("--no-sub-autodetect-file"),
                                 QStringLiteral("--config=/p/AppData/Common/Player.cfg"), QStringLiteral("--no-video")}));
    QTemporaryDir dir;
    VlcPlayer player(dir.filePath(QStringLiteral("Player.cfg")));
    ASSERT_TRUE(player.isValid());
    player.open(dir.filePath(QStringLiteral("不存在.mp3")));
    // Neither call returns a result, so the failure has to be read from state(). The loop below
    // asks every 20 ms, for at most 20 seconds.
    player.play();
    // generous for a loaded machine; only a player that never gives up uses it up
    for (int waited = 0; waited < 20000 && player.state() != MediaError && player.state() != MediaEnded;
         waited += 20)
        QThread::msleep(20);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.state() == MediaError || player.state() == MediaEnded) << player.state();
}

TEST(VlcPlayers, OperationsReturnAtOnceAndRunInOrderOnThePlayersWorker)
{
    // Declared before the instance and the players, so the folder is removed only after they are
    // destroyed.
    QTemporaryDir dir;
    const auto instance = std::make_shared<VlcInstance>(dir.filePath(QStringLiteral("Player.cfg")), true);
    ASSERT_NE(instance->get(), nullptr);
    // Two players on one instance, as the program has them.
    VlcPlayer first(instance);
    VlcPlayer second(instance);
    ASSERT_TRUE(first.isValid() && second.isValid());
    for (VlcPlayer* player : {&first, &second}) {
        player->open(dir.filePath(QStringLiteral("不存在.mp3")));
        player->play();
        player->setVolume(150);
        player->stop();
        // Where the queued operations lead, before and after they ran.
        EXPECT_EQ(player->state(), MediaStopped);
        // Blocks until the queued operations have run. The check before it reads the state the
        // queue leads to, the one after it the state really reached; stop() came last, so the
        // missing file must not leave an error showing.
        player->waitForWorker();
        EXPECT_EQ(player->state(), MediaStopped);
        EXPECT_FALSE(player->isPlaying());
    }
}

} // namespace
} // namespace lumo
