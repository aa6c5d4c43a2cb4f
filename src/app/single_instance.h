#pragma once
// One program per data folder: a second start on the same folder asks the
// first to bring its window to the front and ends, instead of running beside
// it (the one that closed last would overwrite the other's settings).

#include <QLockFile>
#include <QLocalServer>
#include <QObject>
#include <functional>
#include <memory>

namespace lumo {

class SingleInstance final : public QObject {
    Q_OBJECT
public:
    // `dataFolder` is the folder whose files the program writes.
    explicit SingleInstance(const QString& dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        First,       // this program writes the folder; it listens for later starts
        OtherRuns,   // another program holds the folder
        CannotWrite, // the lock cannot be written (a full disk, a read-only folder)
    };
    Claim claim();
    // Why the lock could not be written, for the pupil (after CannotWrite).
    QString problem() const { return problem_; }
    // From a later start: asks the running program to show itself; false
    // when it cannot be reached.
    bool askFirstToShow();
    // Called in the first program when a later start asked it to show.
    void setShowHandler(std::function<void()> handler) { show_ = std::move(handler); }

private:
    QString serverName_;
    QString problem_;
    QLockFile lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> show_;
};

} // namespace lumo
