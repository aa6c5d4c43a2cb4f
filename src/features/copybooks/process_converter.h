#pragma once
// The converter as a program of the system: "AppData/Tools/wkhtmltopdf"
// when the program folder has one, else wkhtmltopdf on the PATH. The
// arguments go to it as a list, so paths with spaces or Chinese characters
// need no quoting. Each conversion runs in a process of its own; a new one
// does not stop one still running.

#include "core/app_paths.h"
#include "features/copybooks/document_run.h"

#include <QPointer>
#include <QProcess>

namespace lumo {

class ProcessConverter final : public DocumentConverter {
public:
    explicit ProcessConverter(const AppPaths& paths);
    ~ProcessConverter() override;

    bool start(const QStringList& arguments, QString* error) override;
    State state() const override { return state_; }
    QString errorText() const override { return error_; }
    // The converter program found, or empty.
    QString program() const;

private:
    AppPaths paths_;
    QPointer<QProcess> process_;
    State state_ = State::Idle;
    QString error_;
};

} // namespace lumo
