/*
 * Prepares a model from the grammar, runs the recogniser as a child process and turns its output
 * lines into signals and the two public result fields. Loading, directly or on the worker, ends in
 * the same start step, which launches the process. Output is ignored as answers until the process
 * has settled; from then on each utterance end announces readiness. A generation number and the
 * current process pointer keep late results of an abandoned loading or process from having any
 * effect.
 */
#include "command_listener.h"

#include "core/notice_sink.h"
#include "core/process_registry.h"
#include "engines/recogniser/recognition_markers.h"

#include <QProcess>

namespace lumo {

CommandListener::CommandListener(const AppPaths& paths, const PronunciationDictionary& dictionary,
                                 ProcessRegistry& processes, NoticeSink& notices, QObject* parent)
    : QObject(parent), paths_(paths), dictionary_(dictionary), processes_(processes), notices_(notices)
{
    settle_.setSingleShot(true);
    connect(&settle_, &QTimer::timeout, this, &CommandListener::settle);
}

CommandListener::~CommandListener()
{
    release();
}

CommandGrammarResult CommandListener::fail(CommandGrammarResult result, const QString& notice)
{
    // Keeps the failure for later queries as well as returning it, so the callers can report and
    // leave in one statement.
    error_ = result;
    notices_.showNotice(NoticeError, notice, 5);
    return result;
}

CommandGrammarResult CommandListener::load()
{
    release();
    CommandModel model;
    const CommandGrammarResult prepared = PrepareCommandModel(paths_, dictionary_, readings_, &model);
    return start(prepared, std::move(model));
}

void CommandListener::loadInBackground()
{
    release();
    // Releasing has already raised the number once; the value taken here belongs to this loading
    // alone, and any later release or loading makes it differ.
    const int generation = ++generation_;
    pool_.setMaxThreadCount(1);
    // Paths and readings are copied because the owner may change them meanwhile. The dictionary is
    // used by reference, so it must outlive the worker.
    pool_.start([this, generation, paths = paths_, readings = readings_] {
        CommandModel model;
        const CommandGrammarResult prepared = PrepareCommandModel(paths, dictionary_, readings, &model);
        QMetaObject::invokeMethod(
            this,
            [this, generation, prepared, model = std::move(model)]() mutable {
                // Runs on the listener's own thread, where the generation is also changed, so the
                // comparison needs no lock. On a mismatch neither the process is started nor the
                // signal sent.
                if (generation == generation_)
                    emit loaded(start(prepared, std::move(model)));
            },
            Qt::QueuedConnection);
    });
}

CommandGrammarResult CommandListener::start(CommandGrammarResult prepared, CommandModel model)
{
    model_ = std::move(model);
    if (prepared == GrammarNotRead)
        return fail(GrammarNotRead, kGrammarReadFailedNotice);
    if (prepared == GrammarNotWritten)
        return fail(GrammarNotWritten, kGrammarRulesFailedNotice);
    // Microphones are counted only when no recording is set and a counting function was given;
    // without one, loading goes on.
    if (recording_.isEmpty() && microphones_ && microphones_() == 0)
        return fail(GrammarNoSound, kGrammarSoundFailedNotice);
    // Set before the process starts, so that a launch failure reported by the process replaces it
    // and is not overwritten.
    error_ = GrammarLoaded;
    restartedForNoise_ = false;
    startProcess();
    return GrammarLoaded;
}

void CommandListener::startProcess()
{
    const AsrCommand command = CommandRunCommand(paths_, recording_, endSilenceFrames_);
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        // Output of a process that has since been replaced is left alone.
        if (process == process_)
            read();
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (process == process_ && e == QProcess::FailedToStart)
            fail(GrammarNoSound, kGrammarSoundFailedNotice);
    });
    processes_.add(process);
    // Assigned before the launch below, since the handlers above act only for the current process.
    process_ = process;
    pending_.clear();
    // A recording has no room to settle in.
    settled_ = !recording_.isEmpty();
    // The settling clock stands still until the first utterance end marker sets it to 0.
    settlingMs_ = -1;
    heardNoise_ = false;
    utteranceOpen_ = false;
    process->start(command.program, command.arguments, QIODevice::ReadOnly);
}

void CommandListener::endProcess()
{
    settle_.stop();
    QProcess* process = process_;
    // The pointer is cleared and the signals are cut before the process is handed over, so nothing
    // it still does reaches this listener.
    process_ = nullptr;
    QObject::disconnect(process, nullptr, this, nullptr);
    processes_.endInBackground(process, 1000);
}

void CommandListener::settle()
{
    // Each tick adds 100 ms. In a quiet room the fifth tick reaches 500 and settling ends; if an
    // utterance is open then and closes at about 1250 ms, it ends at the 1300 tick, and at 4000 it
    // ends in any case.
    settlingMs_ += kSettleStepMs;
    if ((settlingMs_ < kStartupQuietMs || utteranceOpen_) && settlingMs_ < kStartupLimitMs) {
        settle_.start(kSettleStepMs);
        return;
    }
    // An utterance heard in the room's noise while starting has taught the
    // recogniser the noise's cepstral mean, and the first answer would be
    // misheard: it starts once more (a second start hears none).
    if (heardNoise_ && !restartedForNoise_) {
        // Starting the process clears the noise flag but not this one, so there is at most one
        // restart for each loading.
        restartedForNoise_ = true;
        endProcess();
        startProcess();
        return;
    }
    settled_ = true;
    emit ready();
}

void CommandListener::release()
{
    // Raised even when no process runs, because a loading may still be on the worker.
    ++generation_;
    if (process_)
        endProcess();
}

bool CommandListener::listening() const
{
    return process_ && process_->state() != QProcess::NotRunning;
}

void CommandListener::read()
{
    // Output arrives in arbitrary pieces; a line without its line feed yet stays here for the next
    // read.
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(pending_.left(end));
        pending_.remove(0, end + 1);
        if (line.contains(kUtteranceStartMarker)) {
            utteranceOpen_ = true;
            // Only an utterance that begins before settling counts as noise; once set, the flag
            // holds until the next process start.
            heardNoise_ = heardNoise_ || !settled_;
            continue;
        }
        if (line.contains(kUtteranceEndMarker)) {
            utteranceOpen_ = false;
            if (settled_) {
                emit ready();
            } else if (settlingMs_ < 0) {
                // Started by the first end marker only; later ones during settling do not set the
                // clock back.
                settlingMs_ = 0;
                settle_.start(kSettleStepMs);
            }
            continue;
        }
        if (!settled_)
            continue; // what the recogniser heard while starting
        const CommandResult result = ReadCommandResult(model_, line);
        if (result.kind == CommandResult::Phrase) {
            // Each result replaces the previous one, but other speech leaves an earlier phrase in
            // place until it is taken.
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
