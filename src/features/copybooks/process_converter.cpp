#include "features/copybooks/process_converter.h"

#include "core/process_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace lumo {

namespace {

const QByteArray kPictureNotLoaded = QByteArrayLiteral("Failed to load ");

// What the converter last complained about, without its progress bars.
QString LastComplaint(const QByteArray& said)
{
    QString last;
    for (const QString& line :
         QString::fromLocal8Bit(said).split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts)) {
        const QString t = line.trimmed();
        if (t.isEmpty() || t.contains(QLatin1Char('[')) || t.startsWith(QLatin1String("QStandardPaths:")) ||
            t.startsWith(QLatin1String("Loading page")) || t.startsWith(QLatin1String("Printing pages")) ||
            t.startsWith(QLatin1String("Counting pages")) || t.startsWith(QLatin1String("Resolving links")) ||
            t.startsWith(QLatin1String("Loading headers")) || t == QLatin1String("Done"))
            continue;
        last = t;
    }
    return last;
}

// Ends `process` with every process it started (its process group) and
// waits for it briefly; one that ignores the request is killed.
void End(QProcess* process)
{
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
        const pid_t group = pid_t(process->processId());
        if (group > 0)
            ::kill(-group, SIGTERM);
        process->terminate();
        if (!process->waitForFinished(1000)) {
            if (group > 0)
                ::kill(-group, SIGKILL);
            process->kill();
            process->waitForFinished(1000);
        }
    }
    delete process;
}

// The processor time, in clock ticks, that the processes of `group` have
// used so far (from /proc): a converter busy laying out a long document
// says nothing for minutes, yet works.
qint64 GroupCpuTicks(pid_t group)
{
    qint64 ticks = 0;
    QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        name.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The fields after the command name, which is in parentheses.
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
        if (f.size() > 12 && f[2].toLongLong() == group)
            ticks += f[11].toLongLong() + f[12].toLongLong();
    }
    return ticks;
}

} // namespace

ProcessConverter::ProcessConverter(const AppPaths& paths, ProcessRegistry* registry)
    : paths_(paths), registry_(registry)
{
}

ProcessConverter::~ProcessConverter()
{
    if (process_)
        End(process_);
}

QString ProcessConverter::program() const
{
    const QFileInfo bundled(paths_.at(PathId::WkhtmltopdfExe));
    if (bundled.isFile() && bundled.isExecutable())
        return bundled.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("wkhtmltopdf"));
}

void ProcessConverter::stop()
{
    if (process_)
        End(process_);
    if (state_ == State::Running) {
        state_ = State::Failed;
        error_ = QStringLiteral("转换已停止。");
    }
}

qint64 ProcessConverter::progress() const
{
    const qint64 pid = process_ && process_->state() == QProcess::Running ? process_->processId() : 0;
    // Reading /proc once a second is enough to see it work.
    if (pid > 0 && (!cpuRead_.isValid() || cpuRead_.elapsed() >= 1000)) {
        cpuTicks_ = GroupCpuTicks(pid_t(pid));
        cpuRead_.start();
    }
    return said_ + cpuTicks_;
}

int ProcessConverter::pictureFileLimit() const
{
    // What the converter needs besides the pictures: its libraries, fonts, the page and the PDF.
    constexpr rlim_t kOwnFiles = 256;
    constexpr rlim_t kMost = 1 << 20;
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return 512;
    const rlim_t hard = files.rlim_max == RLIM_INFINITY ? kMost : std::min(files.rlim_max, kMost);
    return int(std::max<rlim_t>(hard, 2 * kOwnFiles) - kOwnFiles);
}

bool ProcessConverter::start(const QStringList& arguments, QString* error)
{
    stop();
    const QString exe = program();
    if (exe.isEmpty()) {
        state_ = State::Failed;
        *error = kConverterMissingNotice;
        return false;
    }
    return run(exe, arguments);
}

bool ProcessConverter::startJoining(const QStringList& pieces, const QString& pdf, QString* error)
{
    stop();
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdfunite"));
    if (exe.isEmpty()) {
        state_ = State::Failed;
        *error = kJoinerMissingNotice;
        return false;
    }
    return run(exe, QStringList(pieces) << pdf);
}

bool ProcessConverter::run(const QString& exe, const QStringList& arguments)
{
    error_.clear();
    stderr_.clear();
    missedPicture_.clear();
    said_ = 0;
    cpuTicks_ = 0;
    cpuRead_.invalidate();
    auto* process = new QProcess;
    process_ = process;
    if (registry_)
        registry_->add(process);
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardOutputFile(QProcess::nullDevice());
    // The converter needs no screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(env);
    // A process group of its own, so that stopping it ends what it started;
    // should this program be killed, the converter goes with it.
    process->setChildProcessModifier([] {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A desktop session allows 1,024 open files unless a program asks
        // for more; past its limit the converter draws broken-picture signs
        // and still exits 0.
        rlimit files{};
        if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
            files.rlim_cur = files.rlim_max;
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
    });
    // A picture it could not load is named ("Error: Failed to load
    // file:///…/HanZi3.png"): such a document misses pictures, whatever the
    // converter's exit code.
    const auto heard = [this](const QByteArray& more) {
        said_ += more.size();
        const qsizetype from = stderr_.size();
        stderr_ += more;
        if (missedPicture_.isEmpty()) {
            const qsizetype at = stderr_.indexOf(kPictureNotLoaded, std::max<qsizetype>(0, from - kPictureNotLoaded.size()));
            const qsizetype end = at < 0 ? -1 : stderr_.indexOf('\n', at);
            if (at >= 0)
                missedPicture_ = QString::fromLocal8Bit(stderr_.mid(at, end < 0 ? -1 : end - at)).trimmed();
        }
        if (stderr_.size() > 8192)
            stderr_ = stderr_.right(8192);
    };
    QObject::connect(process, &QProcess::readyReadStandardError, process,
                     [process, heard] { heard(process->readAllStandardError()); });
    QObject::connect(process, &QProcess::finished, process,
                     [this, process, heard](int code, QProcess::ExitStatus status) {
        heard(process->readAllStandardError());
        const QString last = LastComplaint(stderr_);
        if (status == QProcess::CrashExit) {
            state_ = State::Failed;
            error_ = QStringLiteral("转换程序意外退出。");
        } else if (!missedPicture_.isEmpty()) {
            state_ = State::Failed;
            error_ = QStringLiteral("转换程序没有读入页面上的全部图片（%1）。").arg(missedPicture_);
        } else if (code == kConverterCannotWrite) {
            state_ = State::Failed;
            error_ = QStringLiteral("转换程序无法写出文档，磁盘可能已满或文件夹不可写（%1）。").arg(last);
        } else if (code != 0) {
            state_ = State::Failed;
            error_ = last.isEmpty() ? QStringLiteral("转换程序出错退出（代码 %1）。").arg(code) : last;
        } else {
            state_ = State::Ended;
            error_ = last;
        }
        process_ = nullptr;
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [this, process](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            state_ = State::Failed;
            error_ = process->errorString();
            process_ = nullptr;
            process->deleteLater();
        }
    });
    state_ = State::Running;
    process->start(exe, arguments);
    return true;
}

} // namespace lumo
