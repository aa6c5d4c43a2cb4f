#pragma once
// The converter as a program: "AppData/Tools/wkhtmltopdf" (ours, on Qt
// WebEngine's printing: tools/pdf_converter) when the program folder has
// one, else wkhtmltopdf on the PATH, which takes the same command line;
// pdfunite (poppler) joins the pieces of a long document. The arguments go
// to it as a list, so paths with spaces or Chinese characters need no
// quoting. One conversion at a time: a new one, stop() and the destructor
// end the one still running, and the process is registered so that the
// program's exit ends it too. wkhtmltopdf keeps every picture file of its
// page open: the converter may open as many files as the system allows this
// user (its limit is raised to the hard one), and a page is made in pieces
// that stay below it.

#include "core/app_paths.h"
#include "features/copybooks/document_run.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>

namespace lumo {

class ProcessRegistry;

// The converter's exit code when it could not write the PDF (a full disk,
// a folder it may not write to).
inline constexpr int kConverterCannotWrite = 3;

class ProcessConverter final : public DocumentConverter {
public:
    explicit ProcessConverter(const AppPaths& paths, ProcessRegistry* registry = nullptr);
    ~ProcessConverter() override;

    bool start(const QStringList& arguments, QString* error) override;
    bool startJoining(const QStringList& pieces, const QString& pdf, QString* error) override;
    int pictureFileLimit() const override;
    void stop() override;
    State state() const override { return state_; }
    QString errorText() const override { return error_; }
    // What it has said plus the processor time it has used.
    qint64 progress() const override;
    // The converter program found, or empty.
    QString program() const;

private:
    bool run(const QString& exe, const QStringList& arguments);

    AppPaths paths_;
    ProcessRegistry* registry_;
    QPointer<QProcess> process_;
    State state_ = State::Idle;
    QString error_;
    QByteArray stderr_; // its last words, for the notice
    QString missedPicture_; // the first picture it said it could not load
    qint64 said_ = 0;
    mutable qint64 cpuTicks_ = 0;
    mutable QElapsedTimer cpuRead_;
};

} // namespace lumo
