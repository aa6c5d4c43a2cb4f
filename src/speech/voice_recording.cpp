/*
 * Runs one recording at a time from the microphone into a wave file and plays back a copy of it.
 * The recording_ flag is the state that the command buttons and the methods share: record() sets
 * it, and stopRecording() or a failed start clears it. While the recorder runs, writer_ owns the
 * open file it writes to.
 */
#include "voice_recording.h"

#include "app/app_paths.h"
#include "app/startup_sequence.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    // The enabled states read the flag each time they are asked for, so record and play are off
    // during a recording and stop is on only then.
    router.add(command::RecordVoice, [this] { record(); }, [this] { return CommandState{!recording_, false}; });
    router.add(command::StopRecording, [this] { stopRecording(); },
               [this] { return CommandState{recording_, false}; });
    router.add(command::PlayRecording, [this] { play(); }, [this] { return CommandState{!recording_, false}; });
}

void VoiceRecording::record()
{
    if (recording_)
        return;
    if (recorder_.microphoneCount() == 0) {
        notices_.showNotice(NoticeError, kNoMicrophoneNotice, 6);
        return;
    }
    recording_ = true;
    const QString path = paths_.at(PathId::RecordWav);
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto writer = std::make_unique<CWaveWriter>();
    if (!writer->open(path)) {
        recording_ = false;
        notices_.showNotice(NoticeError, kRecordFailedNotice, 5);
        return;
    }
    if (recorder_.isRunning())
        recorder_.stop();
    // The recorder gets a reference to the writer, so the member must own it before the start and
    // until the stop.
    writer_ = std::move(writer);
    // A device that does not open is a failed recording too, and leaves the
    // buttons as they were.
    if (!recorder_.start(*writer_)) {
        writer_->finish();
        writer_.reset();
        recording_ = false;
        notices_.showNotice(NoticeError, kRecordFailedNotice, 5);
    }
}

void VoiceRecording::stopRecording()
{
    if (!recording_)
        return;
    recording_ = false;
    // The recorder stops first, so that it does not write to a file that is already finished.
    recorder_.stop();
    if (writer_) {
        writer_->finish();
        writer_.reset();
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
    // QFile::copy does not overwrite an existing file, hence the removal just before.
    QFile::copy(record, replay);
    player_.open(replay);
    player_.play();
}

} // namespace lumo
