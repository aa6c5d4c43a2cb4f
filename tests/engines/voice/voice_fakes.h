/*
 * Public fields steer these classes and record what reached them: a test sets the answers first,
 * runs the code under test, then reads the fields. No sound is made and no time passes, so states
 * follow from the recorded calls alone.
 */
#pragma once
// Stand-ins for the unit tests of the voice rules: a voice, a media player, a
// recorder and a notice sink that remember what they were asked. The real
// parts are proven in the end-to-end suite.

#include "core/notice_sink.h"
#include "engines/player/media_player.h"
#include "engines/audio_in/sound_recorder.h"
#include "engines/voice/speech_voice.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace lumo::testing {

struct Notice {
    int kind;
    QString text;
    int seconds;
    // Lets a test compare the whole list, so an extra notice or another order fails too.
    bool operator==(const Notice&) const = default;
};

struct RecordingNotices final : NoticeSink {
    std::vector<Notice> shown;
    void showNotice(int kind, const QString& text, int seconds) override { shown.push_back({kind, text, seconds}); }
};

struct FakeVoice final : SpeechVoice {
    QStringList tokens;
    bool opens = true;
    bool acceptVoice = true;
    int voice = -1;
    // Like the -1 of the voice and volume, a start value the tests do not expect, so a setting
    // never made is noticed.
    int rate = -99;
    int volume = -1;
    int setVoiceCalls = 0;
    QStringList spoken;

    bool open() override { return opens; }
    QStringList tokenNames() const override { return tokens; }
    bool setVoice(int index) override
    {
        ++setVoiceCalls;
        // A refused call is counted but leaves the former voice in place.
        if (!acceptVoice)
            return false;
        voice = index;
        return true;
    }
    void setRate(int r) override { rate = r; }
    void setVolume(int v) override { volume = v; }
    void speak(const QString& text) override { spoken << text; }
    // One entry for each speakRuns call; speak adds none, so an empty list means the text was not
    // cut.
    std::vector<std::vector<VoicedRun>> spokenRuns;
    void speakRuns(const std::vector<VoicedRun>& runs) override
    {
        spokenRuns.push_back(runs);
        QString text;
        for (const VoicedRun& r : runs)
            text += r.text;
        spoken << text;
    }
    int cutOffs = 0;
    void cutOff() override { ++cutOffs; }
    VoiceRunningState runningState() const override
    {
        // Speech does not end by itself: after the first text this stays Speaking, even after
        // cutOff, until a test clears the list.
        return spoken.isEmpty() ? VoiceRunningState::Done : VoiceRunningState::Speaking;
    }
};

struct FakePlayer final : MediaPlayer {
    QStringList calls; // "open:<path>", "play", "stop", "rate:<r>", "volume:<v>"
    QString opened;
    void open(const QString& path) override
    {
        // The path is kept only here; the call list gets the bare word "open".
        opened = path;
        calls << QStringLiteral("open");
    }
    void play() override { calls << QStringLiteral("play"); }
    void pause() override { calls << QStringLiteral("pause"); }
    void stop() override { calls << QStringLiteral("stop"); }
    int state() const override { return MediaNothing; }
    qint64 time() const override { return 0; }
    void setTime(qint64) override {}
    qint64 length() const override { return 0; }
    void setRate(float r) override { calls << QStringLiteral("rate:%1").arg(r); }
    void setVolume(int v) override { calls << QStringLiteral("volume:%1").arg(v); }
};

struct FakeRecorder final : SoundRecorder {
    int microphones = 1;
    bool opens = true;
    CWaveDataStore* sink = nullptr;
    QByteArray delivered; // handed to the sink on stop, like a device's last buffers

    int microphoneCount() const override { return microphones; }
    bool start(CWaveDataStore& s) override
    {
        if (!opens)
            return false;
        sink = &s;
        return true;
    }
    void stop() override
    {
        // Written before the sink is dropped, so the store must live until stop. A second stop
        // finds no sink and writes nothing, but `delivered` is kept and would be written again
        // after a new start.
        if (sink && !delivered.isEmpty())
            sink->write(delivered.constData(), static_cast<std::size_t>(delivered.size()));
        sink = nullptr;
    }
    bool isRunning() const override { return sink != nullptr; }
};

} // namespace lumo::testing
