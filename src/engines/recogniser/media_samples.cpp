/*
 * Streams the sound of a medium from an ffmpeg child process. start() launches it with raw samples
 * on its standard output, and read() collects those bytes in pending_ and gives out whole samples.
 * While read() waits, it also takes in standard error, where the length is announced, so
 * totalSamples() stays -1 until then. finishProcess() sets ended_ and turns a bad exit into
 * error_, which makes later reads return -1 instead of 0.
 */
#include "media_samples.h"

#include "core/process_registry.h"

#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace lumo {

namespace {

constexpr int kRate = 16000;
// How long one wait for the decoder lasts before the cancel flag is looked
// at again.
constexpr int kWaitMs = 100;
// ffmpeg's own words are kept only to this length.
constexpr qsizetype kMostStderr = 64 * 1024;

} // namespace

// The registry is not owned and is used again in the destructor, so it must outlive this object.
MediaSamples::MediaSamples(QString mediaPath, ProcessRegistry* registry, QString program)
    : path_(std::move(mediaPath)), registry_(registry), program_(std::move(program))
{
}

MediaSamples::~MediaSamples()
{
    if (!process_)
        return;
    if (process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(2000);
    }
    // Taken out while process_ still exists, since members are destroyed only after this body;
    // this also covers a decoder that failed to start.
    if (registry_)
        registry_->remove(process_.get());
}

bool MediaSamples::start()
{
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program_);
    // "file:" keeps a name starting with "-" or holding ":" a file name.
    process_->setArguments({QStringLiteral("-nostdin"), QStringLiteral("-nostats"), QStringLiteral("-hide_banner"),
                            QStringLiteral("-i"), QStringLiteral("file:") + path_, QStringLiteral("-vn"),
                            QStringLiteral("-sn"), QStringLiteral("-dn"), QStringLiteral("-ac"), QStringLiteral("1"),
                            QStringLiteral("-ar"), QString::number(kRate), QStringLiteral("-f"), QStringLiteral("s16le"),
                            QStringLiteral("-acodec"), QStringLiteral("pcm_s16le"), QStringLiteral("pipe:1")});
    // Should this program die, the decoder goes with it.
    process_->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    if (registry_)
        registry_->add(process_.get());
    process_->start(QIODevice::ReadOnly);
    if (!process_->waitForStarted(5000)) {
        error_ = QStringLiteral("%1 cannot be started: %2").arg(program_, process_->errorString());
        return false;
    }
    return true;
}

void MediaSamples::readAnnouncement()
{
    stderr_ += process_->readAllStandardError();
    // The newest text is kept, because finishProcess() takes the error from the last line.
    if (stderr_.size() > kMostStderr)
        stderr_ = stderr_.right(kMostStderr);
    if (total_ >= 0)
        return;
    static const QRegularExpression duration(QStringLiteral("Duration: (\\d+):(\\d\\d):(\\d\\d)\\.(\\d\\d)"));
    const QRegularExpressionMatch m = duration.match(QString::fromUtf8(stderr_));
    if (m.hasMatch()) {
        // A duration of 00:01:02.50 is 6250 hundredths of a second, which gives 6250 * 16000 / 100
        // = 1000000 samples.
        const qint64 centis = ((m.captured(1).toLongLong() * 60 + m.captured(2).toLongLong()) * 60
                               + m.captured(3).toLongLong()) * 100 + m.captured(4).toLongLong();
        total_ = centis * kRate / 100;
    }
}

void MediaSamples::finishProcess()
{
    process_->waitForFinished(5000);
    // Read once more after the exit, so that the decoder's last words are there for the error
    // text.
    readAnnouncement();
    ended_ = true;
    if (process_->exitStatus() != QProcess::NormalExit || process_->exitCode() != 0) {
        const QStringList lines = QString::fromUtf8(stderr_).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        error_ = lines.isEmpty() ? QStringLiteral("ffmpeg failed") : lines.last().trimmed();
    }
}

int MediaSamples::read(qint16* samples, int max, const std::atomic<bool>* cancelled)
{
    if (!process_ || max <= 0)
        return -1;
    const qsizetype wanted = qsizetype(max) * 2;
    while (pending_.size() < 2 && !ended_) {
        // A cancelled read returns -1 with error() left empty, which tells it from a failed
        // decoder.
        if (cancelled && *cancelled)
            return -1;
        if (process_->bytesAvailable() == 0) {
            process_->waitForReadyRead(kWaitMs);
            readAnnouncement();
        }
        // Asks for no more than the caller has room for, less a byte already pending.
        pending_ += process_->read(wanted - pending_.size());
        if (pending_.isEmpty() && process_->state() == QProcess::NotRunning) {
            // The decoder may write and exit between the read above and the state check, so its
            // output is drained before the end is accepted.
            pending_ += process_->readAll();
            if (pending_.isEmpty())
                finishProcess();
        }
    }
    if (pending_.size() < 2) {
        if (!error_.isEmpty())
            return -1;
        // No sound at all is a medium that could not be decoded.
        if (given_ == 0) {
            error_ = QStringLiteral("the medium holds no sound ffmpeg can decode");
            return -1;
        }
        return 0;
    }
    // readAll() can bring in more than `max` samples; the rest stays in pending_ for the next
    // call.
    const qsizetype whole = std::min(pending_.size() / 2, qsizetype(max));
    std::memcpy(samples, pending_.constData(), size_t(whole) * 2);
    pending_.remove(0, whole * 2);
    given_ += whole;
    return int(whole);
}

} // namespace lumo
