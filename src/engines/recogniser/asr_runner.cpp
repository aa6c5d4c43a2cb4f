/*
 * Runs each turn's decoders on a thread of the turn's own and gathers their text for the thread
 * that owns the runner. startSentenceRun makes a Turn and leaves its launch to the event loop, so
 * startPhonemeRun can still add to it; launch then loads the decoders and feeds an UtteranceLoop
 * from the microphone or a recording. Text and samples come back through Outputs under its mutex,
 * notices and the listener's call through events queued to context_. Both ways compare the Turn
 * with the current one, so late results of an ended turn are dropped.
 */
#include "asr_runner.h"

#include "core/atomic_file.h"
#include "core/notice_sink.h"
#include "engines/recogniser/audio_input.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/sphinx_decoder.h"
#include "engines/recogniser/utterance_loop.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <atomic>
#include <thread>

namespace lumo {

namespace {

// Samples per read: 30 ms, so the end of an utterance is seen within 30 ms.
constexpr int kChunkSamples = 480;

} // namespace

// What the turns' threads write: the two outputs, each kept for the turn
// that is read now.
struct AsrRunner::Outputs {
    mutable std::mutex mutex;
    std::array<QString, 2> text;
    QByteArray utterance;
    // Compared by address and never dereferenced, so it need not keep the Turn alive. Null between
    // turns, when the threads' text is dropped.
    const Turn* current = nullptr;
};

// The flags are atomic because both threads use them while the turn runs. The arguments, the
// recording and withPhonemes are settled before launch starts the thread, which then only reads
// them, so they need no lock.
struct AsrRunner::Turn {
    std::atomic<bool> stop{false};
    // True from creation, not from launch: a turn still waiting for the event loop already counts
    // as running.
    std::atomic<bool> running{true};
    std::atomic<bool> phonemeRunning{false};
    bool withPhonemes = false;
    bool launched = false;
    QStringList sentenceArguments;
    QStringList phonemeArguments;
    QStringList wordCheckArguments;
    QString recording;
    std::thread thread;

    // The thread uses this object through a plain pointer, so it must have ended before the fields
    // go. A turn that was never launched has nothing to join.
    ~Turn()
    {
        stop = true;
        if (thread.joinable())
            thread.join();
    }
};

AsrRunner::AsrRunner(const AppPaths& paths, NoticeSink& notices)
    : paths_(paths), notices_(notices), outputs_(std::make_shared<Outputs>())
{
}

AsrRunner::~AsrRunner()
{
    // Moves a launched turn to ending_, already told to stop, so that clearing the list joins it
    // too.
    endTurn();
    ending_.clear(); // joins their threads
}

void AsrRunner::startSentenceRun()
{
    endTurn();
    missingReported_ = false;
    // A mean that has been written stays in use for later turns; after a failed write the flag is
    // false and the first line's mean is tried here.
    if (!ownFeatureParams_)
        writeStartingCmn(firstLineCmn());
    auto turn = std::make_shared<Turn>();
    const bool microphone = recording_.isEmpty();
    turn->sentenceArguments = SentenceDecoderArguments(paths_, microphone);
    turn->phonemeArguments = PhonemeDecoderArguments(paths_, microphone);
    turn->wordCheckArguments = WordCheckDecoderArguments(paths_, microphone);
    if (ownFeatureParams_)
        for (QStringList* a : {&turn->sentenceArguments, &turn->phonemeArguments, &turn->wordCheckArguments})
            *a << QStringLiteral("-featparams") << paths_.at(PathId::AsrFeatureParams);
    turn->recording = recording_;
    arguments_[0] = turn->sentenceArguments;
    arguments_[1].clear();
    {
        const std::lock_guard lock(outputs_->mutex);
        // The phoneme text stays as it is until startPhonemeRun empties it.
        outputs_->text[0].clear();
        outputs_->utterance.clear();
        outputs_->current = turn.get();
    }
    turn_ = turn;
    // The phoneme run is added in the same step; the thread starts after it.
    QTimer::singleShot(0, &context_, [this, weak = std::weak_ptr<Turn>(turn)] {
        // The weak pointer does not keep an ended turn alive: if it was stopped or replaced before
        // this event came, nothing is launched.
        if (const auto t = weak.lock(); t && t == turn_)
            launch();
    });
}

void AsrRunner::startPhonemeRun()
{
    // The thread reads withPhonemes once, while loading, so a call after the launch could not add
    // the run and leaves the outputs alone.
    if (!turn_ || turn_->launched)
        return;
    turn_->withPhonemes = true;
    turn_->phonemeRunning = true;
    arguments_[1] = turn_->phonemeArguments;
    const std::lock_guard lock(outputs_->mutex);
    outputs_->text[1].clear();
}

void AsrRunner::stopRecogniser()
{
    endTurn();
}

void AsrRunner::endTurn()
{
    // Threads that have finished are joined; the others are told to stop and
    // joined on a later turn, so the window never waits for a decoder load.
    std::erase_if(ending_, [](const std::shared_ptr<Turn>& t) { return !t->running; });
    if (!turn_)
        return;
    turn_->stop = true;
    {
        const std::lock_guard lock(outputs_->mutex);
        outputs_->current = nullptr;
    }
    // A turn that was never launched has no thread to wait for and is freed by the reset below.
    if (turn_->launched)
        ending_.push_back(turn_);
    turn_.reset();
}

void AsrRunner::launch()
{
    Turn* turn = turn_.get();
    turn->launched = true;
    std::shared_ptr<Outputs> outputs = outputs_;
    const auto write = [outputs, turn](AsrRun run, const QString& text) {
        if (text.isEmpty())
            return;
        const std::lock_guard lock(outputs->mutex);
        if (outputs->current == turn)
            outputs->text[static_cast<int>(run)] += text;
    };
    // The context lives until every thread has been joined (destructor).
    QObject* context = &context_;
    // Queued, so the step runs in the runner's thread, where turn_ and the listener need no lock.
    // The turn is compared on arrival because it may have ended while the event waited.
    const auto post = [this, context, turn](std::function<void(AsrRunner&)> step) {
        QMetaObject::invokeMethod(
            context,
            [this, turn, step] {
                if (turn_.get() == turn)
                    step(*this);
            },
            Qt::QueuedConnection);
    };
    // With a shared pointer the thread could become the Turn's last owner, and ~Turn would then
    // join the thread from itself. Instead turn_ or ending_ holds the Turn until the join.
    turn->thread = std::thread([turn, write, post, outputs] {
        const auto finished = [turn] {
            turn->phonemeRunning = false;
            // Cleared last, since endTurn takes it as the sign that a join will wait only while
            // the thread frees its decoders and input.
            turn->running = false;
        };
        SphinxDecoder sentence(turn->sentenceArguments);
        write(AsrRun::Sentence, sentence.takeLog());
        if (!sentence.ok()) {
            post([](AsrRunner& r) { r.reportMissing(); });
            return finished();
        }
        std::unique_ptr<SphinxDecoder> phoneme;
        if (turn->withPhonemes) {
            phoneme = std::make_unique<SphinxDecoder>(turn->phonemeArguments);
            write(AsrRun::Phoneme, phoneme->takeLog());
            // The turn goes on with the sentence run alone; what the failed decoder logged is
            // already in the phoneme output.
            if (!phoneme->ok()) {
                phoneme.reset();
                turn->phonemeRunning = false;
            }
        }
        // Without it every word counts as said, as before.
        std::unique_ptr<SphinxDecoder> wordCheck;
        if (phoneme) {
            wordCheck = std::make_unique<SphinxDecoder>(turn->wordCheckArguments);
            if (!wordCheck->ok())
                wordCheck.reset();
        }
        std::unique_ptr<AudioInput> input;
        QString inputError;
        if (turn->recording.isEmpty()) {
            auto microphone = std::make_unique<MicrophoneInput>();
            if (!microphone->ok())
                inputError = QStringLiteral("Failed to open audio device");
            input = std::move(microphone);
        } else {
            auto recording = std::make_unique<RecordingInput>(turn->recording);
            inputError = recording->error();
            input = std::move(recording);
        }
        if (!inputError.isEmpty()) {
            const QString line = QStringLiteral("FATAL: ") + inputError + QLatin1Char('\n');
            write(AsrRun::Sentence, line);
            if (phoneme)
                write(AsrRun::Phoneme, line);
            return finished();
        }
        UtteranceLoop loop(sentence, phoneme.get(), wordCheck.get(), write, [post, outputs, turn](QByteArray samples) {
            {
                // Stored before the listener's call is queued, so lastUtterance returns these
                // samples when the listener runs.
                const std::lock_guard lock(outputs->mutex);
                if (outputs->current == turn)
                    outputs->utterance = std::move(samples);
            }
            post([](AsrRunner& r) {
                if (r.listener_)
                    r.listener_();
            });
        });
        if (loop.begin()) {
            std::array<qint16, kChunkSamples> samples{};
            while (!turn->stop) {
                const int n = input->read(samples.data(), kChunkSamples);
                if (n < 0)
                    break;
                // Nothing to read yet, unlike a negative count, which ends the input. The pause
                // keeps the loop from spinning, and stop is looked at again after it.
                if (n == 0) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    continue;
                }
                loop.feed(samples.data(), n);
            }
            // Reached with stop unset when the input ended by itself; a stopped turn's results
            // would be dropped anyway.
            if (!turn->stop)
                loop.finish();
        }
        finished();
    });
}

void AsrRunner::reportMissing()
{
    // Both runs of a turn fail together; the learner is told once.
    if (missingReported_)
        return;
    missingReported_ = true;
    notices_.showNotice(NoticeError, kRecogniserMissingNotice, 5);
}

void AsrRunner::setStartingCmn(const QString& values)
{
    writeStartingCmn(values);
    // Made again after every line, and a damaged one is ignored: no flush
    // to disk at the end of each line.
    if (rememberVoice_ && IsCepstralMean(values))
        writeScratchFile(paths_.at(PathId::PupilVoiceMean), values.toLatin1() + '\n');
}

QString AsrRunner::firstLineCmn() const
{
    if (rememberVoice_) {
        QFile saved(paths_.at(PathId::PupilVoiceMean));
        // A file that is not a mean (damaged, or a stranger's) is ignored.
        if (saved.open(QIODevice::ReadOnly)) {
            // A mean is one short line, so the limit matters only for a wrong file. Trimming takes
            // off the newline setStartingCmn adds.
            const QString values = QString::fromLatin1(saved.read(1024)).trimmed();
            if (IsCepstralMean(values))
                return values;
        }
    }
    return kLearnersCmn;
}

// Copies the model's parameters with the starting mean replaced: "-nfilt 25" and "-cmninit 40,3"
// with the values "52,3" become "-nfilt 25" and "-cmninit 52,3". With no values or no readable
// model file, ownFeatureParams_ and the earlier file stay as they were; a failed write clears the
// flag, and turns then get no "-featparams".
void AsrRunner::writeStartingCmn(const QString& values)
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

QString AsrRunner::peekOutput(AsrRun run) const
{
    const std::lock_guard lock(outputs_->mutex);
    return outputs_->text[static_cast<int>(run)];
}

void AsrRunner::clearOutput(AsrRun run)
{
    setOutput(run, QString());
}

// Works with or without a turn; a turn still running may append to the new text.
void AsrRunner::setOutput(AsrRun run, const QString& text)
{
    const std::lock_guard lock(outputs_->mutex);
    outputs_->text[static_cast<int>(run)] = text;
}

// The phoneme run may end first, when its decoder fails to load, but never outlasts the sentence
// run here. An ended turn counts as not running at once, even while its thread is still stopping.
bool AsrRunner::isRunning(AsrRun run) const
{
    if (!turn_ || !turn_->running)
        return false;
    return run == AsrRun::Sentence || turn_->phonemeRunning;
}

// Emptied when a turn starts but kept when it ends, so the samples can still be fetched after
// stopRecogniser.
QByteArray AsrRunner::lastUtterance() const
{
    const std::lock_guard lock(outputs_->mutex);
    return outputs_->utterance;
}

QStringList AsrRunner::lastArguments(AsrRun run) const
{
    return arguments_[static_cast<int>(run)];
}

// Belongs in the runner's thread, whose events it processes: without them neither the launch nor
// the deadline would come. A timeout returns false and leaves the turn running; with no turn it
// returns true.
bool AsrRunner::waitForRunsToEnd(int timeoutMs)
{
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    while (isRunning(AsrRun::Sentence) || isRunning(AsrRun::Phoneme)) {
        if (!deadline.isActive())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (isRunning(AsrRun::Sentence))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QCoreApplication::processEvents(); // what the turn reported last
    return true;
}

} // namespace lumo
