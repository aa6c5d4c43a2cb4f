#pragma once
// Keeps one silent output open at the sound server while the voice speaks
// and for a while after. A sink with no stream runs at its longest latency,
// rendering up to 2 s ahead of the clock (PulseAudio's null sink does), and
// a stream that connects then is heard only once that much has been played:
// every sentence of a lesson read sentence by sentence, each on an output of
// its own, would begin up to 2 s late. Held open, this output keeps the sink
// at the low latency it asks for, so the next speech begins at once.

#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace lumo {

class OutputHold {
public:
    // `speaking` says whether the voice still speaks (asked on the hold's
    // thread); the output stays open until `linger` after it last did.
    OutputHold(std::function<bool()> speaking, std::chrono::milliseconds linger);
    ~OutputHold();
    OutputHold(const OutputHold&) = delete;
    OutputHold& operator=(const OutputHold&) = delete;

    // A speech begins: the output is opened when it is not open.
    void keep();
    // Whether the output is open or being opened (for tests).
    bool held() const;

private:
    struct Shared {
        std::function<bool()> speaking;
        std::chrono::milliseconds linger;
        std::mutex mutex;
        std::chrono::steady_clock::time_point until;
        bool running = false;
        std::atomic<bool> stop{false};
    };
    static void run(const std::shared_ptr<Shared>& shared);

    // How long the destructor waits for the thread to end.
    static constexpr int kExitLimitMs = 5000;

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QThread> thread_;
};

} // namespace lumo
