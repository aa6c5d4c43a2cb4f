#include "asr_runner.h"

#include "core/atomic_file.h"
#include "core/notice_sink.h"
#include "core/process_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringDecoder>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace lumo {

namespace {

constexpr int kEndGraceMs = 1000;

} // namespace

struct AsrRunner::Started {
    std::unique_ptr<QProcess> process;
    QStringDecoder decoder{QStringDecoder::Utf8};
    AsrRun run;
};

AsrRunner::AsrRunner(const AppPaths& paths, ProcessRegistry& registry, NoticeSink& notices)
    : paths_(paths), registry_(registry), notices_(notices)
{
}

AsrRunner::~AsrRunner()
{
    // They are asked to end; the registry deletes them once they have.
    endProcesses(false, AsrRun::Sentence);
}

void AsrRunner::startSentenceRun()
{
    endProcesses(false, AsrRun::Sentence);
    missingReported_ = false;
    start(AsrRun::Sentence, SentenceRunCommand(paths_, recording_));
}

void AsrRunner::startPhonemeRun()
{
    // Only an earlier phoneme run is ended: its output would no longer be read.
    endProcesses(true, AsrRun::Phoneme);
    start(AsrRun::Phoneme, PhonemeRunCommand(paths_, recording_));
}

void AsrRunner::stopRecogniser()
{
    endProcesses(false, AsrRun::Sentence);
}

void AsrRunner::setStartingCmn(const QString& values)
{
    QFile model(paths_.at(PathId::AsrModel) + QStringLiteral("/feat.params"));
    if (values.isEmpty() || !model.open(QIODevice::ReadOnly))
        return;
    QByteArray text;
    for (const QByteArray& line : model.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith("-cmninit"))
            text += line + '\n';
    text += "-cmninit " + values.toLatin1() + '\n';
    ownFeatureParams_ = writeFileAtomically(paths_.at(PathId::AsrFeatureParams), text);
}

void AsrRunner::start(AsrRun run, AsrCommand command)
{
    if (ownFeatureParams_)
        command.arguments << QStringLiteral("-featparams") << paths_.at(PathId::AsrFeatureParams);
    Slot& s = slot(run);
    s.command = command;
    {
        const std::lock_guard lock(s.mutex);
        s.output.clear();
    }
    auto started = std::make_unique<Started>();
    started->run = run;
    started->process = std::make_unique<QProcess>();
    QProcess* p = started->process.get();
    QStringDecoder* decoder = &started->decoder;
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    p->setProgram(command.program);
    p->setArguments(command.arguments);
#ifdef Q_OS_LINUX
    // A recogniser left behind by a crash would go on listening; it ends
    // with us instead.
    p->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    QObject::connect(p, &QProcess::readyReadStandardOutput, p,
                     [this, run, p, decoder] { append(run, p, *decoder); });
    QObject::connect(p, &QProcess::finished, p, [this, run, p](int code, QProcess::ExitStatus status) {
        // The launcher started but found no recogniser to run (the shell's
        // "cannot execute" and "not found").
        if (status == QProcess::NormalExit && (code == 126 || code == 127) && slot(run).process == p)
            reportMissing();
    });
    // Reported from the event loop; the turn does not wait for the start.
    QObject::connect(p, &QProcess::errorOccurred, p, [this, run, p](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || slot(run).process != p)
            return;
        slot(run).process = nullptr; // the output stays empty
        reportMissing();
    });
    registry_.add(p);
    s.process = p;
    processes_.push_back(std::move(started));
    p->start(QIODevice::ReadOnly);
}

void AsrRunner::endProcesses(bool sameRunOnly, AsrRun run)
{
    for (auto it = processes_.begin(); it != processes_.end();) {
        Started& started = **it;
        if (sameRunOnly && started.run != run) {
            ++it;
            continue;
        }
        QProcess* p = started.process.release();
        // What it prints from now on belongs to no run.
        QObject::disconnect(p, nullptr, nullptr, nullptr);
        if (slot(started.run).process == p)
            slot(started.run).process = nullptr;
        // The UI thread does not wait for it to go.
        registry_.endInBackground(p, kEndGraceMs);
        it = processes_.erase(it);
    }
}

void AsrRunner::append(AsrRun run, QProcess* process, QStringDecoder& decoder)
{
    const QString text = decoder.decode(process->readAllStandardOutput());
    Slot& s = slot(run);
    if (s.process != process)
        return;
    const std::lock_guard lock(s.mutex);
    s.output += text;
}

void AsrRunner::reportMissing()
{
    // Both runs of a turn fail together; the learner is told once.
    if (missingReported_)
        return;
    missingReported_ = true;
    notices_.showNotice(NoticeError, kRecogniserMissingNotice, 5);
}

QString AsrRunner::peekOutput(AsrRun run) const
{
    const Slot& s = slot(run);
    const std::lock_guard lock(s.mutex);
    return s.output;
}

void AsrRunner::clearOutput(AsrRun run)
{
    setOutput(run, QString());
}

void AsrRunner::setOutput(AsrRun run, const QString& text)
{
    Slot& s = slot(run);
    const std::lock_guard lock(s.mutex);
    s.output = text;
}

bool AsrRunner::isRunning(AsrRun run) const
{
    const QProcess* p = slot(run).process;
    return p && p->state() != QProcess::NotRunning;
}

qint64 AsrRunner::processId(AsrRun run) const
{
    return isRunning(run) ? slot(run).process->processId() : 0;
}

AsrCommand AsrRunner::lastCommand(AsrRun run) const
{
    return slot(run).command;
}

bool AsrRunner::waitForRunsToEnd(int timeoutMs)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    while (isRunning(AsrRun::Sentence) || isRunning(AsrRun::Phoneme)) {
        if (!deadline.isActive())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents(); // what was printed last
    return true;
}

} // namespace lumo
