#include "command_listener.h"

#include "core/notice_sink.h"
#include "core/process_registry.h"

#include <QProcess>

namespace lumo {

CommandListener::CommandListener(const AppPaths& paths, const PronunciationDictionary& dictionary,
                                 ProcessRegistry& processes, NoticeSink& notices, QObject* parent)
    : QObject(parent), paths_(paths), dictionary_(dictionary), processes_(processes), notices_(notices)
{
}

CommandListener::~CommandListener()
{
    release();
}

CommandGrammarResult CommandListener::fail(CommandGrammarResult result, const QString& notice)
{
    error_ = result;
    notices_.showNotice(NoticeError, notice, 5);
    return result;
}

CommandGrammarResult CommandListener::load()
{
    release();
    const CommandGrammarResult prepared = PrepareCommandModel(paths_, dictionary_, readings_, &model_);
    if (prepared == GrammarNotRead)
        return fail(GrammarNotRead, kGrammarReadFailedNotice);
    if (prepared == GrammarNotWritten)
        return fail(GrammarNotWritten, kGrammarRulesFailedNotice);
    if (recording_.isEmpty() && microphones_ && microphones_() == 0)
        return fail(GrammarNoSound, kGrammarSoundFailedNotice);

    const AsrCommand command = CommandRunCommand(paths_, recording_);
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == process_)
            read();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (process == process_ && e == QProcess::FailedToStart)
            fail(GrammarNoSound, kGrammarSoundFailedNotice);
    });
    processes_.add(process);
    process_ = process;
    pending_.clear();
    error_ = GrammarLoaded;
    process->start(command.program, command.arguments, QIODevice::ReadOnly);
    return GrammarLoaded;
}

void CommandListener::release()
{
    if (!process_)
        return;
    QProcess* process = process_;
    process_ = nullptr;
    QObject::disconnect(process, nullptr, this, nullptr);
    processes_.endInBackground(process, 1000);
}

bool CommandListener::listening() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

void CommandListener::read()
{
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
        const CommandResult result = ReadCommandResult(model_, line);
        if (result.kind == CommandResult::Phrase) {
            falseRecognition = false;
            recognisedPhrase = result.phrase.trimmed();
            emit phraseRecognised(recognisedPhrase);
        } else if (result.kind == CommandResult::Other) {
            falseRecognition = true;
            emit otherSpeechHeard();
        }
    }
}

} // namespace lumo
