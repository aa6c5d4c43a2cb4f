#pragma once
// Where the recogniser's samples come from: the default microphone of the
// sound server, or a recording (a PCM WAV file of any common rate and
// channel count, heard as 16 kHz mono 16-bit; or raw 16 kHz samples).

#include <QByteArray>
#include <QString>
#include <memory>

namespace lumo {

class PulseCapture;

class AudioInput {
public:
    virtual ~AudioInput() = default;
    // Fills up to `max` samples without waiting; returns how many, 0 when
    // none are ready yet, -1 at the end of a recording or when the device
    // failed.
    virtual int read(qint16* samples, int max) = 0;
};

// Opens without waiting for the sound server: a microphone that is
// suspended, or gives no sound, reads as no samples yet, so the listening
// thread still sees that it is told to stop.
class MicrophoneInput final : public AudioInput {
public:
    MicrophoneInput();
    ~MicrophoneInput() override;
    MicrophoneInput(const MicrophoneInput&) = delete;
    MicrophoneInput& operator=(const MicrophoneInput&) = delete;
    // False when the capture cannot even begin.
    bool ok() const { return ok_; }
    int read(qint16* samples, int max) override;

private:
    std::unique_ptr<PulseCapture> capture_;
    bool ok_ = false;
};

// The samples of a WAV file's "data" chunk as 16 kHz mono 16-bit samples:
// PCM of 8, 16, 24 or 32 bits or 32-bit floats, any number of channels
// (averaged), 8 to 192 kHz (resampled with the voices' resamplePcm). The
// whole file when it is no RIFF file (raw samples). Empty with `error` set
// when the format is none of those or no samples follow it.
QByteArray RecordingSamples(const QByteArray& file, QString* error);

// A recording a user names (a WAV file as RecordingSamples reads it) put
// into `rawPath` as the raw 16 kHz mono samples the recogniser's -infile
// reads. False with `error` (in English) set when it cannot be read, is no
// WAV file of those formats, or cannot be written; when the file cannot be
// read, `reason` gets the program's notice of why (readFileLimited).
bool ConvertRecording(const QString& wavPath, const QString& rawPath, QString* error, QString* reason);

class RecordingInput final : public AudioInput {
public:
    explicit RecordingInput(const QString& path);
    bool ok() const { return ok_; }
    // Why the recording cannot be read.
    const QString& error() const { return error_; }
    int read(qint16* samples, int max) override;

private:
    QByteArray data_;
    qsizetype at_ = 0;
    bool ok_ = false;
    QString error_;
};

} // namespace lumo
