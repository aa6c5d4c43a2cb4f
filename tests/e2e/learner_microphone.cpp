/*
 * A worker thread feeds a named pipe at real-time pace, one 100 ms chunk per round, taking speech
 * from a queue when there is some and noise otherwise. say() cuts an utterance into chunks and
 * marks the one in which its voice ends; stream() turns that mark into a clock time, which
 * waitUntilSaid() returns once the queue has drained. The queue, the flags and that time are
 * shared under one mutex, while the descriptor is set before the thread starts and closed after it
 * has ended. The free functions make PCM in the same format.
 */
#include "learner_microphone.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace lumo {

namespace {

constexpr int kBytesPerSecond = 16000 * 2;
constexpr int kChunkMs = 100;
// 32000 bytes a second * 100 ms / 1000 = 3200 bytes, or 1600 samples.
constexpr int kChunkBytes = kBytesPerSecond * kChunkMs / 1000;

// Writes one chunk completely, waiting while the pipe is full.
void writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        // A pipe may take only part of a chunk, so pointer and size move on by what was accepted.
        // EINTR falls through to another try; other errors drop the rest of the chunk.
        if (n > 0) {
            data += n;
            size -= n;
        } else if (n < 0 && errno == EAGAIN) {
            // The descriptor is non-blocking, so a full pipe shows as EAGAIN. Polling sleeps up to
            // 50 ms for room instead of spinning.
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 50);
        } else if (n < 0 && errno != EINTR) {
            return;
        }
    }
}

} // namespace

LearnerMicrophone::LearnerMicrophone()
{
    const QByteArray fifo = qgetenv("LUMO_MIC_FIFO");
    if (fifo.isEmpty())
        return;
    // With O_NONBLOCK, opening a pipe that has no reader fails instead of hanging; fd_ is then
    // negative and no thread starts. O_CLOEXEC keeps the pipe out of the programs that tests
    // launch.
    fd_ = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ >= 0)
        thread_ = std::thread([this] { stream(); });
}

LearnerMicrophone::~LearnerMicrophone()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Joining comes before closing, so that stream() cannot write to a closed descriptor.
    if (thread_.joinable())
        thread_.join();
    if (fd_ >= 0)
        ::close(fd_);
}

void LearnerMicrophone::say(const QByteArray& pcm)
{
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    // The scan runs backwards to the last sample beyond 300 (300 / 32768 is about -41 dBFS).
    // Without one this stays 0, no chunk is marked and lastSpeechEnd_ keeps its earlier value.
    qsizetype voicedEnd = 0; // in bytes
    for (qsizetype i = pcm.size() / 2 - 1; i >= 0; --i) {
        if (std::abs(samples[i]) > 300) {
            voicedEnd = (i + 1) * 2;
            break;
        }
    }
    const std::lock_guard lock(mutex_);
    for (qsizetype i = 0; i < pcm.size(); i += kChunkBytes) {
        Chunk chunk{pcm.mid(i, kChunkBytes)};
        // Zeros fill the last piece up, because stream() spends 100 ms on each chunk whatever it
        // holds.
        chunk.pcm.append(QByteArray(kChunkBytes - chunk.pcm.size(), '\0'));
        // With voicedEnd = 8000 the third chunk (i = 6400) matches, and 1600 * 1000 / 32000 puts
        // the end 50 ms into it.
        if (voicedEnd > i && voicedEnd <= i + kChunkBytes)
            chunk.voicedEndMs = static_cast<int>((voicedEnd - i) * 1000 / kBytesPerSecond);
        queue_.push_back(chunk);
    }
}

LearnerMicrophone::Clock::time_point LearnerMicrophone::waitUntilSaid()
{
    std::unique_lock lock(mutex_);
    // A chunk taken from the queue is not said until it has been written.
    said_.wait(lock, [this] { return (queue_.empty() && !writing_) || stop_; });
    return lastSpeechEnd_;
}

void LearnerMicrophone::stream()
{
    const QByteArray noise = RoomNoise(kChunkMs * 10);
    auto next = Clock::now();
    for (qsizetype n = 0;; ++n) {
        Chunk chunk;
        bool speech = false;
        {
            const std::lock_guard lock(mutex_);
            if (stop_)
                return;
            if (!queue_.empty()) {
                chunk = queue_.front();
                queue_.pop_front();
                speech = true;
                // Set under the same lock as the pop, or waitUntilSaid() could see an empty queue
                // while the last chunk is still unwritten.
                writing_ = true;
            }
        }
        if (speech) {
            // The samples of a chunk were spoken during the 100 ms before it
            // is handed over, as a microphone delivers them.
            writeAll(fd_, chunk.pcm.constData(), chunk.pcm.size());
            const std::lock_guard lock(mutex_);
            // A mark at 50 ms means that the voice ended 50 ms before now.
            if (chunk.voicedEndMs >= 0)
                lastSpeechEnd_ = Clock::now() - std::chrono::milliseconds(kChunkMs - chunk.voicedEndMs);
            writing_ = false;
            if (queue_.empty())
                said_.notify_all();
        } else {
            // Nobody records while no recogniser runs: what does not fit is lost,
            // as with a real microphone.
            const qsizetype at = (n % 10) * kChunkBytes;
            (void)::write(fd_, noise.constData() + at, kChunkBytes);
        }
        // The deadline moves by a fixed step, not from the current time, so a late round is made
        // up by shorter sleeps.
        next += std::chrono::milliseconds(kChunkMs);
        std::this_thread::sleep_until(next);
    }
}

QByteArray SynthesiseSpeech(const QString& text, const QString& voice)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("speech.wav"));
    const QString raw = dir.filePath(QStringLiteral("speech.raw"));
    if (QProcess::execute(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), voice, QStringLiteral("-w"), wav, text})
        != 0)
        return {};
    // sox turns the wav, whatever its rate, into headerless samples that say() can cut up
    // directly.
    if (QProcess::execute(QStringLiteral("sox"), {wav, QStringLiteral("-r"), QStringLiteral("16000"),
                                                 QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                                                 QStringLiteral("16"), QStringLiteral("-e"),
                                                 QStringLiteral("signed-integer"), QStringLiteral("-t"),
                                                 QStringLiteral("raw"), raw})
        != 0)
        return {};
    QFile f(raw);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray RoomNoise(int milliseconds)
{
    // The fixed seed gives the same noise on each call. Its peak of 24 is far below the 300 of
    // say(), so queued noise never counts as voice.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> level(-24, 24); // about -63 dBFS
    QByteArray pcm(kBytesPerSecond / 1000 * milliseconds, '\0');
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    for (qsizetype i = 0; i < pcm.size() / 2; ++i)
        samples[i] = static_cast<qint16>(level(random));
    return pcm;
}

} // namespace lumo
