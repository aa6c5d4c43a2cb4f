#pragma once
// Recording the learner's own voice and playing it back (panel "朗读录音"):
// "录音" records the microphone into "AppData/temp/record.wav", "停止" ends
// the recording and "播放" plays a copy, "replay.wav", on the sentence player.
// A recording replaces record.wav only once it has ended, so a failed start
// leaves the previous recording in place.

#include "core/command_ids.h"
#include "core/notice_sink.h"
#include "core/command_router.h"
#include "engines/player/media_player.h"
#include "engines/audio_in/sound_recorder.h"
#include "engines/audio_in/wave_writer.h"

#include <memory>

namespace lumo {

class AppPaths;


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
