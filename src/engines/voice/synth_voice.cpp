/*
 * Speaks each request on a worker thread and also synthesises into memory on the caller's thread.
 * speakRuns() cuts the earlier workers, numbers the request and starts run(), which sends each
 * piece of text through its engine, SpeechEdges and PcmAudioOut. Two shared counters, requested
 * and finished, tell whether speech is going on. Workers hold shared pointers and copies, not this
 * object, so one left running at exit still has valid data. initialiseEngines() must have filled
 * the token list before anything can be spoken.
 */
#include "synth_voice.h"

#include "engines/voice/pcm_audio_out.h"
#include "engines/voice/pcm_resample.h"
#include "engines/voice/speech_edges.h"
#include "engines/voice/synthesis_pieces.h"

#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>

namespace lumo {

// Scales in place, with the volume clamped to 0 to 100. The product is an int, so it cannot
// overflow 16 bits before the division: 20000 at volume 50 is 1000000 / 100 = 10000.
void applyVoiceVolume(std::int16_t* samples, std::size_t count, int volume)
{
    const int v = std::clamp(volume, 0, 100);
    if (v == 100)
        return;
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(samples[i] * v / 100);
}

SynthVoice::SynthVoice()
    : flite_(std::make_shared<FliteSynthesizer>()), espeak_(std::make_shared<EspeakSynthesizer>()),
      counters_(std::make_shared<Counters>()),
      hold_([counters = counters_] { return counters->finished.load() < counters->requested.load(); },
            kHoldAfterSpeech)
{
}

SynthVoice::~SynthVoice()
{
    cutOff();
    // A cut worker ends within one block of sound; one stuck in the sound
    // system must not hang the program's exit, so it is left running (and
    // its thread object is not destroyed, which would abort).
    const QDeadlineTimer deadline(kWorkerExitLimitMs);
    for (Worker& w : workers_) {
        if (!w.thread->wait(deadline)) {
            qWarning("SynthVoice: a speech worker did not end in time; left running");
            (void)w.thread.release();
        }
    }
}

// Either engine is enough, but both are tried. Flite's voices come first and espeak's after them,
// and a token's place in this list is the index that setVoice() takes. After a failure the next
// call tries again from an empty list.
bool SynthVoice::initialiseEngines()
{
    if (enginesReady_)
        return true;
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
    // Whether the sound server offers an output; the workers play through
    // connections of their own (PcmAudioOut).
    const bool output = !QMediaDevices::defaultAudioOutput().isNull();
    // The engines are set up even without an output, so synthesising into memory can still work.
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
    speakRuns({{text, current_, rate_, volume_}});
}

void SynthVoice::speakRuns(const std::vector<VoicedRun>& runs)
{
    // Returns before a request is counted; one that no worker finishes would leave the state at
    // Speaking.
    if (tokens_.empty())
        return;
    reapWorkers();
    // Must come before the new worker joins the list, since cutOff() marks every worker in it.
    cutOff();
    // Counted before the thread starts, so runningState() answers Speaking from this call on.
    const std::uint64_t request = ++counters_->requested;
    hold_.keep();
    Worker w;
    w.flags = std::make_shared<WorkerFlags>();
    std::vector<Run> spoken;
    for (const VoicedRun& r : runs) {
        // A run with an unknown voice index is spoken by the current voice.
        const bool known = r.voice >= 0 && r.voice < static_cast<int>(tokens_.size());
        spoken.push_back({r.text, tokens_[static_cast<std::size_t>(known ? r.voice : current_)], r.rate, r.volume});
    }
    // A QThread: its wait takes a deadline (see the destructor).
    w.thread.reset(QThread::create([counters = counters_, flags = w.flags, request, spoken = std::move(spoken)] {
        run(counters, flags, request, spoken);
    }));
    w.thread->start();
    workers_.push_back(std::move(w));
}

void SynthVoice::run(const std::shared_ptr<Counters>& counters, const std::shared_ptr<WorkerFlags>& flags,
                     std::uint64_t request, const std::vector<Run>& runs)
{
    WorkerFlags& worker = *flags;
    PcmAudioOut out;
    int outRate = 0;
    bool announced = false;
    // Opens the output when the first sound arrives and again when the rate changes. An empty
    // piece counts as success; false means cut off or a failed output, and ends the speech.
    const auto play = [&](std::vector<std::int16_t> samples, int sampleRate, int volume) {
        if (samples.empty())
            return true;
        if (worker.cut.load())
            return false;
        if (!out.isOpen() || outRate != sampleRate) {
            if (!out.open(sampleRate))
                return false;
            outRate = sampleRate;
        }
        applyVoiceVolume(samples.data(), samples.size(), volume);
        const bool ok = out.write(samples.data(), samples.size(), worker.cut);
        if (ok && !announced) {
            announced = true;
            // A cut worker must not overwrite the time of a newer request.
            if (request == counters->requested.load())
                counters->firstSoundAt = std::chrono::steady_clock::now().time_since_epoch().count();
        }
        return ok;
    };
    // The voice's own silence before the speech and after it is left out.
    std::optional<SpeechEdges> edges;
    int edgesRate = 0;
    int lastVolume = 100;
    bool ok = true;
    for (const Run& r : runs) {
        const int rate = r.token.info.sampleRate;
        // Runs of equal rate share one output and one SpeechEdges. From 16,000 to 22,050 Hz, the
        // first voice's fade is played and drained before close(), which would drop what is still
        // buffered. Leading silence is trimmed again only if nothing has been heard yet.
        if (edges && edgesRate != rate) {
            // Another voice's sound goes to an output of its own; its own
            // pause before its first sound is the pause between the two.
            const bool heard = edges->heardSound();
            ok = play(edges->finish(), edgesRate, lastVolume);
            out.drain(worker.cut);
            out.close();
            edges.emplace(rate, !heard);
        } else if (!edges) {
            edges.emplace(rate);
        }
        edgesRate = rate;
        lastVolume = r.volume;
        const PcmChunkSink sink = [&](const std::int16_t* samples, std::size_t count) {
            // The cut is tested here as well, because play() answers true for an empty piece
            // without looking at it.
            return !worker.cut.load() && play(edges->take(samples, count), rate, r.volume);
        };
        // Piece by piece: the libraries keep a whole text in memory.
        for (const QString& piece : splitForSynthesis(r.text)) {
            // One failed piece ends the whole speech; the sound already written is still drained
            // below unless it is cut.
            if (!ok || worker.cut.load() || !r.token.engine->synthesize(r.token.info, piece, r.rate, sink)) {
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
    }
    if (ok && edges)
        play(edges->finish(), edgesRate, lastVolume);
    if (out.isOpen())
        out.drain(worker.cut);
    out.close();
    // Raises finished to this request and never lowers it. If request 3 ends before request 2,
    // finished is 3 and worker 2 leaves it alone; a failed exchange reloads `done` for the next
    // test.
    std::uint64_t done = counters->finished.load();
    while (done < request && !counters->finished.compare_exchange_weak(done, request)) {
    }
    // Set last, so that the wait in reapWorkers() is short.
    worker.finished = true;
}

void SynthVoice::reapWorkers()
{
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->flags->finished.load()) {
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

// Only sets the flags and returns; the state stays Speaking until the newest worker has counted
// itself finished.
void SynthVoice::cutOff()
{
    for (Worker& w : workers_)
        w.flags->cut = true;
}

// Runs on the caller's thread. Pieces reach the sink as they are made, so some may have been
// delivered before a false; false also means that no sound came at all.
bool SynthVoice::synthesizeTo(const QString& text, int sampleRate,
                              const std::function<bool(const std::int16_t*, std::size_t)>& sink)
{
    if (!initialiseEngines() || tokens_.empty())
        return false;
    bool any = false;
    for (const QString& piece : splitForSynthesis(text)) {
        const auto pcm = synthesize(piece, sampleRate);
        if (!pcm)
            return false;
        any = any || !pcm->empty();
        if (!pcm->empty() && !sink(pcm->data(), pcm->size()))
            return false;
    }
    return any;
}

// Uses the current voice, rate and volume. nullopt means failure, while an empty result means the
// engine succeeded without making sound.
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
