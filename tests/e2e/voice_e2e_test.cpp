// The voices, players and recording against a private PulseAudio server
// (tests/e2e/with_pulse.sh): what the program plays is heard on the null
// sink's monitor, and what is fed into the pipe source is the learner's voice.

#include "core/app_paths.h"
#include "stores/keyword_store.h"
#include "shell/ui/main_frame.h"
#include "shell/ribbon_definition.h"
#include "tests/e2e/monitor_capture.h"
#include "engines/player/media_players.h"
#include "engines/player/vlc_player.h"
#include "engines/voice/combo_table.h"
#include "engines/voice/pcm_audio_out.h"
#include "features/voice/ui/hanzi_voice_dlg.h"
#include "engines/voice/sentence_key.h"
#include "engines/voice/sentence_speaker.h"
#include "engines/voice/synth_voice.h"
#include "engines/voice/voice_names.h"
#include "features/voice/voice_commands.h"
#include "features/voice/voice_feature.h"
#include "core/process_registry.h"
#include "shell/ui/ribbon_bar_combos.h"
#include "features/voice/voice_recording.h"
#include "features/sentence_playback/sentence_playback.h"
#include "features/dictation/dictation.h"
#include "engines/audio_in/wave_recorder.h"
#include "tests/engines/voice/voice_fakes.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <fcntl.h>
#include <unistd.h>

namespace lumo {
namespace {

using testing::LoudSpan;
using testing::MonitorCapture;
using testing::kMonitorRate;

// Turns seconds into a sample count, the unit of position() and of a span's first and last, so
// slack in seconds can be added to them. The fraction is dropped, and s must not be negative
// because the result is unsigned.
std::size_t secondsToSamples(double s)
{
    return static_cast<std::size_t>(s * kMonitorRate);
}

// One capture serves all the tests in the process, so positions taken at different times share one
// scale. The first call starts it and nothing deletes it.
MonitorCapture& monitor()
{
    // The static is initialised once. A failed start therefore stays null, and later calls throw
    // as well instead of trying again.
    static MonitorCapture* capture = [] {
        auto* c = new MonitorCapture;
        if (!c->start()) {
            delete c;
            return static_cast<MonitorCapture*>(nullptr);
        }
        return c;
    }();
    if (!capture)
        throw std::runtime_error("no PulseAudio monitor: run under tests/e2e/with_pulse.sh");
    return *capture;
}

// Lets the sink fall silent so that one test's sound does not run into the next.
void settle()
{
    monitor().pump(300);
}

// Generous for a loaded machine; only a player that never starts uses it up.
constexpr int kStartLimitMs = 20000;

// Pumps the monitor while waiting, so sound that arrives meanwhile is still captured. The state is
// read again at the end, which tells a start in the last step from a timeout.
bool waitUntilPlaying(MediaPlayer& player)
{
    for (int waited = 0; waited < kStartLimitMs && !player.isPlaying(); waited += 20)
        monitor().pump(20);
    return player.isPlaying();
}

// Capture streams (source outputs) the sound server has; the monitor's parec is one.
int captureStreams()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"),
                                          QStringLiteral("source-outputs")});
    // A pactl that cannot be started ends up here too, not only a slow one. The -1 is below any
    // real count, so the polling in waitForCaptureStream takes it as "not yet".
    if (!pactl.waitForFinished(10000))
        return -1;
    const QList<QByteArray> lines = pactl.readAllStandardOutput().split('\n');
    // pactl prints one stream per line, and splitting leaves an empty piece after the last
    // newline: two streams give three pieces, of which two are counted.
    return int(std::count_if(lines.begin(), lines.end(), [](const QByteArray& l) { return !l.isEmpty(); }));
}

// Waits until the server has more capture streams than `before`: a recording
// that has started.
bool waitForCaptureStream(int before)
{
    // The limit counts only the pumped time, not the time pactl takes, so the real wait can be
    // longer than kStartLimitMs.
    for (int waited = 0; waited < kStartLimitMs; waited += 50) {
        if (captureStreams() > before)
            return true;
        monitor().pump(50);
    }
    return false;
}

// Speaks `speech` (16 kHz mono) into the pipe microphone at its own pace, a
// tenth of a second at a time, then a little silence.
void speakIntoMicrophone(const QByteArray& fifo, const std::vector<std::int16_t>& speech)
{
    // Opening a pipe for writing blocks until something has it open for reading, here the sound
    // server. The assertions in this helper leave only the helper; the calling test runs on.
    const int fd = ::open(fifo.constData(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // 1600 samples at 16 kHz are 0.1 s, which matches the 100 ms pump after each write. The last
    // chunk may be shorter: 4000 samples go out as 1600, 1600 and 800.
    const std::size_t chunk = 1600;
    for (std::size_t at = 0; at < speech.size(); at += chunk) {
        const std::size_t n = std::min(chunk, speech.size() - at);
        // Each sample is two bytes. A short write fails the test, since the rest of the chunk
        // would be missing from the recording.
        ASSERT_EQ(::write(fd, speech.data() + at, n * 2), ssize_t(n * 2));
        monitor().pump(100);
    }
    // 4800 zero samples are 0.3 s. The 400 ms pump that follows is a little longer, so the end of
    // the speech can pass through before the pipe is closed.
    const std::vector<std::int16_t> silence(4800, 0);
    ::write(fd, silence.data(), silence.size() * 2);
    monitor().pump(400);
    ::close(fd);
}

// Largest absolute sample of a 16-bit WAV with a 44-byte header; 0 when there are no samples.
// Widening to int before abs keeps -32768 from overflowing, and an odd last byte is ignored.
int peakOfWav(const QByteArray& wav)
{
    int peak = 0;
    for (int i = 44; i + 1 < wav.size(); i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(wav.constData() + i))));
    return peak;
}

// A program folder with the clip store holding a 1.5 s 440 Hz clip for "How are you?".
struct ClipFolder {
    // Declared first because paths and tone are built from it. The Chinese characters and the
    // space in the name make ffmpeg, the store and the players all cope with such a path. The
    // folder goes away with the struct, so it must outlive whatever uses its files.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/乐沐 voice-XXXXXX")};
    AppPaths paths{dir.path()};
    QString tone = dir.filePath(QStringLiteral("tone.mp3"));

    // Stops at the first step that fails and returns false, so a test must check the result before
    // relying on the clip.
    bool make()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("AppData/Media")));
        QDir().mkpath(dir.filePath(QStringLiteral("AppData/temp")));
        QDir().mkpath(dir.filePath(QStringLiteral("AppData/Common")));
        // The tone is generated rather than shipped, so its length and pitch are known exactly. A
        // missing or crashed ffmpeg also gives a non-zero code.
        const int rc = QProcess::execute(QStringLiteral("ffmpeg"),
                                         {QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-y"),
                                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                          QStringLiteral("sine=frequency=440:duration=1.5"), QStringLiteral("-ar"),
                                          QStringLiteral("16000"), QStringLiteral("-ac"), QStringLiteral("1"), tone});
        QFile file(tone);
        if (rc != 0 || !file.open(QIODevice::ReadOnly))
            return false;
        KeywordStore store;
        // Each call returns 0 on success, and the chain ends at the first error. The row is stored
        // under sentenceKey() of the text rather than the text itself, and the blob is the whole
        // MP3 file.
        return store.open(paths.at(PathId::AudioStore), true) == 0
               && store.exec(QStringLiteral("create table tablename (strkeyword text, a text, b text, clip blob)")) == 0
               && store.exec(QStringLiteral("insert into tablename values (?, '', '', ?)"),
                             {sentenceKey(QStringLiteral("How are you?")), file.readAll()})
                      == 0;
    }
};

// Plays until the player is done; returns the loud part the monitor heard.
std::optional<LoudSpan> playAndListen(MediaPlayer& player, const QString& file)
{
    // Taken before opening, so the very start of the sound falls inside the span.
    const std::size_t from = monitor().position();
    player.open(file);
    player.play();
    // The result is not needed: a player that never starts leaves nothing to hear, and the caller
    // gets an empty optional.
    waitUntilPlaying(player);
    // At most 500 steps of 20 ms, about 10 s; the 1.5 s clip at half speed needs 3 s. The pump
    // after the loop collects sound that reaches the monitor late.
    for (int i = 0; i < 500 && player.isPlaying(); ++i)
        monitor().pump(20);
    monitor().pump(300);
    return monitor().loudSpan(from);
}

// Sound outputs opened, played to their end and closed again and again, on
// several threads at once as speech workers do, each sound with a gap in
// which the output runs dry (as when the synthesis falls behind): every
// output plays, and no report of the library about an output comes after
// it was closed (a crash of the whole program as a speech ended, before).
TEST(VoiceEndToEnd, SoundOutputsThatRanDryArePlayedToTheirEndAndClosedOnSeveralThreads)
{
    settle();
    std::vector<std::int16_t> tone(secondsToSamples(0.12));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440.0 * double(i) / kMonitorRate));
    constexpr int kThreads = 4;
    constexpr int kRounds = 25;
    std::atomic<int> played{0};
    const std::atomic<bool> never{false};
    std::vector<std::unique_ptr<QThread>> threads;
    const std::size_t from = monitor().position();
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                PcmAudioOut out;
                if (!out.open(kMonitorRate) || !out.write(tone.data(), tone.size(), never))
                    continue;
                QThread::msleep(250); // the output runs dry
                if (!out.write(tone.data(), tone.size(), never))
                    continue;
                // Played to its end, or closed at a moment around its end.
                if (round % 2 == 0)
                    out.drain(never);
                else
                    QThread::usleep(60000 + 1000 * static_cast<unsigned long>(round * kThreads + t));
                out.close();
                ++played;
            }
        }));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        while (!thread->wait(10))
            monitor().pump(10);
    monitor().pump(300);
    EXPECT_EQ(played.load(), kThreads * kRounds);
    const auto heard = monitor().loudSpan(from);
    ASSERT_TRUE(heard);
    // The rounds of a thread one after the other.
    EXPECT_GT(heard->seconds(), kRounds * 0.4);
    settle();
}

// A voice engine with its own combos and notices. The engine is built from the other members, so
// it stands last: it is constructed after them and destroyed before them.
struct SpeakingVoice {
    SynthVoice voice;
    ComboTable combos = ComboTable::voiceSettings();
    testing::RecordingNotices notices;
    CSREngine engine{voice, combos, notices};
};

TEST(VoiceEndToEnd, SpokenSpeechIsHeardAndTheVoiceIsSpeakingExactlyWhileItPlays)
{
    settle();
    SpeakingVoice v;
    ASSERT_TRUE(v.engine.start());
    for (const char* name : {"[美][女]Slt", "[美][男]eSpeak"}) {
        // The combo text is set before applyVoice(), so that the engine picks up the voice named
        // in this round.
        v.combos.setText(33007, QString::fromUtf8(name));
        v.engine.setSpeakerRole(SpeakerRoleA);
        ASSERT_TRUE(v.engine.applyVoice()) << name;
        const QString text = QStringLiteral("How are you doing? What type of movie is that?");
        // The same text is synthesized separately just to learn its length: samples divided by the
        // rate give the seconds that should be heard.
        const auto made = v.voice.synthesize(text, kMonitorRate);
        ASSERT_TRUE(made);
        const double spokenSeconds = double(made->size()) / kMonitorRate;

        const std::size_t from = monitor().position();
        v.engine.speakText(text);
        EXPECT_EQ(v.engine.runningState(), VoiceRunningState::Speaking) << name;
        // The monitor hears the sound after it was played, so the voice must
        // still be speaking when the first sound comes back.
        std::optional<VoiceRunningState> whenFirstHeard;
        // Short steps matter here, because the state is sampled right after the step in which
        // sound is first found. The loop also ends after 60 s of pumping, and the Done assertion
        // below then fails.
        for (int waited = 0; waited < 60000 && v.engine.isSpeaking(); waited += 5) {
            monitor().pump(5);
            if (!whenFirstHeard && monitor().loudSpan(from))
                whenFirstHeard = v.engine.runningState();
        }
        // Must be read before the next pump; those 600 ms would otherwise count as time the voice
        // was still speaking and shift the bounds below.
        const std::size_t doneAt = monitor().position();
        ASSERT_EQ(v.engine.runningState(), VoiceRunningState::Done) << name;
        monitor().pump(600);

        const auto heard = monitor().loudSpan(from);
        ASSERT_TRUE(heard) << name << ": nothing was heard";
        ASSERT_TRUE(whenFirstHeard) << name << ": nothing was heard while speaking";
        EXPECT_EQ(*whenFirstHeard, VoiceRunningState::Speaking) << name;
        // All of the speech was heard, and it was heard before the voice was done.
        EXPECT_NEAR(heard->seconds(), spokenSeconds, 0.5) << name;
        EXPECT_LT(heard->first, doneAt) << name;
        // Done did not come while much of the speech was still to play (the
        // bound leaves room for a slow monitor on a loaded machine) ...
        EXPECT_LE(heard->last, doneAt + secondsToSamples(1.0)) << name;
        // ... nor long after the sound ended (how soon is measured in bench/).
        EXPECT_LE(doneAt, heard->last + secondsToSamples(3.0)) << name;
        settle();
    }
}

TEST(VoiceEndToEnd, ANewTextCutsThePreviousOneOff)
{
    settle();
    SpeakingVoice v;
    ASSERT_TRUE(v.engine.start());
    v.engine.applyVoice();
    const std::size_t from = monitor().position();
    v.engine.speakText(kEnglishSampleSpoken); // about eight seconds
    // The new text comes once the sample is heard.
    for (int waited = 0; waited < kStartLimitMs && !monitor().loudSpan(from); waited += 5)
        monitor().pump(5);
    ASSERT_TRUE(monitor().loudSpan(from)) << "the sample was never heard";
    // Lets about 0.3 s more of the sample play before it is cut off, which is the 0.3 in the bound
    // below.
    monitor().pump(300);
    v.engine.speakText(QStringLiteral("Fine, thanks."));
    for (int waited = 0; waited < 60000 && v.engine.isSpeaking(); waited += 5)
        monitor().pump(5);
    monitor().pump(400);
    const auto heard = monitor().loudSpan(from);
    ASSERT_TRUE(heard);
    const auto shortText = v.voice.synthesize(QStringLiteral("Fine, thanks."), kMonitorRate);
    const auto sample = v.voice.synthesize(kEnglishSampleSpoken, kMonitorRate);
    ASSERT_TRUE(shortText && sample);
    const double shortSeconds = double(shortText->size()) / kMonitorRate;
    const double sampleSeconds = double(sample->size()) / kMonitorRate;
    // Keeps the bounds below meaningful. With an 8 s sample and a 1 s short text, a proper cut is
    // heard for about 1.3 s against a limit of 4.3 s, while both played whole would take 9 s.
    ASSERT_GT(sampleSeconds, 6.0);
    // The start of the sample, then the short text; never the rest of the
    // sample (whole, the two would last longer than sampleSeconds). The slack
    // is for a loaded machine.
    EXPECT_LT(heard->seconds(), 0.3 + shortSeconds + 3.0);
    EXPECT_LT(heard->seconds(), sampleSeconds);
    settle();
}

TEST(VoiceEndToEnd, AClipInTheStoreIsPlayedInsteadOfTheVoice)
{
    settle();
    ClipFolder folder;
    ASSERT_TRUE(folder.make());
    VlcPlayer player(folder.paths.programFolder() + QStringLiteral("AppData/Common/Player.cfg"));
    ASSERT_TRUE(player.isValid());
    SpeakingVoice v;
    ASSERT_TRUE(v.engine.start());
    v.engine.applyVoice();
    SentenceSpeaker speaker(folder.paths, player, v.engine);

    const std::size_t from = monitor().position();
    // Clip means the store had an entry for the sentence. The engine must then stay at Done, which
    // is checked at once and again in each step while the player runs.
    ASSERT_EQ(speaker.speakSentence(QStringLiteral("How are you?")), SentenceSpeaker::Outcome::Clip);
    EXPECT_EQ(v.engine.runningState(), VoiceRunningState::Done);
    EXPECT_TRUE(waitUntilPlaying(player));
    for (int i = 0; i < 300 && player.isPlaying(); ++i) {
        monitor().pump(20);
        EXPECT_EQ(v.engine.runningState(), VoiceRunningState::Done);
    }
    monitor().pump(300);
    const auto heard = monitor().loudSpan(from);
    ASSERT_TRUE(heard);
    EXPECT_NEAR(heard->seconds(), 1.5, 0.2);
    // a steady 440 Hz tone, not a voice
    EXPECT_NEAR(monitor().crossingsPerSecond(*heard), 880, 45);
    settle();
}

TEST(VoiceEndToEnd, AVolumeSetBeforePlayingReachesTheSoundOutput)
{
    settle();
    ClipFolder folder;
    ASSERT_TRUE(folder.make());
    VlcPlayer player(folder.paths.programFolder() + QStringLiteral("AppData/Common/Player.cfg"));
    ASSERT_TRUE(player.isValid());
    // Set before a file is opened, so the player has to carry the value over to the output that
    // playback creates.
    player.setVolume(150);
    player.open(folder.tone);
    player.play();
    ASSERT_TRUE(waitUntilPlaying(player));
    int reported = -1;
    // The output is polled because it may take up the volume only some time after playback starts.
    // The loop ends early when the clip does, and the initial -1 cannot pass for a real match.
    for (int waited = 0; waited < kStartLimitMs && player.isPlaying() && reported != 150; waited += 20) {
        monitor().pump(20);
        reported = player.reportedVolume();
    }
    EXPECT_EQ(reported, 150);
    player.stop();
    settle();
}

TEST(VoiceEndToEnd, TheSlowestSpeedPlaysClipsOnBothPlayersAtHalfSpeed)
{
    settle();
    ClipFolder folder;
    ASSERT_TRUE(folder.make());
    const auto players = createVlcPlayers(folder.paths);
    testing::RecordingNotices notices;
    players->applySpeed(QStringLiteral("正常语速"), notices);
    const auto normal = playAndListen(players->sentence(), folder.tone);
    // Applied once, then measured on both players, which shows that one call reaches the sentence
    // player and the course player alike.
    players->applySpeed(QStringLiteral("慢速播放5"), notices);
    const auto slowSentence = playAndListen(players->sentence(), folder.tone);
    const auto slowCourse = playAndListen(players->course(), folder.tone);
    ASSERT_TRUE(normal && slowSentence && slowCourse);
    EXPECT_NEAR(normal->seconds(), 1.5, 0.2);
    // Lengths are compared as a ratio to the normal run: 1.5 s becomes about 3.0 s, hence 2.0. The
    // course player is measured against the sentence player's normal run.
    EXPECT_NEAR(slowSentence->seconds() / normal->seconds(), 2.0, 0.2);
    EXPECT_NEAR(slowCourse->seconds() / normal->seconds(), 2.0, 0.2);
    EXPECT_TRUE(notices.shown.empty());
    settle();
}

TEST(VoiceEndToEnd, RecordingTheMicrophoneWritesAWavThatPlaysBack)
{
    const QByteArray fifo = qgetenv("LUMO_MIC_FIFO");
    ASSERT_FALSE(fifo.isEmpty()) << "run under tests/e2e/with_pulse.sh";
    settle();
    ClipFolder folder;
    // make() is not called, since this test needs no clip or store, just a folder for the recorded
    // files.
    QDir().mkpath(folder.dir.filePath(QStringLiteral("AppData/temp")));
    const auto players = createVlcPlayers(folder.paths);
    CWaveRecorder recorder;
    testing::RecordingNotices notices;
    VoiceRecording recording(folder.paths, recorder, players->sentence(), notices);
    ASSERT_GE(recorder.microphoneCount(), 1);

    // The learner's sentence, as 16 kHz mono PCM.
    SynthVoice voice;
    ASSERT_TRUE(voice.initialiseEngines());
    // Synthesized at 16000 because the pipe takes that rate and the WAV is expected to have it, so
    // sample counts can be compared directly.
    const auto speech = voice.synthesize(QStringLiteral("How are you doing? I am fine, thank you."), 16000);
    ASSERT_TRUE(speech);

    // Counted before record(), so that the recording's own stream shows up as an increase over the
    // monitor's and any others.
    const int streams = captureStreams();
    recording.record();
    ASSERT_TRUE(recording.recording());
    // recording() turning true does not prove that the server is capturing yet. Speaking waits for
    // the stream, or the start of the sentence could be missing from the file.
    ASSERT_TRUE(waitForCaptureStream(streams)) << "the recording never reached the sound server";
    speakIntoMicrophone(fifo, *speech);
    recording.stopRecording();
    EXPECT_TRUE(notices.shown.empty());

    QFile file(folder.paths.at(PathId::RecordWav));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    ASSERT_GT(wav.size(), 44);
    // WAV header fields: offset 40 holds the data size, offset 4 the file size less 8, and offset
    // 24 the sample rate. One second is 32000 data bytes, a file of 32044 bytes and 32036 at
    // offset 4.
    const quint32 dataBytes = qFromLittleEndian<quint32>(wav.constData() + 40);
    EXPECT_EQ(dataBytes, quint32(wav.size() - 44));
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), dataBytes + 36);
    EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 24), 16000u);
    // Everything that was said is in it, and it is not silence.
    EXPECT_GE(dataBytes, speech->size() * 2 * 9 / 10);
    // Silence of the right length would pass the size checks; a peak above 3000 of 32767 shows
    // that real sound was recorded.
    EXPECT_GT(peakOfWav(wav), 3000);

    // "播放" plays the copy on the sentence player: the learner hears it.
    const std::size_t from = monitor().position();
    recording.play();
    EXPECT_TRUE(QFile::exists(folder.paths.at(PathId::ReplayWav)));
    EXPECT_TRUE(waitUntilPlaying(players->sentence()));
    for (int i = 0; i < 500 && players->sentence().isPlaying(); ++i)
        monitor().pump(20);
    monitor().pump(300);
    const auto heard = monitor().loudSpan(from);
    ASSERT_TRUE(heard);
    EXPECT_NEAR(heard->seconds(), double(speech->size()) / 16000, 0.6);
    settle();
}

TEST(VoiceEndToEnd, TheVoicePaneOffersTheVoicesAndItsTestButtonsSpeak)
{
    settle();
    // The real ribbon definition is used, so the combo and command numbers below are tested as the
    // program has them.
    QFile ribbonFile(QStringLiteral(LUMO_SOURCE_DIR "/resources/ribbon.xml"));
    ASSERT_TRUE(ribbonFile.open(QIODevice::ReadOnly));
    const auto ribbon = parseRibbonDefinition(ribbonFile.readAll());
    ASSERT_TRUE(ribbon);
    ClipFolder folder;
    ASSERT_TRUE(folder.make());
    CommandRouter router;
    CMainFrame frame(*ribbon, router, folder.paths.programFolder());
    QtTimerClock clock;
    AppState state;
    UiSettings settings;
    testing::RecordingNotices notices;
    ProcessRegistry processes;
    RibbonBarCombos combos(frame.ribbon());
    // The context ties together the objects declared above, so they must all exist before it and
    // outlive the feature.
    FeatureContext context{clock, state, settings, notices, folder.paths, processes, combos, frame};
    VoiceFeature feature(context);
    // The frame was built with this same router, which is how runCommand() below reaches the
    // handlers registered here.
    feature.registerCommands(router);
    frame.pane(pane::Voice)->setDialog(feature.createPaneDialog());
    ASSERT_TRUE(feature.startEngine());
    EXPECT_TRUE(state.voiceEngineReady);
    feature.applyStartVoice();

    // Reads the entries from the ribbon's own combo boxes, so the check covers what the user sees
    // and not just the feature's data.
    auto items = [&](int id) {
        QStringList list;
        for (int i = 0; i < frame.ribbon()->comboBox(id)->count(); ++i)
            list << frame.ribbon()->comboBox(id)->itemText(i);
        return list;
    };
    const QStringList english{QStringLiteral("[美][女]Slt"),    QStringLiteral("[美][男]Rms"),
                              QStringLiteral("[英][男]Awb"),    QStringLiteral("[美][男]Kal16"),
                              QStringLiteral("[美][男]eSpeak"), QStringLiteral("[英][男]eSpeak")};
    EXPECT_EQ(items(33007), english);
    EXPECT_EQ(items(33008), english);
    EXPECT_EQ(items(33009), (QStringList{QStringLiteral("[中][男]eSpeak"), QStringLiteral("[中][女]eSpeak")}));
    ASSERT_EQ(frame.pane(pane::Voice)->dialog(), feature.dialog());

    // 32974 speaks the English sample and 32969 the Chinese one. Each must fill the pane text and
    // have the voice speaking by the time runCommand() returns.
    for (int command : {32974, 32969}) {
        const std::size_t from = monitor().position();
        frame.runCommand(command);
        EXPECT_EQ(feature.dialog()->paneText(), command == 32974 ? kEnglishSampleShown : kChineseSampleShown);
        EXPECT_TRUE(feature.engine().isSpeaking());
        for (int i = 0; i < 3000 && feature.engine().isSpeaking(); ++i)
            monitor().pump(5);
        monitor().pump(300);
        const auto heard = monitor().loudSpan(from);
        ASSERT_TRUE(heard) << command;
        // More than 3 s shows that a good part of the sample was spoken, not just a fragment.
        EXPECT_GT(heard->seconds(), 3.0) << command;
    }
    EXPECT_TRUE(notices.shown.empty());

    // The pane may be given another dialog, which deletes the voice dialog;
    // the test buttons still speak and nothing writes into the deleted one.
    frame.pane(pane::Voice)->setDialog(new QWidget);
    // Qt carries out a deferred deletion only when its event is delivered, and no event loop runs
    // here. Sending those events makes the old dialog go now, so the null check below is
    // meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(feature.dialog(), nullptr);
    frame.runCommand(32974);
    EXPECT_TRUE(feature.engine().isSpeaking());
    // Lets the speech finish, so that it does not sound into the next test.
    for (int waited = 0; waited < 60000 && feature.engine().isSpeaking(); waited += 5)
        monitor().pump(5);
    settle();
}

// Where each sentence began, as a position of the monitor.
struct HeardLesson final : LessonTextView {
    QString text;
    std::vector<std::pair<QString, std::size_t>> marks;
    QString lessonText() const override { return text; }
    void highlightSentence(const QString& s) override { marks.emplace_back(s, monitor().position()); }
    void resetHighlight() override {}
    void scrollToTop() override {}
    void scrollDownLines(int) override {}
    // There is no next lesson, so playback cannot move on to another text.
    bool selectNextLesson() override { return false; }
};

// Sentence playback of a lesson on the real player and voice, with the
// repeat and pause settings given; the clip store is empty, so the voice
// speaks every sentence.
struct VoicedPlayback {
    VoicedPlayback(SpeakingVoice& v, const QString& pauseMode)
    {
        v.combos.define(command::RepeatCountCombo, {}, QStringLiteral("复读1次"));
        v.combos.define(command::PauseModeCombo, {}, pauseMode);
        QDir().mkpath(dir.filePath(QStringLiteral("AppData/Media")));
        players = createVlcPlayers(paths);
        speaker = std::make_unique<SentenceSpeaker>(paths, players->sentence(), v.engine);
        playback = std::make_unique<SentencePlayback>(clock, state, v.notices, v.combos, v.engine, *speaker,
                                                      players->sentence());
    }
    QTemporaryDir dir;
    const AppPaths paths{dir.path()};
    std::unique_ptr<MediaPlayers> players;
    std::unique_ptr<SentenceSpeaker> speaker;
    QtTimerClock clock;
    AppState state;
    std::unique_ptr<SentencePlayback> playback;
};

TEST(VoiceEndToEnd, SentencePlaybackSpeaksATwoSentenceLessonInOrder)
{
    settle();
    SpeakingVoice v;
    ASSERT_TRUE(v.engine.start());
    VoicedPlayback voiced(v, QStringLiteral("句间不停顿"));
    SentencePlayback& playback = *voiced.playback;
    HeardLesson lesson;
    lesson.text = QStringLiteral("Good morning, Tom.\n早上好，汤姆。\nHow are you today?\n你今天好吗？");
    playback.setView(&lesson);
    v.engine.setSpeakerRole(SpeakerRoleA);
    ASSERT_TRUE(v.engine.applyVoice());
    const auto second = v.voice.synthesize(QStringLiteral("How are you today?"), kMonitorRate);
    ASSERT_TRUE(second);

    playback.togglePlay();
    for (int waited = 0; waited < 60000 && (lesson.marks.size() < 2 || v.engine.isSpeaking()); waited += 10)
        monitor().pump(10);
    monitor().pump(600);
    playback.stopPlayback();

    ASSERT_GE(lesson.marks.size(), 2u);
    EXPECT_EQ(lesson.marks[0].first, QStringLiteral("Good morning, Tom."));
    EXPECT_EQ(lesson.marks[1].first, QStringLiteral("How are you today?"));
    const auto heardFirst = monitor().loudSpan(lesson.marks[0].second);
    const auto heardSecond = monitor().loudSpan(lesson.marks[1].second);
    ASSERT_TRUE(heardFirst);
    ASSERT_TRUE(heardSecond);
    // The first sentence sounded before the second began, then the second.
    EXPECT_LT(heardFirst->first, lesson.marks[1].second);
    EXPECT_NEAR(heardSecond->seconds(), double(second->size()) / kMonitorRate, 0.7);
    EXPECT_TRUE(v.notices.shown.empty());
    settle();
}

// The silence heard between the sentences of a lesson for each pause
// setting: a sentence is held two seconds from its start, then the pause
// follows (a spoken sentence has no length of its own, so the "对白时长"
// settings give 100 ms).
TEST(VoiceEndToEnd, EachPauseSettingGivesTheSilenceItNamesBetweenSentences)
{
    struct Case {
        const char* pauseText;
        int pauseMs;
    };
    const Case cases[] = {{"句间不停顿", 100}, {"停顿1倍对白时长", 100}, {"停顿1秒", 1100}, {"停顿2秒", 2100}};
    for (const Case& c : cases) {
        settle();
        SpeakingVoice v;
        ASSERT_TRUE(v.engine.start());
        VoicedPlayback voiced(v, QString::fromUtf8(c.pauseText));
        SentencePlayback& playback = *voiced.playback;
        playback.readPauseMode();
        // One sentence shorter than the two-second hold, one longer.
        HeardLesson lesson;
        lesson.text = QStringLiteral("Good morning, Tom.\nThe weather is great today, so we should all go outside "
                                     "and play in the park.");
        playback.setView(&lesson);
        playback.togglePlay();
        // Sentences 0, 1, 0, 1: three gaps.
        for (int waited = 0; waited < 60000 && lesson.marks.size() < 4; waited += 10)
            monitor().pump(10);
        monitor().pump(800);
        playback.stopPlayback();
        ASSERT_GE(lesson.marks.size(), 4u) << c.pauseText;
        for (std::size_t k = 0; k + 1 < 4; ++k) {
            const auto sentence = monitor().loudSpan(lesson.marks[k].second);
            const auto following = monitor().loudSpan(lesson.marks[k + 1].second);
            ASSERT_TRUE(sentence && following) << c.pauseText << " sentence " << k;
            const auto heard = monitor().loudSpanBetween(sentence->first, following->first);
            ASSERT_TRUE(heard);
            const double gap = double(following->first - heard->last) / kMonitorRate;
            const double expected = std::max(0.0, 2.0 - heard->seconds()) + c.pauseMs / 1000.0;
            std::printf("%s: sentence %zu heard %.2f s, then %.3f s of silence (%.3f s expected)\n", c.pauseText, k,
                        heard->seconds(), gap, expected);
            // The slack above is for the voice's own silence at the end and a
            // loaded machine.
            EXPECT_GT(gap, expected - 0.15) << c.pauseText << " sentence " << k;
            EXPECT_LT(gap, expected + 0.4) << c.pauseText << " sentence " << k;
        }
        EXPECT_TRUE(v.notices.shown.empty());
    }
    settle();
}

// The same silence at a sound server whose sink runs at its own long
// latency, rendering up to 2 s ahead of the clock, whenever no stream asks
// for less: here nothing but the program's voice asks, as when the pupil's
// desktop records the speakers or nothing else plays. The listener hears the
// monitor at the server's latency, in fragments, so the sentences are found
// in the sound: short ones without a pause inside, each held two seconds
// from its start, then 100 ms. The gap after the first sound heard is left
// out: the first sentence begins once the sink has played what it had
// rendered ahead before the voice spoke, up to 2 s late, and the listener
// may lose part or all of it.
TEST(VoiceEndToEnd, SentencesFollowOnTimeWhenNothingElseHoldsTheSpeakersLatencyLow)
{
    settle();
    struct Resume {
        ~Resume() { monitor().start(); }
    } resume;
    monitor().stop();
    MonitorCapture listener(MonitorCapture::ServerLatency);
    ASSERT_TRUE(listener.start());
    // Long enough for the sink to fall back to its own latency.
    listener.pump(2500);
    SpeakingVoice v;
    ASSERT_TRUE(v.engine.start());
    VoicedPlayback voiced(v, QStringLiteral("句间不停顿"));
    SentencePlayback& playback = *voiced.playback;
    playback.readPauseMode();
    HeardLesson lesson;
    lesson.text = QStringLiteral("Good morning.\nHow are you today?\nI am fine.");
    playback.setView(&lesson);
    const std::size_t from = listener.position();
    playback.togglePlay();
    // Sentences 0, 1, 2, 0, 1, 2: three gaps after the first sound heard.
    for (int waited = 0; waited < 60000 && lesson.marks.size() < 6; waited += 10)
        listener.pump(10);
    listener.pump(2000);
    playback.stopPlayback();
    listener.pump(2500);
    ASSERT_GE(lesson.marks.size(), 6u);
    const std::vector<LoudSpan> heard = listener.loudSpans(from, listener.position(), 350);
    ASSERT_GE(heard.size(), 5u);
    for (std::size_t k = 1; k < 4; ++k) {
        const double gap = double(heard[k + 1].first - heard[k].last) / kMonitorRate;
        const double expected = std::max(0.0, 2.0 - heard[k].seconds()) + 0.1;
        std::printf("sentence %zu heard %.2f s, then %.3f s of silence (%.3f s expected)\n", k, heard[k].seconds(),
                    gap, expected);
        EXPECT_GT(gap, expected - 0.15) << "sentence " << k;
        EXPECT_LT(gap, expected + 0.4) << "sentence " << k;
    }
    EXPECT_TRUE(v.notices.shown.empty());
}

// The voice pane's text box as dictation reads it.
struct DictationPane final : DictationTextBox {
    QString text;
    QString dictationText() const override { return text; }
    void setDictationText(const QString& t) override { text = t; }
    void setReadOnly(bool) override {}
    QString selectLine(int line) override { return text.split(QLatin1Char('\n')).value(line); }
    void setTextHidden(bool) override {}
    void setKeyHandler(std::function<bool(Key)>) override {}
};

// Dictation announces itself in Chinese while the English voice of role A
// is the voice in force: the Chinese voice says it.
TEST(VoiceEndToEnd, DictationsChineseAnnouncementIsHeardWithTheEnglishVoiceInForce)
{
    settle();
    SpeakingVoice v;
    ASSERT_TRUE(v.engine.start());
    v.engine.setSpeakerRole(SpeakerRoleA);
    ASSERT_TRUE(v.engine.applyVoice());
    ASSERT_TRUE(isEnglishVoiceName(v.combos.text(command::VoiceEngineA)));
    QtTimerClock clock;
    Dictation dictation(clock, v.notices, v.engine);
    DictationPane pane;
    pane.text = QStringLiteral("Good morning.\nSee you.");
    dictation.setTextBox(&pane);

    const std::size_t from = monitor().position();
    dictation.toggle(); // "现在开始听写。一共有2句。"
    for (int waited = 0; waited < 20000 && (waited < 200 || v.engine.isSpeaking()); waited += 10)
        monitor().pump(10);
    const std::size_t announced = monitor().position();
    dictation.toggle();
    v.engine.stopSpeaking();
    const auto heard = monitor().loudSpanBetween(from, announced);
    ASSERT_TRUE(heard) << "the announcement was silent";
    std::printf("announcement heard for %.2f s\n", heard->seconds());
    // Twelve syllables: far more than the one digit an English voice would say.
    EXPECT_GT(heard->seconds(), 1.5);
    EXPECT_TRUE(v.notices.shown.empty());
    settle();
}

} // namespace
} // namespace lumo
