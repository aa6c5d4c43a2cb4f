/*
 * Speaks text on worker threads, and renders it to memory on the caller's thread. speak numbers
 * the request, tells older workers to stop and starts a new one; run splits the text, and the
 * engine pushes sound through a callback that trims the opening silence, scales the volume and
 * writes to the output. The worker then records its number as finished, and the state comes from
 * comparing the two counters. The engines must be initialised before a voice can be chosen or
 * spoken; the rendering methods see to that themselves.
 */
#include "synth_voice.h"

#include "engines/voice/pcm_audio_out.h"
#include "engines/voice/pcm_resample.h"
#include "engines/voice/synthesis_pieces.h"

#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>

namespace lumo {

void applyVoiceVolume(std::int16_t* samples, std::size_t count, int volume)
{
    const int v = std::clamp(volume, 0, 100);
    if (v == 100)
        return;
    // The product is an int of at most 32,768 * 100, so it cannot overflow. The division rounds
    // toward zero: -5 at volume 50 gives -2.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(samples[i] * v / 100);
}

namespace {
std::size_t firstLoudSample(const std::int16_t* samples, std::size_t count)
{
    constexpr int kQuiet = 100; // -50 dB of full scale
    for (std::size_t i = 0; i < count; ++i)
        if (samples[i] > kQuiet || samples[i] < -kQuiet)
            return i;
    return count;
}
} // namespace

SynthVoice::SynthVoice()
    : flite_(std::make_shared<FliteSynthesizer>()), espeak_(std::make_shared<EspeakSynthesizer>()),
      counters_(std::make_shared<Counters>())
{
}

SynthVoice::~SynthVoice()
{
    cutOff();
    // A cut worker ends within one block of sound; one stuck in the sound
    // system must not hang the program's exit, so it is left running (and
    // its thread object is not destroyed, which would abort).
    const QDeadlineTimer deadline(kWorkerExitLimitMs);
    // The deadline is shared, so the wait is five seconds in total however many workers are left.
    for (Worker& w : workers_) {
        if (!w.thread->wait(deadline)) {
            qWarning("SynthVoice: a speech worker did not end in time; left running");
            (void)w.thread.release();
        }
    }
}

bool SynthVoice::initialiseEngines()
{
    if (enginesReady_)
        return true;
    // A failed attempt is repeated on the next call, so the list starts empty. Flite's voices come
    // first, and this order is the index setVoice takes.
    tokens_.clear();
    const bool flite = flite_->initialise();
    if (flite)
        for (const SynthVoiceInfo& v : flite_->voices())
            tokens_.push_back({flite_, v});
    const bool espeak = espeak_->initialise();
    if (espeak)
        for (const SynthVoiceInfo& v : espeak_->voices())
            tokens_.push_back({espeak_, v});
    enginesReady_ = flite || espeak;
    return enginesReady_;
}

bool SynthVoice::open()
{
    // Asking for the devices here also sets up Qt's sound system on this
    // (the user-interface) thread rather than on a worker.
    const bool output = !QMediaDevices::defaultAudioOutput().isNull();
    // The engines load even without an output device, so synthesize still works then.
    return initialiseEngines() && output;
}

QStringList SynthVoice::tokenNames() const
{
    QStringList names;
    for (const Token& t : tokens_)
        names << t.info.tokenName;
    return names;
}

bool SynthVoice::setVoice(int index)
{
    // A refused index keeps the previous choice, so current_ stays valid while tokens_ has
    // entries.
    if (index < 0 || index >= static_cast<int>(tokens_.size()))
        return false;
    current_ = index;
    return true;
}

int SynthVoice::sampleRate() const
{
    return tokens_.empty() ? 16000 : tokens_[static_cast<std::size_t>(current_)].info.sampleRate;
}

void SynthVoice::speak(const QString& text)
{
    if (tokens_.empty())
        return;
    reapWorkers();
    // Must come before the new worker joins the list, or that one would be cut as well. The older
    // workers are not waited for.
    cutOff();
    // From here the state is Speaking: with requested 5 and finished 4 it stays so until worker 5
    // ends.
    const std::uint64_t request = ++counters_->requested;
    Worker w;
    w.flags = std::make_shared<WorkerFlags>();
    const Token token = tokens_[static_cast<std::size_t>(current_)];
    // A QThread rather than a bare thread: the sound output's objects expect one.
    w.thread.reset(QThread::create([counters = counters_, flags = w.flags, request, text, token, rate = rate_,
                                    volume = volume_] { run(counters, flags, request, text, token, rate, volume); }));
    w.thread->start();
    workers_.push_back(std::move(w));
}

void SynthVoice::run(const std::shared_ptr<Counters>& counters, const std::shared_ptr<WorkerFlags>& flags,
                     std::uint64_t request, const QString& text, const Token& token, int rate, int volume)
{
    WorkerFlags& worker = *flags;
    PcmAudioOut out;
    bool opened = false;
    bool announced = false;
    std::vector<std::int16_t> piece;
    const PcmChunkSink sink = [&](const std::int16_t* samples, std::size_t count) {
        if (worker.cut.load())
            return false;
        if (!announced) {
            // The pause a voice puts before a text would only delay the
            // learner; sound starts a few milliseconds before the first loud sample.
            const std::size_t onset = firstLoudSample(samples, count);
            // Nothing but quiet: skip the block and keep looking for the onset. A text that is
            // quiet throughout does not open the output.
            if (onset == count)
                return true;
            // At 16,000 Hz the lead is 80 samples, 5 ms: an onset at 500 drops the first 420, an
            // onset below 80 drops none.
            const std::size_t lead = std::min<std::size_t>(onset, token.info.sampleRate / 200);
            samples += onset - lead;
            count -= onset - lead;
        }
        if (!opened) {
            if (!out.open(token.info.sampleRate))
                return false;
            opened = true;
        }
        piece.assign(samples, samples + count);
        applyVoiceVolume(piece.data(), piece.size(), volume);
        const bool ok = out.write(piece.data(), piece.size(), worker.cut);
        if (ok && !announced) {
            announced = true;
            // An older worker must not overwrite the time of a newer text.
            if (request == counters->requested.load())
                counters->firstSoundAt = std::chrono::steady_clock::now().time_since_epoch().count();
        }
        return ok;
    };
    // Piece by piece: the libraries keep a whole text in memory.
    for (const QString& piece : splitForSynthesis(text)) {
        if (worker.cut.load() || !token.engine->synthesize(token.info, piece, rate, sink))
            break;
    }
    if (opened)
        out.drain(worker.cut);
    out.close();
    // Raises finished to this request but never lowers it: a cut worker 4 that ends after worker 5
    // leaves 5 in place. It follows the close, so that Done means the output has been let go.
    std::uint64_t done = counters->finished.load();
    while (done < request && !counters->finished.compare_exchange_weak(done, request)) {
    }
    worker.finished = true;
}

void SynthVoice::reapWorkers()
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->flags->finished.load()) {
            // The flag is set just before the thread returns; destroying a QThread that still runs
            // aborts the program, so wait out the rest.
            it->thread->wait();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceRunningState SynthVoice::runningState() const
{
    return counters_->finished.load() < counters_->requested.load() ? VoiceRunningState::Speaking
                                                                    : VoiceRunningState::Done;
}

void SynthVoice::cutOff()
{
    // Sets flags without waiting. A worker notices at its next block, while writing or draining,
    // or between pieces, and the state stays Speaking until it ends.
    for (Worker& w : workers_)
        w.flags->cut = true;
}

bool SynthVoice::synthesizeTo(const QString& text, int sampleRate,
                              const std::function<bool(const std::int16_t*, std::size_t)>& sink)
{
    if (!initialiseEngines() || tokens_.empty())
        return false;
    bool any = false;
    for (const QString& piece : splitForSynthesis(text)) {
        // A failure here returns false even though earlier pieces have already gone to the sink.
        const auto pcm = synthesize(piece, sampleRate);
        if (!pcm)
            return false;
        any = any || !pcm->empty();
        if (!pcm->empty() && !sink(pcm->data(), pcm->size()))
            return false;
    }
    return any;
}

std::optional<std::vector<std::int16_t>> SynthVoice::synthesize(const QString& text, int sampleRate)
{
    if (!initialiseEngines() || tokens_.empty())
        return std::nullopt;
    const Token& token = tokens_[static_cast<std::size_t>(current_)];
    std::vector<std::int16_t> pcm;
    const bool ok = token.engine->synthesize(token.info, text, rate_, [&](const std::int16_t* s, std::size_t n) {
        pcm.insert(pcm.end(), s, s + n);
        return true;
    });
    if (!ok)
        return std::nullopt;
    applyVoiceVolume(pcm.data(), pcm.size(), volume_);
    return resamplePcm(pcm.data(), pcm.size(), token.info.sampleRate, sampleRate);
}

} // namespace lumo
