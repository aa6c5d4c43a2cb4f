/*
 * Drives one PocketSphinx decoder from model loading to results, and gathers what the library logs
 * meanwhile into the decoder's own text. Callers check ok() first, because the other methods hand
 * decoder_ to the library without testing it. Live sound goes through startUtterance, process and
 * endUtterance in that order, after which segments reads the path; decodeScores takes a whole
 * utterance from stored scores instead. The running cepstral mean carries over from one utterance
 * to the next, so it is saved at each start and can be put back.
 */
#include "sphinx_decoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fe.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/fsg_model.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <mutex>
#include <type_traits>
#include <vector>

namespace lumo {

namespace {

// The log of the decoder this thread is working with; the library's logging
// callback is one for the whole program, the decoders live on threads of
// their own.
thread_local QString* tLog = nullptr;

// Runs inside library calls, on the calling thread. A message that arrives while no LogScope is
// open is dropped, and one longer than 2047 bytes is cut by the buffer.
void logToDecoder(void*, err_lvl_t, const char* format, ...)
{
    if (!tLog)
        return;
    char text[2048];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    tLog->append(QString::fromUtf8(text));
}

void routeLibraryLog()
{
    // The callback is global to the process, so it is set once, however many decoders are built
    // and on whichever threads.
    static std::once_flag once;
    std::call_once(once, [] {
        err_set_callback(logToDecoder, nullptr);
        // The option tables are printed straight to the log file, past the
        // callback; nobody reads them.
        err_set_logfp(nullptr);
    });
}

// The library ends the whole program on some faults of a model's files
// instead of returning an error, so the files are looked at first: each is
// there and not empty, and the model definition starts as one does (binary
// "BMDF" or the text format's version "0.3").
QString modelFault(const QStringList& arguments)
{
    // The folder is the argument right after the first "-hmm"; an "-hmm" in last place has no
    // value and counts as missing.
    const qsizetype at = arguments.indexOf(QStringLiteral("-hmm"));
    if (at < 0 || at + 1 >= arguments.size())
        return QStringLiteral("no model folder given");
    const QDir model(arguments.at(at + 1));
    for (const char* name : {"mdef", "means", "variances", "transition_matrices", "noisedict", "feat.params"}) {
        const QFileInfo file(model.filePath(QLatin1String(name)));
        if (!file.isFile() || file.size() == 0)
            return QStringLiteral("the model lacks %1").arg(file.filePath());
    }
    QFile definition(model.filePath(QStringLiteral("mdef")));
    if (!definition.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(definition.fileName());
    const QByteArray start = definition.read(4);
    // The binary marker is accepted in either byte order. The text form is matched on its first
    // three bytes only, since four were read.
    if (start != "BMDF" && start != "FDMB" && !start.startsWith("0.3"))
        return QStringLiteral("%1 is no model definition").arg(definition.fileName());
    return {};
}

// The running cepstral mean of a decoder's features.
cmn_t* meanOf(ps_decoder_t* decoder)
{
    feat_t* features = ps_get_feat(decoder);
    return features ? features->cmn_struct : nullptr;
}

} // namespace

// Points the thread's log at one string for as long as the scope lives, then restores the previous
// target, so scopes may nest. The string must outlive the scope.
class SphinxDecoder::LogScope {
public:
    explicit LogScope(QString& log) : before_(tLog) { tLog = &log; }
    ~LogScope() { tLog = before_; }
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    QString* before_;
};

SphinxDecoder::SphinxDecoder(const QStringList& arguments)
{
    routeLibraryLog();
    // A fault leaves decoder_ null, which ok() reports. It is written to log_ directly, as no
    // library call has been made yet.
    if (const QString fault = modelFault(arguments); !fault.isEmpty()) {
        log_ = QStringLiteral("ERROR: ") + fault + QLatin1Char('\n');
        return;
    }
    const LogScope scope(log_);
    std::vector<QByteArray> bytes;
    bytes.reserve(arguments.size());
    for (const QString& a : arguments)
        bytes.push_back(a.toUtf8());
    std::vector<char*> argv;
    // The pointers lead into the arrays in `bytes`, so that vector is filled completely first and
    // stays alive until the options are parsed.
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    // FALSE turns off strict parsing, so an unknown or repeated option does not by itself make the
    // parse fail.
    cmd_ln_t* config = cmd_ln_parse_r(nullptr, ps_args(), static_cast<int>(argv.size()), argv.data(), FALSE);
    if (!config) {
        log_ += QStringLiteral("ERROR: the recogniser's options were not understood\n");
        return;
    }
    ps_default_search_args(config);
    decoder_ = ps_init(config);
    cmd_ln_free_r(config); // the decoder keeps its own reference
}

SphinxDecoder::~SphinxDecoder()
{
    if (decoder_) {
        const LogScope scope(log_);
        // The library frees a grammar search's active states only when its
        // utterance ends: one still open (a recording that ends in silence,
        // a turn stopped while listening) is ended first.
        if (inUtterance_)
            ps_end_utt(decoder_);
        ps_free(decoder_);
    }
}

void SphinxDecoder::startStream()
{
    const LogScope scope(log_);
    ps_start_stream(decoder_);
}

bool SphinxDecoder::startUtterance()
{
    const LogScope scope(log_);
    if (cmn_t* mean = meanOf(decoder_)) {
        // The library writes mfcc_t values straight into a vector of float; a build of it with
        // fixed-point features must fail here instead of filling the vector with wrong numbers.
        static_assert(std::is_same_v<mfcc_t, float>);
        meanAtStart_.resize(static_cast<size_t>(mean->veclen));
        cmn_live_get(mean, meanAtStart_.data());
    }
    inUtterance_ = ps_start_utt(decoder_) >= 0;
    return inUtterance_;
}

void SphinxDecoder::forgetLastUtterance()
{
    // Belongs after endUtterance, which moves the mean itself and would overwrite a value restored
    // earlier. Without a saved mean of the right length nothing changes.
    cmn_t* mean = meanOf(decoder_);
    if (!mean || meanAtStart_.size() != static_cast<size_t>(mean->veclen))
        return;
    const LogScope scope(log_);
    cmn_live_set(mean, meanAtStart_.data());
}

std::vector<float> SphinxDecoder::cepstralMean() const
{
    cmn_t* mean = meanOf(decoder_);
    if (!mean)
        return {};
    std::vector<float> vector(static_cast<size_t>(mean->veclen));
    cmn_live_get(mean, vector.data());
    return vector;
}

void SphinxDecoder::setCepstralMean(const std::vector<float>& vector)
{
    cmn_t* mean = meanOf(decoder_);
    // A vector of another length is ignored, including the empty one cepstralMean returns when
    // there is no mean.
    if (mean && vector.size() == static_cast<size_t>(mean->veclen))
        cmn_live_set(mean, vector.data());
}

// Runs the samples through the decoder's own front end in blocks of up to 64 frames and averages
// each coefficient. Two frames with 10 and 14 in the same place give 12 there. Restarting the
// front end would disturb an utterance in progress.
std::vector<float> SphinxDecoder::cepstralMeanOf(const qint16* samples, int count)
{
    const LogScope scope(log_);
    fe_t* fe = ps_get_fe(decoder_);
    if (!fe || count <= 0)
        return {};
    const int width = fe_get_output_size(fe);
    constexpr int kFrames = 64;
    std::vector<mfcc_t> cepstra(static_cast<size_t>(kFrames * width));
    std::vector<mfcc_t*> rows(kFrames);
    // The library wants one pointer per frame; all of them lead into the single flat buffer.
    for (int i = 0; i < kFrames; ++i)
        rows[static_cast<size_t>(i)] = cepstra.data() + i * width;
    std::vector<double> sum(static_cast<size_t>(width), 0.0);
    long frames = 0;
    fe_start_utt(fe);
    const int16* at = samples;
    size_t left = static_cast<size_t>(count);
    while (left > 0) {
        // In and out value: the room for frames going in, the frames made coming out, so it is set
        // again on every pass. The call also advances `at` and lowers `left`.
        int32 made = kFrames;
        if (fe_process_frames(fe, &at, &left, rows.data(), &made, nullptr) < 0 || (made == 0 && left > 0))
            break;
        for (int f = 0; f < made; ++f)
            for (int c = 0; c < width; ++c)
                sum[static_cast<size_t>(c)] += rows[static_cast<size_t>(f)][c];
        frames += made;
    }
    int32 last = 0;
    // Closes the front end's utterance. A last frame it may flush into rows[0] is not added to the
    // mean.
    fe_end_utt(fe, rows[0], &last);
    if (frames == 0)
        return {};
    std::vector<float> mean(static_cast<size_t>(width));
    for (int c = 0; c < width; ++c)
        mean[static_cast<size_t>(c)] = static_cast<float>(sum[static_cast<size_t>(c)] / double(frames));
    return mean;
}

void SphinxDecoder::process(const qint16* samples, int count)
{
    const LogScope scope(log_);
    // The two FALSE flags ask for the search to run at once and say that this is only part of the
    // utterance, which lets lastWordSoFar follow along.
    ps_process_raw(decoder_, samples, static_cast<size_t>(count), FALSE, FALSE);
}

bool SphinxDecoder::inSpeech() const
{
    return ps_get_in_speech(decoder_) != 0;
}

bool SphinxDecoder::decodeScores(const std::vector<QByteArrayView>& dump)
{
    const LogScope scope(log_);
    // A stream over the parts; the library seeks back to frames it scored.
    struct Parts {
        const std::vector<QByteArrayView>* parts;
        qint64 size = 0;
        qint64 at = 0;
    } parts{&dump};
    for (const QByteArrayView& p : dump)
        parts.size += p.size();
    cookie_io_functions_t io{};
    // Copies across part borders in one call. With parts of 4 and 6 bytes, position 3 and room for
    // 5, it takes 1 byte from the first and 4 from the second, leaving the position at 8. At the
    // end it returns 0, which the stream reads as end of file.
    io.read = [](void* cookie, char* to, size_t max) -> ssize_t {
        auto* s = static_cast<Parts*>(cookie);
        size_t given = 0;
        qint64 start = 0;
        for (const QByteArrayView& p : *s->parts) {
            const qint64 end = start + p.size();
            if (given < max && s->at >= start && s->at < end) {
                const size_t n = std::min<size_t>(max - given, size_t(end - s->at));
                std::memcpy(to + given, p.data() + (s->at - start), n);
                given += n;
                s->at += qint64(n);
            }
            start = end;
        }
        return ssize_t(given);
    };
    io.seek = [](void* cookie, off64_t* offset, int whence) -> int {
        auto* s = static_cast<Parts*>(cookie);
        const qint64 base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->at : s->size;
        const qint64 to = base + qint64(*offset);
        // The position just past the last byte is allowed; anything outside the dump is refused
        // and leaves the position as it was.
        if (to < 0 || to > s->size)
            return -1;
        s->at = to;
        *offset = to;
        return 0;
    };
    FILE* stream = fopencookie(&parts, "rb", io);
    if (!stream)
        return false;
    // The library starts and ends the utterance itself here, so inUtterance_ is not touched.
    const int frames = ps_decode_senscr(decoder_, stream);
    std::fclose(stream);
    return frames >= 0;
}

QString SphinxDecoder::endUtterance()
{
    const LogScope scope(log_);
    ps_end_utt(decoder_);
    inUtterance_ = false;
    // The library moves its running mean to the utterance's only once it has
    // heard more frames than a line has; the next line is heard with the
    // voice of this one.
    if (cmn_t* mean = meanOf(decoder_); mean && mean->nframe > 0)
        cmn_live_update(mean);
    const char* hypothesis = ps_get_hyp(decoder_, nullptr);
    return hypothesis ? QString::fromUtf8(hypothesis) : QString();
}

QString SphinxDecoder::lastWordSoFar() const
{
    // Log lines from this query are thrown away, so asking repeatedly during an utterance adds
    // nothing to log_.
    QString ignored;
    const LogScope scope(ignored);
    QString last;
    // The loop runs to the end because ps_seg_next frees the iterator there; leaving early would
    // require ps_seg_free. A path "<s> hello <sil>" gives "hello".
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg; seg = ps_seg_next(seg)) {
        const char* word = ps_seg_word(seg);
        // Silences, noises and the sentence marks "<s>" "</s>" are fillers.
        if (!word || word[0] == '<' || word[0] == '[' || word[0] == '+')
            continue;
        last = QString::fromUtf8(word);
    }
    return last;
}

std::vector<SphinxDecoder::Segment> SphinxDecoder::segments() const
{
    QString ignored;
    const LogScope scope(ignored);
    std::vector<Segment> words;
    for (ps_seg_t* seg = ps_seg_iter(decoder_); seg; seg = ps_seg_next(seg)) {
        Segment s;
        s.word = QString::fromUtf8(ps_seg_word(seg));
        // Both frames are inclusive: 10 to 24 means 15 frames, or 150 ms.
        ps_seg_frames(seg, &s.firstFrame, &s.lastFrame);
        int32 ascr = 0;
        int32 lscr = 0;
        int32 lback = 0;
        ps_seg_prob(seg, &ascr, &lscr, &lback);
        s.acousticScore = ascr;
        words.push_back(s);
    }
    return words;
}

bool SphinxDecoder::addWord(const QString& word, const QString& phonemes)
{
    const LogScope scope(log_);
    const QByteArray name = word.toUtf8();
    const QByteArray phones = phonemes.toUtf8();
    // FALSE leaves the running search as it is; the word can be used by a grammar set afterwards.
    return ps_add_word(decoder_, name.constData(), phones.constData(), FALSE) >= 0;
}

bool SphinxDecoder::useGrammar(const QByteArray& fsgText)
{
    const LogScope scope(log_);
    // fmemopen takes a writable buffer, so it gets a copy that lives until the stream is closed.
    QByteArray text = fsgText;
    FILE* stream = fmemopen(text.data(), static_cast<size_t>(text.size()), "r");
    if (!stream)
        return false;
    const float lw = cmd_ln_float32_r(ps_get_config(decoder_), "-lw");
    fsg_model_t* grammar = fsg_model_read(stream, ps_get_logmath(decoder_), lw);
    std::fclose(stream);
    if (!grammar)
        return false;
    // The name belongs to the grammar, so it is used before the grammar is released. ps_set_fsg
    // registers the grammar under it, and ps_set_search then makes it the active one.
    const char* name = fsg_model_name(grammar);
    // The decoder keeps its own reference to the grammar.
    const bool set = ps_set_fsg(decoder_, name, grammar) >= 0 && ps_set_search(decoder_, name) >= 0;
    fsg_model_free(grammar);
    return set;
}

QString SphinxDecoder::takeLog()
{
    QString text;
    // Swapping with an empty string hands the text over and empties the log in one step, so no
    // line is returned twice.
    text.swap(log_);
    return text;
}

} // namespace lumo
