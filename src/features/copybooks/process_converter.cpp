/*
 * Runs the PDF converter as a child process without blocking its caller. start() launches the
 * program and returns at once; the process's signals later move state_ from Running to Ended or
 * Failed, where the caller reads it. process_ names the newest conversion, so a signal from an
 * earlier one leaves state_ and error_ as they are.
 */
#include "features/copybooks/process_converter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace lumo {

ProcessConverter::ProcessConverter(const AppPaths& paths) : paths_(paths) {}

ProcessConverter::~ProcessConverter()
{
    // A conversion still running is let finish: the pupil's document comes.
    if (process_) {
        QProcess* process = process_;
        // This process's handlers capture the converter, so they are dropped before it goes; the
        // process object then deletes itself when the program ends.
        process->disconnect();
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    }
}

QString ProcessConverter::program() const
{
    const QFileInfo bundled(paths_.at(PathId::WkhtmltopdfExe));
    if (bundled.isFile() && bundled.isExecutable())
        return bundled.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
}

bool ProcessConverter::start(const QStringList& arguments, QString* error)
{
    error_.clear();
    const QString exe = program();
    if (exe.isEmpty()) {
        // Only a program that is not found makes start() return false. One that is found but does
        // not launch is reported later, through state().
        state_ = State::Failed;
        *error = kConverterMissingNotice;
        return false;
    }
    auto* process = new QProcess;
    process_ = process;
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    // The converter needs no screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    QObject::connect(process, &QProcess::finished, process, [this, process](int code, QProcess::ExitStatus status) {
        if (process == process_) {
            const QString said = QString::fromLocal8Bit(process->readAllStandardError());
            // Its last complaint, without the progress bars.
            QString last;
            for (const QString& line : said.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts))
                if (!line.contains(QLatin1Char('[')) && !line.trimmed().isEmpty())
                    last = line.trimmed();
            error_ = status == QProcess::CrashExit ? QStringLiteral("转换程序意外退出。") : last;
            // Exit code 1 after a complaint gives Ended with the complaint kept in error_; exit
            // code 1 in silence gives Failed.
            state_ = status == QProcess::CrashExit || (code != 0 && last.isEmpty()) ? State::Failed : State::Ended;
        }
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart && process == process_) {
            state_ = State::Failed;
            error_ = process->errorString();
            process->deleteLater();
        }
    });
    // Set before the launch, so that a failure signalled during start() is not overwritten by
    // Running.
    state_ = State::Running;
    process->start(exe, arguments);
    return true;
}

} // namespace lumo
