/*
 * Worker threads hear the queued pieces side by side, each with a decoder of its own, and leave in
 * a piece the loop's score and a senone record per frame. The aligning side calls add(), then
 * waitFor(), then reads scores() and loopScore(), and lets pieces go with dropBefore(). mutex_
 * guards both lists, the dump header and the error, and changed_ wakes the workers and the waiting
 * caller alike. The first error stays: it stops the workers and makes waitFor() return false.
 */
#include "phoneme_loop_ahead.h"

#include "engines/recogniser/alignment_grammar.h"
#include "engines/recogniser/sphinx_decoder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <cstring>

namespace lumo {

namespace {

constexpr int kChunk = 8000;

QString lastLine(const QString& log)
{
    return log.trimmed().section(QLatin1Char('\n'), -1);
}

} // namespace

PhonemeLoopAhead::PhonemeLoopAhead(const QStringList& arguments, const QString& folder, int threads,
                                   const std::atomic<bool>* cancelled)
    : arguments_(arguments), folder_(folder), cancelled_(cancelled)
{
    // At least one worker, or waitFor() would wait for pieces that nobody hears. The threads start
    // in the body because they use members declared after workers_.
    for (int i = 0; i < std::max(1, threads); ++i)
        workers_.emplace_back([this, i] { work(i); });
}

PhonemeLoopAhead::~PhonemeLoopAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // stopping_ is looked at between pieces, so the join lasts until the pieces in hand are
    // finished; those still queued are not heard.
    for (std::thread& t : workers_)
        t.join();
}

void PhonemeLoopAhead::add(qint64 firstFrame, int frames, int lead, int before, std::vector<qint16> samples)
{
    auto piece = std::make_shared<Piece>();
    piece->firstFrame = firstFrame;
    piece->frames = frames;
    piece->lead = lead;
    piece->before = before;
    piece->samples = std::move(samples);
    {
        const std::lock_guard lock(mutex_);
        // Both lists hold the same piece: a worker takes it out of queue_, while pieces_ keeps it,
        // with its results, until dropBefore().
        pieces_.push_back(piece);
        queue_.push_back(piece);
    }
    addedUpTo_ = firstFrame + frames;
    changed_.notify_all();
}

bool PhonemeLoopAhead::waitFor(qint64 frame)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!error_.isEmpty() || (cancelled_ && cancelled_->load()))
            return false;
        // Only pieces already added are looked at, so a frame not yet added does not hold up the
        // wait. For frame 1500, the pieces at 0 and 1000 must be done and one at 2000 need not be.
        const bool heard = std::all_of(pieces_.begin(), pieces_.end(), [&](const std::shared_ptr<Piece>& p) {
            return p->done || p->firstFrame >= frame;
        });
        if (heard)
            return true;
        // Setting the cancel flag does not signal changed_, so the wait ends at least every 50 ms
        // to read it.
        changed_.wait_for(lock, std::chrono::milliseconds(50));
    }
}

QString PhonemeLoopAhead::error() const
{
    const std::lock_guard lock(mutex_);
    return error_;
}

// The caller holds mutex_. Null for a frame that was dropped or not added.
const PhonemeLoopAhead::Piece* PhonemeLoopAhead::pieceOf(qint64 frame) const
{
    for (const std::shared_ptr<Piece>& p : pieces_)
        if (frame >= p->firstFrame && frame < p->firstFrame + p->frames)
            return p.get();
    return nullptr;
}

std::vector<QByteArrayView> PhonemeLoopAhead::scores(qint64 from, qint64 to) const
{
    const std::lock_guard lock(mutex_);
    std::vector<QByteArrayView> dump{QByteArrayView(header_)};
    for (const std::shared_ptr<Piece>& p : pieces_) {
        // The overlap of the asked range with the piece: 900 to 2100 over pieces of 1000 gives
        // 100, 1000 and 100 records. The views point into the pieces; no scores are copied.
        const qint64 first = std::max(from, p->firstFrame);
        const qint64 last = std::min(to, p->firstFrame + p->frames);
        if (first < last)
            dump.emplace_back(p->records.constData() + (first - p->firstFrame) * recordBytes_,
                              qsizetype(last - first) * recordBytes_);
    }
    return dump;
}

double PhonemeLoopAhead::loopScore(qint64 from, qint64 to) const
{
    const std::lock_guard lock(mutex_);
    double total = 0;
    const Piece* p = nullptr;
    for (qint64 f = from; f <= to; ++f) {
        // The piece of the last frame is kept, so the list is searched again only when the frame
        // leaves it. A frame without a finished piece adds 0.
        if (!p || f < p->firstFrame || f >= p->firstFrame + p->frames)
            p = pieceOf(f);
        if (p && p->done)
            total += p->loop[size_t(f - p->firstFrame)];
    }
    return total;
}

void PhonemeLoopAhead::dropBefore(qint64 frame)
{
    const std::lock_guard lock(mutex_);
    // Stops at the first piece that is unfinished or reaches past the frame. For 1500, the piece
    // from 0 to 999 goes and the one from 1000 to 1999 stays.
    while (!pieces_.empty() && pieces_.front()->done && pieces_.front()->firstFrame + pieces_.front()->frames <= frame)
        pieces_.pop_front();
}

void PhonemeLoopAhead::work(int index)
{
    // One folder per worker, because hear() expects exactly one dump file in it and removes older
    // ones first.
    const QString folder = QDir(folder_).filePath(QStringLiteral("loop%1").arg(index));
    QStringList arguments = arguments_;
    // Every senone scored in every frame: the sentences' grammar needs
    // others than the loop's.
    arguments << QStringLiteral("-senlogdir") << folder << QStringLiteral("-compallsen") << QStringLiteral("yes");
    std::unique_ptr<SphinxDecoder> decoder;
    if (QDir().mkpath(folder))
        decoder = std::make_unique<SphinxDecoder>(arguments);
    if (!decoder || !decoder->ok() || !decoder->useGrammar(PhonemeLoopGrammar())) {
        const std::lock_guard lock(mutex_);
        if (error_.isEmpty())
            error_ = QStringLiteral("the recogniser does not start: ") + (decoder ? lastLine(decoder->takeLog()) : folder);
        changed_.notify_all();
        return;
    }
    decoder->takeLog();
    const std::vector<float> modelMean = decoder->cepstralMean();
    for (;;) {
        std::shared_ptr<Piece> piece;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopping_ || !error_.isEmpty() || !queue_.empty(); });
            if (stopping_ || !error_.isEmpty())
                return;
            piece = queue_.front();
            queue_.pop_front();
        }
        // Heard without the mutex, so the other workers and the caller go on meanwhile. Readers
        // learn of the results through done, which is set under the mutex afterwards.
        const bool heard = hear(*decoder, modelMean, folder, *piece);
        {
            const std::lock_guard lock(mutex_);
            if (!heard && error_.isEmpty())
                error_ = QStringLiteral("the phoneme loop failed: ") + lastLine(decoder->takeLog());
            piece->done = heard;
        }
        changed_.notify_all();
    }
}

bool PhonemeLoopAhead::hear(SphinxDecoder& decoder, const std::vector<float>& modelMean, const QString& folder,
                            Piece& piece)
{
    const QDir dir(folder);
    for (const QString& old : dir.entryList({QStringLiteral("*.sen")}, QDir::Files))
        QFile::remove(dir.filePath(old));
    const int length = int(piece.samples.size());
    // The channel and the voice's mean from the sound before the piece
    // only, as every decoder would have them.
    decoder.startStream();
    const std::vector<float> mean = piece.before > 0 ? decoder.cepstralMeanOf(piece.samples.data(), piece.before)
                                                     : std::vector<float>();
    decoder.setCepstralMean(mean.empty() ? modelMean : mean);
    if (!decoder.startUtterance())
        return false;
    // Decoding starts at the lead; the samples before it served the mean only.
    for (int at = piece.before; at < length; at += kChunk) {
        if (cancelled_ && cancelled_->load())
            break;
        decoder.process(piece.samples.data() + at, std::min(kChunk, length - at));
    }
    decoder.endUtterance();
    decoder.takeLog();
    piece.samples = {};

    piece.loop.assign(size_t(piece.frames), 0.0f);
    std::vector<SphinxDecoder::Segment> path = decoder.segments();
    const int origin = path.empty() ? 0 : path.front().firstFrame;
    for (const SphinxDecoder::Segment& seg : path) {
        const int frames = seg.lastFrame - seg.firstFrame + 1;
        // A segment's score is spread evenly over its frames, counted from the start of the path.
        // A score of -600 over path frames 28 to 33 is -100 a frame; with a lead of 30 only the
        // last four land in the piece, at 0 to 3.
        for (int f = seg.firstFrame - origin; f <= seg.lastFrame - origin; ++f) {
            const int at = f - piece.lead;
            if (at >= 0 && at < piece.frames)
                piece.loop[size_t(at)] = float(seg.acousticScore) / float(std::max(1, frames));
        }
    }

    // The dump the decoder wrote: a header ending in "endhdr\n" and a
    // byte-order mark, then per frame the count of senones and their scores.
    const QStringList files = dir.entryList({QStringLiteral("*.sen")}, QDir::Files);
    if (files.size() != 1)
        return false;
    QFile file(dir.filePath(files.first()));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    const qsizetype end = head.indexOf("endhdr\n");
    if (end < 0)
        return false;
    const qsizetype headerBytes = end + 7 + 4;
    const qsizetype senonesAt = head.indexOf("\nn_sen ");
    const int senones = senonesAt >= 0 && senonesAt < end ? head.mid(senonesAt + 7, 12).split('\n').first().toInt() : 0;
    if (senones <= 0 || head.size() < headerBytes + 2)
        return false;
    qint16 active = 0;
    std::memcpy(&active, head.constData() + headerBytes, 2);
    if (active != senones)
        return false; // not every senone scored
    // With 5000 senones a record is 2 + 10000 bytes. The division below leaves out a record cut
    // short at the end.
    const qsizetype recordBytes = 2 + 2 * qsizetype(senones);
    const qint64 records = (file.size() - headerBytes) / recordBytes;
    {
        const std::lock_guard lock(mutex_);
        // The first piece heard gives the header for all: scores() puts it before the records of
        // any worker, so their sizes must agree.
        if (header_.isEmpty()) {
            header_ = head.left(headerBytes);
            recordBytes_ = recordBytes;
        }
        if (recordBytes_ != recordBytes)
            return false;
    }
    // The piece's frames; the last of a medium may want the sound after its
    // end: they take the scores of the last frame heard.
    const qint64 have = std::clamp<qint64>(records - piece.lead, 0, piece.frames);
    if (have < 1 || !file.seek(headerBytes + qint64(piece.lead) * recordBytes))
        return false;
    piece.records.resize(qsizetype(piece.frames) * recordBytes);
    if (file.read(piece.records.data(), have * recordBytes) != have * recordBytes)
        return false;
    // With a lead of 30, 1000 frames and 1010 records, 980 are read and the last 20 frames repeat
    // record 979.
    for (qint64 f = have; f < piece.frames; ++f)
        std::memcpy(piece.records.data() + f * recordBytes, piece.records.constData() + (have - 1) * recordBytes,
                    size_t(recordBytes));
    file.close();
    file.remove();
    return true;
}

} // namespace lumo
