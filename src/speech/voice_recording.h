#pragma once
// Recording the learner's own voice and playing it back (panel "朗读录音"):
// "录音" records the microphone into "AppData/temp/record.wav", "停止" ends
// the recording and "播放" plays a copy, "replay.wav", on the sentence player.
// A recording replaces record.wav only once it has ended, so a failed start
// leaves the previous recording in place.

#include "app/notice_sink.h"
#include "frame/command_router.h"
#include "playback/media_player.h"
#include "speech/sound_recorder.h"
#include "speech/wave_writer.h"

#include <memory>

namespace lumo {

class AppPaths;

namespace command {
constexpr int RecordVoice = 32771;
constexpr int StopRecording = 32772;
constexpr int PlayRecording = 32904;
} // namespace command

class VoiceRecording {
public:
    VoiceRecording(const AppPaths& paths, SoundRecorder& recorder, MediaPlayer& sentencePlayer, NoticeSink& notices);
    ~VoiceRecording();

    // Adds the three commands with their enabled states.
    void registerWith(CommandRouter& router);

    void record();
    void stopRecording();
    void play();
    bool recording() const { return recording_; }

private:
    const AppPaths& paths_;
    SoundRecorder& recorder_;
    MediaPlayer& player_;
    NoticeSink& notices_;
    std::unique_ptr<CWaveWriter> writer_;
    bool recording_ = false;
};

inline const QString kRecordFailedNotice = QStringLiteral("录音失败！");
inline const QString kNoRecordingNotice = QStringLiteral("音频文件不存在。");

} // namespace lumo
