#include "output_hold.h"

#include "engines/voice/pcm_audio_out.h"

#include <QDeadlineTimer>
#include <array>
#include <cstdint>

namespace lumo {

namespace {
constexpr int kHoldRate = 16000;
// 10 ms of silence a write; the output's own buffer paces the writes.
constexpr std::size_t kBlock = kHoldRate / 100;
} // namespace

OutputHold::OutputHold(std::function<bool()> speaking, std::chrono::milliseconds linger)
    : shared_(std::make_shared<Shared>())
{
    shared_->speaking = std::move(speaking);
    shared_->linger = linger;
}

OutputHold::~OutputHold()
{
    shared_->stop = true;
    // The thread owns a share of what it touches: one stuck in the sound
    // system is left running rather than hang the program's exit.
    if (thread_ && !thread_->wait(QDeadlineTimer(kExitLimitMs))) {
        qWarning("OutputHold: the silent output did not close in time; left running");
        (void)thread_.release();
    }
}

void OutputHold::keep()
{
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->until = std::chrono::steady_clock::now() + shared_->linger;
        if (shared_->running)
            return;
        shared_->running = true;
    }
    // A thread that has ended its hold is closing its output at most.
    if (thread_)
        thread_->wait();
    thread_.reset(QThread::create([shared = shared_] { run(shared); }));
    thread_->start();
}

bool OutputHold::held() const
{
    const std::lock_guard lock(shared_->mutex);
    return shared_->running;
}

void OutputHold::run(const std::shared_ptr<Shared>& shared)
{
    PcmAudioOut out;
    const bool opened = out.open(kHoldRate);
    const std::array<std::int16_t, kBlock> silence{};
    for (;;) {
        {
            const std::lock_guard lock(shared->mutex);
            const auto now = std::chrono::steady_clock::now();
            if (shared->speaking())
                shared->until = std::max(shared->until, now + shared->linger);
            if (!opened || shared->stop.load() || now >= shared->until) {
                shared->running = false;
                break;
            }
        }
        if (!out.write(silence.data(), silence.size(), shared->stop)) {
            const std::lock_guard lock(shared->mutex);
            shared->running = false;
            break;
        }
    }
    // Dropped, not drained: it is silence.
    out.close();
}

} // namespace lumo
