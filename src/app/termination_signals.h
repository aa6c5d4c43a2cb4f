#pragma once
// Turns SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal) into a
// call on the event loop, so the program closes as if the window was closed
// and the pupil's settings are saved.

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace lumo {

class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~TerminationSignals() override;

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace lumo
