#include "voice_recording.h"

#include "core/app_paths.h"
#include "core/notice_sink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace lumo {

VoiceRecording::VoiceRecording(const AppPaths& paths, SoundRecorder& recorder, MediaPlayer& sentencePlayer,
                               NoticeSink& notices)
    : paths_(paths), recorder_(recorder), player_(sentencePlayer), notices_(notices)
{
}

VoiceRecording::~VoiceRecording()
{
    if (recording_)
        stopRecording();
}

void VoiceRecording::registerWith(CommandRouter& router)
{
    router.add(command::RecordVoice, [this] { record(); }, [this] { return CommandState{!recording_, false}; });
    router.add(command::StopRecording, [this] { stopRecording(); },
               [this] { return CommandState{recording_, false}; });
    router.add(command::PlayRecording, [this] { play(); }, [this] { return CommandState{!recording_, false}; });
}

namespace {
// The recording is written beside record.wav and only replaces it when it
// ends, so a recording that fails to start keeps the previous one playable.
QString partPath(const QString& record)
{
    return record + QStringLiteral(".part");
}
} // namespace

void VoiceRecording::record()
{
    if (recording_)
        return;
    if (recorder_.microphoneCount() == 0) {
        notices_.showNotice(NoticeError, kNoMicrophoneNotice, 6);
        return;
    }
    const QString part = partPath(paths_.at(PathId::RecordWav));
    QDir().mkpath(QFileInfo(part).absolutePath());
    auto writer = std::make_unique<CWaveWriter>();
    if (!writer->open(part)) {
        notices_.showNotice(NoticeError, kRecordFailedNotice, 5);
        return;
    }
    if (recorder_.isRunning())
        recorder_.stop();
    // A device that does not open is a failed recording too, and leaves the
    // buttons and the previous recording as they were.
    if (!recorder_.start(*writer)) {
        writer->finish();
        writer.reset();
        QFile::remove(part);
        notices_.showNotice(NoticeError, kRecordFailedNotice, 5);
        return;
    }
    writer_ = std::move(writer);
    recording_ = true;
}

void VoiceRecording::stopRecording()
{
    if (!recording_)
        return;
    recording_ = false;
    recorder_.stop();
    if (!writer_)
        return;
    writer_->finish();
    writer_.reset();
    const QString record = paths_.at(PathId::RecordWav);
    const QString part = partPath(record);
    // rename(2) replaces the old recording in one step.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(part.toStdU16String()),
                            std::filesystem::path(record.toStdU16String()), error);
    if (error) {
        QFile::remove(part);
        notices_.showNotice(NoticeError, kRecordFailedNotice, 5);
    }
}

void VoiceRecording::play()
{
    const QString record = paths_.at(PathId::RecordWav);
    if (!QFileInfo::exists(record)) {
        notices_.showNotice(NoticeInformation, kNoRecordingNotice, 5);
        return;
    }
    const QString replay = paths_.at(PathId::ReplayWav);
    // A failed copy is not reported: the player plays what the file holds.
    QFile::remove(replay);
    QFile::copy(record, replay);
    player_.open(replay);
    player_.play();
}

} // namespace lumo
