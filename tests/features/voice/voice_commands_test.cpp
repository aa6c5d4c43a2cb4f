/*
 * Drives the voice and recording commands by their numeric ids through a CommandRouter, with fakes
 * for the voice, players and recorder and a clock the test moves by hand. One fixture wires the
 * engine, speaker, players and combo table together and reads the results back from the fakes. The
 * other records into real files below a temporary folder, so the file handling is tested on disk.
 * Handlers must be registered with the router before a command is executed, which both fixtures do
 * while they are set up.
 */
#include "core/app_paths.h"
#include "core/timer_host.h"
#include "engines/voice/combo_table.h"
#include "features/voice/voice_commands.h"
#include "features/voice/voice_recording.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

namespace lumo {
namespace {

using testing::FakePlayer;
using testing::FakeRecorder;
using testing::FakeVoice;
using testing::Notice;
using testing::RecordingNotices;

struct PaneText final : VoicePaneText {
    QString text;
    void setPaneText(const QString& t) override { text = t; }
    QString paneText() const override { return text; }
};

// Members are built in the order they are declared, and later ones hold references to earlier
// ones: paths needs dir, engine needs voice, combos and notices, and commands needs nearly all of
// them. Moving a member up can hand out a reference to something not yet built.
struct CommandsFixture : ::testing::Test {
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    ManualClock clock;
    AppState state;
    RecordingNotices notices;
    FakeVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    CSREngine engine{voice, combos, notices};
    // The three raw pointers are for looking at the fakes; players takes ownership through the
    // unique_ptrs below, so a test must not delete them.
    FakePlayer* course = new FakePlayer;
    FakePlayer* sentence = new FakePlayer;
    FakePlayer* editor = new FakePlayer;
    MediaPlayers players{std::unique_ptr<MediaPlayer>(course), std::unique_ptr<MediaPlayer>(sentence),
                         std::unique_ptr<MediaPlayer>(editor)};
    SentenceSpeaker speaker{paths, players.sentence(), engine};
    PaneText pane;
    VoiceCommands commands{clock, state, notices, engine, speaker, players, combos, pane};
    CommandRouter router;

    void SetUp() override
    {
        QDir().mkpath(dir.filePath(QStringLiteral("AppData/Media")));
        // The voices are listed before engine.start(), and their positions matter: the sample test
        // expects voice 0, 1 or 2 as an index into this list.
        voice.tokens = {QStringLiteral("Flite cmu_us_slt"), QStringLiteral("Flite cmu_us_rms"),
                        QStringLiteral("eSpeak-NG Mandarin")};
        state.voiceEngineReady = engine.start();
        commands.registerWith(router);
    }
};

TEST_F(CommandsFixture, VoiceTestsShowTheSampleAndSpeakItOnOneLine)
{
    struct Case {
        int command;
        int role;
        int voice;
        const QString& shown;
        const QString& spoken;
    };
    // With this entry chosen, command 32978 is expected to end on voice 1, the place of cmu_us_rms
    // in the token list.
    combos.setText(33008, QStringLiteral("[美][男]Rms"));
    const Case cases[] = {
        {32974, 1, 0, kEnglishSampleShown, kEnglishSampleSpoken},
        {32978, 2, 1, kEnglishSampleShown, kEnglishSampleSpoken},
        {32969, 3, 2, kChineseSampleShown, kChineseSampleSpoken},
    };
    for (const Case& c : cases) {
        // The fake adds to this list across rounds, so it is emptied to compare one round with a
        // single entry.
        voice.spoken.clear();
        ASSERT_TRUE(router.execute(c.command));
        EXPECT_EQ(engine.speakerRole(), c.role);
        EXPECT_EQ(voice.voice, c.voice);
        EXPECT_EQ(pane.text, c.shown);
        EXPECT_EQ(voice.spoken, QStringList{c.spoken});
        EXPECT_FALSE(c.spoken.contains(QLatin1Char('\n')));
        // Four line breaks make five lines in the pane, while the spoken form of the same sample
        // has none.
        EXPECT_EQ(c.shown.count(QLatin1Char('\n')), 4);
    }
    // the clip store was looked up (and created) before the voice spoke
    EXPECT_TRUE(QFile::exists(paths.at(PathId::AudioStore)));
}

// Setting commands do not touch the voice at once but start a 300 ms wait, and a second command
// during the wait leads to no second call.
TEST_F(CommandsFixture, ASettingChangeIsAppliedOnce300MillisecondsLater)
{
    for (int id = 33007; id <= 33015; ++id)
        EXPECT_TRUE(router.has(id)) << id;
    // Clears whatever the engine's start has counted, so that the numbers below belong to the
    // setting commands alone.
    voice.setVoiceCalls = 0;
    combos.setText(33013, QStringLiteral("30"));
    router.execute(33013);
    router.execute(33010);
    clock.advance(299);
    EXPECT_EQ(voice.setVoiceCalls, 0);
    // Millisecond 300 is reached here: both commands were given at 0, and together they give one
    // setVoice call with volume 30.
    clock.advance(1);
    EXPECT_EQ(voice.setVoiceCalls, 1);
    EXPECT_EQ(voice.volume, 30);
    // Another second brings no further call, so the wait ends once and does not repeat.
    clock.advance(1000);
    EXPECT_EQ(voice.setVoiceCalls, 1);
    EXPECT_TRUE(notices.shown.empty());

    // The wait still runs when the engine is not ready, but it ends in a notice and the call count
    // stays at 1.
    state.voiceEngineReady = false;
    router.execute(33009);
    clock.advance(300);
    EXPECT_EQ(voice.setVoiceCalls, 1);
    EXPECT_EQ(notices.shown, (std::vector<Notice>{{1, QStringLiteral("语音引擎初始化失败！"), 1}}));
}

// The combo's text decides the rate: slow 5 gives 0.5, slow 2 gives 0.8 and fast 3 gives 1.4,
// while a text that is not a known speed gives 1.0. The editor player is left alone.
TEST_F(CommandsFixture, SpeedComboSetsTheSentenceThenTheCoursePlayer)
{
    const std::pair<const char*, float> cases[] = {
        {"慢速播放5", 0.5f}, {"快速播放3", 1.4f}, {"正常语速", 1.0f}, {"慢速播放2", 0.8f}, {"其他", 1.0f},
    };
    // The combo is added for this test and removed again below, to reach the case where no speed
    // can be read.
    combos.define(32943);
    for (const auto& [text, rate] : cases) {
        combos.setText(32943, QString::fromUtf8(text));
        sentence->calls.clear();
        course->calls.clear();
        ASSERT_TRUE(router.execute(32943));
        EXPECT_FLOAT_EQ(players.rate(), rate) << text;
        EXPECT_EQ(sentence->calls, QStringList{QStringLiteral("rate:%1").arg(rate)}) << text;
        EXPECT_EQ(course->calls, QStringList{QStringLiteral("rate:%1").arg(rate)}) << text;
        EXPECT_TRUE(editor->calls.isEmpty());
    }
    combos.remove(32943);
    router.execute(32943);
    EXPECT_EQ(notices.shown, (std::vector<Notice>{{1, QStringLiteral("获取播放速度失败！"), 5}}));
    // The last row of the table had already left the rate at 1.0, and the failed command keeps it
    // there.
    EXPECT_FLOAT_EQ(players.rate(), 1.0f);
}

// 250 is cut to 200, and the equal value is still sent again, so each player logs two calls.
// Unlike the rate, the volume also goes to the editor player.
TEST_F(CommandsFixture, VolumeReachesAllThreePlayers)
{
    players.applyVolume(200);
    players.applyVolume(250);
    for (FakePlayer* p : {course, sentence, editor})
        EXPECT_EQ(p->calls, (QStringList{QStringLiteral("volume:200"), QStringLiteral("volume:200")}));
}

// Kept apart from the gtest base class so that a test can build several independent sets, as the
// failure table does for each row. The recorder, player and notices are declared before recording,
// which refers to them.
struct RecordingParts {
    QTemporaryDir dir;
    AppPaths paths{dir.path()};
    FakeRecorder recorder;
    FakePlayer player;
    RecordingNotices notices;
    VoiceRecording recording{paths, recorder, player, notices};
    CommandRouter router;

    RecordingParts() { recording.registerWith(router); }

    bool enabled(int id) const { return router.state(id).enabled; }
};

struct RecordingFixture : ::testing::Test, RecordingParts {};

TEST_F(RecordingFixture, RecordStopAndPlayWithTheirEnabledStates)
{
    EXPECT_TRUE(enabled(32771));
    EXPECT_FALSE(enabled(32772));
    EXPECT_TRUE(enabled(32904));

    router.execute(32771);
    ASSERT_TRUE(recording.recording());
    EXPECT_FALSE(enabled(32771));
    EXPECT_TRUE(enabled(32772));
    // Playing is blocked while recording and recording cannot be started twice; stopping is the
    // one command of the three left enabled.
    EXPECT_FALSE(enabled(32904));
    // 2.5 seconds at 16 kHz mono: 80,000 bytes; part of it arrives as the device stops
    recorder.sink->write(QByteArray(76800, '\x01').constData(), 76800);
    // These bytes are handed over during the stop: 76800 + 3200 = 80000. Their different value
    // shows below that they were kept and stand at the end of the file.
    recorder.delivered = QByteArray(3200, '\x02');

    router.execute(32772);
    EXPECT_FALSE(recording.recording());
    EXPECT_TRUE(enabled(32771));
    QFile file(paths.at(PathId::RecordWav));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    ASSERT_EQ(wav.size(), 44 + 80000);
    // A RIFF size leaves out the first 8 bytes of the file: 80044 - 8 = 80036. The data size at
    // offset 40 counts the samples alone.
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), 80036u);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), 80000u);
    EXPECT_EQ(wav.right(3200), QByteArray(3200, '\x02'));

    router.execute(32904);
    // The player opens a copy, not record.wav itself, and the copy must match it byte for byte.
    EXPECT_EQ(player.opened, paths.at(PathId::ReplayWav));
    EXPECT_EQ(player.calls, (QStringList{QStringLiteral("open"), QStringLiteral("play")}));
    QFile replay(paths.at(PathId::ReplayWav));
    ASSERT_TRUE(replay.open(QIODevice::ReadOnly));
    EXPECT_EQ(replay.readAll(), wav);
    EXPECT_TRUE(notices.shown.empty());
}

// Each row breaks one thing, runs one command and expects exactly one notice, with the commands
// back in their idle state.
TEST_F(RecordingFixture, FailuresAreToldAndNothingStarts)
{
    struct Case {
        const char* what;
        std::function<void(RecordingParts&)> setUp;
        int command;
        Notice notice;
    };
    const Case cases[] = {
        {"no microphone", [](RecordingParts& f) { f.recorder.microphones = 0; }, 32771,
         {1, QStringLiteral("请插入话筒，否则软件无法正常运行。"), 6}},
        {"file does not open",
         [](RecordingParts& f) {
             // the folder of record.wav cannot be made: a file has its name
             const QString folder = QFileInfo(f.paths.at(PathId::RecordWav)).absolutePath();
             // The parent folder has to exist first, because QFile creates a file but no folders.
             QDir().mkpath(QFileInfo(folder).absolutePath());
             QFile blocker(folder);
             // ASSERT_TRUE returns from this lambda only, so the test body would still go on after
             // a failure here.
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         32771, {1, QStringLiteral("录音失败！"), 5}},
        {"device does not open", [](RecordingParts& f) { f.recorder.opens = false; }, 32771,
         {1, QStringLiteral("录音失败！"), 5}},
        {"nothing recorded yet", [](RecordingParts&) {}, 32904, {3, QStringLiteral("音频文件不存在。"), 5}},
    };
    for (const Case& c : cases) {
        // New parts for each row bring a new temporary folder and an empty notice list, so the
        // blocking file of one row cannot affect the next.
        RecordingParts f;
        c.setUp(f);
        f.router.execute(c.command);
        EXPECT_FALSE(f.recording.recording()) << c.what;
        EXPECT_TRUE(f.enabled(32771)) << c.what;
        EXPECT_EQ(f.recorder.sink, nullptr) << c.what;
        EXPECT_TRUE(f.player.calls.isEmpty()) << c.what;
        EXPECT_EQ(f.notices.shown, std::vector<Notice>{c.notice}) << c.what;
    }
}

// A failed ASSERT leaves this helper but not the calling test. It works only in functions that
// return void.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened reads as empty, so comparing it with non-empty expected bytes
// fails.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(RecordingFixture, ARecordingThatFailsToStartKeepsThePreviousOne)
{
    const QString record = paths.at(PathId::RecordWav);
    // The content need not be a valid WAV file, since it is only compared and copied, never
    // decoded.
    const QByteArray previous = QByteArray("RIFF-previous-recording") + QByteArray(6400, '\x05');
    writeFile(record, previous);
    recorder.opens = false;

    router.execute(32771);
    EXPECT_FALSE(recording.recording());
    EXPECT_EQ(notices.shown, (std::vector<Notice>{{1, QStringLiteral("录音失败！"), 5}}));
    EXPECT_EQ(readFile(record), previous);
    // The failed start must not leave a second ordinary file beside the old recording.
    EXPECT_EQ(QDir(QFileInfo(record).absolutePath()).entryList(QDir::Files), QStringList{QStringLiteral("record.wav")});

    router.execute(32904);
    EXPECT_EQ(readFile(paths.at(PathId::ReplayWav)), previous);
}

TEST_F(RecordingFixture, ANewRecordingReplacesThePreviousOneWhenItEnds)
{
    const QString record = paths.at(PathId::RecordWav);
    const QByteArray previous(6400, '\x05');
    writeFile(record, previous);

    router.execute(32771);
    ASSERT_TRUE(recording.recording());
    recorder.sink->write(QByteArray(3200, '\x07').constData(), 3200);
    EXPECT_EQ(readFile(record), previous); // still playable while recording
    router.execute(32772);

    const QByteArray wav = readFile(record);
    // The new file is shorter than the old one, 3244 bytes against 6400, so leftovers of the old
    // content would show in the size.
    ASSERT_EQ(wav.size(), 44 + 3200);
    EXPECT_EQ(wav.right(3200), QByteArray(3200, '\x07'));
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(RecordingFixture, ARecordingThatCannotReplaceTheFileIsAFailedOne)
{
    // record.wav is a folder, which a file cannot replace
    QDir().mkpath(paths.at(PathId::RecordWav));
    // Starting succeeds even though the target is a folder; the failure comes when the stop
    // command tries to put the finished file in place.
    router.execute(32771);
    ASSERT_TRUE(recording.recording());
    recorder.sink->write(QByteArray(3200, '\x07').constData(), 3200);
    router.execute(32772);

    EXPECT_FALSE(recording.recording());
    EXPECT_TRUE(enabled(32771));
    EXPECT_EQ(notices.shown, (std::vector<Notice>{{1, QStringLiteral("录音失败！"), 5}}));
    // The failed replacement leaves what stood at the path as it was.
    EXPECT_TRUE(QFileInfo(paths.at(PathId::RecordWav)).isDir());
}

} // namespace
} // namespace lumo
