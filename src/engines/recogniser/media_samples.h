#pragma once
// A medium (any audio or video file ffmpeg reads) heard as 16 kHz mono
// 16-bit samples, streamed from Debian's ffmpeg as it decodes, so a long
// medium never lies in memory whole. Used on a worker thread: the process
// belongs to that thread, is registered while it runs and ended when the
// reader is destroyed.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>

class QProcess;

namespace lumo {

class ProcessRegistry;

// Where ffmpeg is looked for when the caller names none.
inline const QString kFfmpegProgram = QStringLiteral("ffmpeg");

class MediaSamples {
public:
    // `registry` may be null (a command-line tool that waits for its
    // process itself).
    MediaSamples(QString mediaPath, ProcessRegistry* registry, QString program = kFfmpegProgram);
    ~MediaSamples();
    MediaSamples(const MediaSamples&) = delete;
    MediaSamples& operator=(const MediaSamples&) = delete;

    // Starts the decoder; false with error() when it cannot start.
    bool start();
    // Up to `max` samples, waiting for the decoder; 0 at the end, -1 when
    // the decoder failed (error() says why) or `cancelled` was set.
    int read(qint16* samples, int max, const std::atomic<bool>* cancelled = nullptr);
    // The medium's length in samples as ffmpeg announced it, -1 unknown.
    qint64 totalSamples() const { return total_; }
    // Why the medium could not be decoded (ffmpeg's last words).
    const QString& error() const { return error_; }
    // Samples given so far.
    qint64 samplesRead() const { return given_; }

private:
    void readAnnouncement();
    void finishProcess();

    QString path_;
    ProcessRegistry* registry_;
    QString program_;
    std::unique_ptr<QProcess> process_;
    QByteArray pending_; // bytes read past the last whole sample
    QByteArray stderr_;
    QString error_;
    qint64 total_ = -1;
    qint64 given_ = 0;
    bool ended_ = false;
};

} // namespace lumo
