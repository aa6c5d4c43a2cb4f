#include "sentence_aligner.h"

#include "engines/recogniser/phoneme_loop_ahead.h"
#include "engines/recogniser/sphinx_decoder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>

namespace lumo {

namespace {

constexpr int kRate = 16000;
constexpr int kSamplesPerFrame = kRate / 100;
constexpr int kFrameMs = 10;
// Sentences heard in one stretch: as many as could be said in it at a fast
// reader's pace, at least two.
constexpr int kPhonemesPerSecond = 18;
constexpr int kReadChunk = 8000;
// Decoders hearing the phoneme loop ahead: each holds the model once more
// and a piece of senone scores, so more than a few would cost memory
// without making the sentences come sooner.
constexpr int kMostLoopThreads = 3;

struct Heard {
    int sentence = -1;
    int firstFrame = 0;
    int lastFrame = 0;
    int phonemes = 0; // heard as the sentence's own words
    qint64 score = 0; // acoustic score of its words and the pauses between them
};

// The path's segments with frames counted from the utterance's start.
std::vector<SphinxDecoder::Segment> FromUtteranceStart(std::vector<SphinxDecoder::Segment> path)
{
    // The library counts the frames on from the utterances before; the
    // path begins with the utterance's first frame.
    const int first = path.empty() ? 0 : path.front().firstFrame;
    for (SphinxDecoder::Segment& seg : path) {
        seg.firstFrame -= first;
        seg.lastFrame -= first;
    }
    return path;
}

// The sentences on the best path, in order, with the frames of their words.
std::vector<Heard> HeardSentences(const std::vector<SphinxDecoder::Segment>& path,
                                  const QList<AlignmentSentence>& sentences)
{
    std::vector<Heard> heard;
    for (const SphinxDecoder::Segment& seg : path) {
        int s = -1;
        int w = -1;
        if (!ParseAlignmentWord(seg.word, &s, &w) || s < 0 || s >= sentences.size()
            || w >= sentences[s].words.size()) {
            continue;
        }
        if (heard.empty() || heard.back().sentence != s)
            heard.push_back({s, seg.firstFrame, seg.lastFrame, 0, 0});
        Heard& h = heard.back();
        h.lastFrame = seg.lastFrame;
        h.phonemes += sentences[s].words[w].phonemes;
    }
    // The score of everything from a sentence's first word to its last.
    for (Heard& h : heard)
        for (const SphinxDecoder::Segment& seg : path)
            if (seg.firstFrame >= h.firstFrame && seg.lastFrame <= h.lastFrame)
                h.score += seg.acousticScore;
    return heard;
}

// A sentence whose words fit the sound this much worse a frame (the
// library's acoustic score) than the phoneme loop is surely not there: on
// our voices and learners a sentence said fits within 6 or better than the
// loop, one forced onto another sentence's sound 27 or more worse.
constexpr double kWorstPerFrame = 40;
// The least time a phoneme of a sentence said takes on average (a fast
// reader says about 15 a second).
constexpr int kLeastPhonemeMs = 45;

// How sure a sentence is, from how much worse a frame its words fit the
// sound than the likeliest phonemes do.
double AlignmentConfidence(double worsePerFrame)
{
    return std::clamp(1.0 - worsePerFrame / kWorstPerFrame, 0.0, 1.0);
}

QStringList DecoderArguments(const QString& model, const QString& dict, const QString& grammar)
{
    // Wide beams: at 1e-40 the words of a sentence lost their way to the
    // phonemes of other sound, and sentences said were not found. Every
    // frame counts: the library's own silence removal would take
    // frames out and move every time after them. Silence and other sound
    // are the grammar's own words.
    return QStringList{QStringLiteral("-hmm"),     model,
            QStringLiteral("-dict"),    dict,
            QStringLiteral("-fsg"),     grammar,
            QStringLiteral("-fsgusefiller"), QStringLiteral("no"),
            QStringLiteral("-remove_silence"), QStringLiteral("no"),
            QStringLiteral("-beam"),    QStringLiteral("1e-60"),
            QStringLiteral("-pbeam"),   QStringLiteral("1e-60"),
            QStringLiteral("-wbeam"),   QStringLiteral("1e-50")};
}

} // namespace

int AlignmentResult::timedCount() const
{
    return int(std::count_if(sentences.begin(), sentences.end(), [](const SentenceTiming& t) { return t.timed(); }));
}

AlignmentResult AlignSentences(const QList<AlignmentSentence>& sentences, const AlignmentRun& run)
{
    AlignmentResult result;
    const int n = int(sentences.size());
    result.sentences.resize(size_t(n));
    const auto isCancelled = [&] { return run.cancelled && run.cancelled->load(); };

    QTemporaryDir folder;
    if (!folder.isValid()) {
        result.error = QStringLiteral("no temporary folder for the recogniser's files");
        return result;
    }
    QByteArray dict;
    for (const auto& [word, phonemes] : AlignmentFillerWords())
        dict += (word + QLatin1Char(' ') + phonemes + QLatin1Char('\n')).toUtf8();
    const QString dictPath = folder.filePath(QStringLiteral("align.dict"));
    const QString grammarPath = folder.filePath(QStringLiteral("align.fsg"));
    {
        QFile d(dictPath);
        QFile g(grammarPath);
        if (!d.open(QIODevice::WriteOnly) || d.write(dict) != dict.size() || !g.open(QIODevice::WriteOnly)
            || g.write(AlignmentGrammar(sentences, 0, 0)) < 0) {
            result.error = QStringLiteral("cannot write the recogniser's files");
            return result;
        }
    }
    SphinxDecoder decoder(DecoderArguments(run.modelFolder, dictPath, grammarPath));
    if (!decoder.ok()) {
        result.error = QStringLiteral("the recogniser does not start: ") + decoder.takeLog().trimmed().section(QLatin1Char('\n'), -1);
        return result;
    }
    decoder.takeLog();
    // The phoneme loop hears all the sound once, ahead of the sentences, on
    // threads of its own; the sentences are searched on its senone scores.
    // One core is left to the sentences.
    const int loopThreads = std::clamp(QThread::idealThreadCount() - 1, 1, kMostLoopThreads);
    PhonemeLoopAhead loop(DecoderArguments(run.modelFolder, dictPath, grammarPath), folder.path(), loopThreads,
                          run.cancelled);
    const qint64 pieceSamples = qint64(kLoopPieceFrames) * kSamplesPerFrame;
    const qint64 marginSamples = qint64(kLoopMarginFrames) * kSamplesPerFrame;
    // Sound read ahead of a stretch, so the loop decoders go on while the
    // sentences are searched: with fewer than four pieces a single loop
    // decoder waited for the sentences' decoder and that for it.
    const qint64 ahead = qint64(std::max(4, loopThreads + 1)) * pieceSamples + marginSamples;

    const qint64 window = qint64(kWindowSeconds) * kRate;
    const qint64 guard = qint64(kGuardSeconds) * kRate;
    std::vector<qint16> buffer; // the sound from bufferStart on
    qint64 bufferStart = 0;
    bool ended = false;
    bool failed = false;
    const auto bufferEnd = [&] { return bufferStart + qint64(buffer.size()); };
    const auto fill = [&](qint64 upTo) {
        qint16 chunk[kReadChunk];
        while (!ended && bufferEnd() < upTo && !isCancelled()) {
            const int got = run.read(chunk, kReadChunk);
            if (got < 0) {
                failed = true;
                ended = true;
            } else if (got == 0) {
                ended = true;
            } else {
                buffer.insert(buffer.end(), chunk, chunk + got);
            }
        }
    };
    const auto report = [&](qint64 at, int next) {
        if (!run.progress)
            return;
        const qint64 total = run.totalSamples ? run.totalSamples() : -1;
        const int byTime = total > 0 ? int(std::min<qint64>(99, at * 100 / total)) : 0;
        const int bySentence = n > 0 ? next * 99 / n : 99;
        run.progress(std::max(byTime, bySentence));
    };

    // A sentence refused where it was heard, being heard again after that sound.
    struct Retry {
        int sentence = -1;
        qint64 start = 0; // where it was refused
        double confidence = 0;
    } retry;
    // Gives the loop every piece of sound read whole (and at the end the rest).
    const auto addPieces = [&] {
        for (;;) {
            const qint64 first = loop.addedUpTo();
            const qint64 from = first * kSamplesPerFrame;
            qint64 frames = kLoopPieceFrames;
            if (bufferEnd() < from + pieceSamples + marginSamples) {
                if (!ended)
                    return;
                frames = bufferEnd() / kSamplesPerFrame - first;
                if (frames <= 0)
                    return;
            }
            const qint64 soundFrom = std::max(bufferStart, from - marginSamples);
            const qint64 meanFrom = std::max(bufferStart, soundFrom - qint64(kLoopMeanFrames) * kSamplesPerFrame);
            const qint64 soundTo = std::min(bufferEnd(), from + frames * kSamplesPerFrame + marginSamples);
            std::vector<qint16> sound(buffer.begin() + (meanFrom - bufferStart), buffer.begin() + (soundTo - bufferStart));
            loop.add(first, int(frames), int((from - soundFrom) / kSamplesPerFrame), int(soundFrom - meanFrom),
                     std::move(sound));
        }
    };
    int addedUpTo = 0; // sentences whose words the decoder knows
    qint64 pos = 0;
    int next = 0;
    while (next < n) {
        if (isCancelled()) {
            result.cancelled = true;
            result.error = QStringLiteral("cancelled");
            return result;
        }
        fill(pos + window + ahead);
        if (failed) {
            result.error = QStringLiteral("the sound could not be read");
            return result;
        }
        addPieces();
        // What lies before this stretch is never heard again (but for the
        // sound of a sentence heard again elsewhere).
        const qint64 keep = retry.sentence >= 0 ? std::min(pos, retry.start) : pos;
        if (keep > bufferStart) {
            const qint64 drop = std::min<qint64>(keep - bufferStart, qint64(buffer.size()));
            buffer.erase(buffer.begin(), buffer.begin() + drop);
            bufferStart += drop;
            loop.dropBefore(keep / kSamplesPerFrame);
        }
        // Hearing a refused sentence again only needs the next seconds.
        const qint64 stretch = retry.sentence >= 0 ? qint64(kRetrySeconds) * kRate : window;
        const qint64 end = std::min(pos + stretch, bufferEnd());
        if (end - pos < kRate / 10)
            break; // no sound left for the rest of the text
        const bool last = ended && end == bufferEnd();

        // The sentences of this stretch.
        int count = 0;
        int phonemes = 0;
        const int budget = int((end - pos) / kRate + 1) * kPhonemesPerSecond;
        while (next + count < n && (count < 2 || phonemes + sentences[next + count].phonemes() <= budget)) {
            phonemes += sentences[next + count].phonemes();
            ++count;
        }
        for (; addedUpTo < next + count; ++addedUpTo) {
            const AlignmentSentence& s = sentences[addedUpTo];
            for (qsizetype w = 0; w < s.words.size(); ++w) {
                const QString name = AlignmentWordName(addedUpTo, int(w));
                const QStringList& ways = s.words[w].pronunciations;
                for (qsizetype v = 0; v < ways.size(); ++v)
                    decoder.addWord(v == 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(v + 1), ways[v]);
            }
        }
        const qint64 firstFrame = pos / kSamplesPerFrame;
        const qint64 endFrame = end / kSamplesPerFrame;
        if (!loop.waitFor(endFrame)) {
            if (isCancelled())
                continue;
            result.error = loop.error();
            return result;
        }
        bool decoded = decoder.useGrammar(AlignmentGrammar(sentences, next, count))
                    && decoder.decodeScores(loop.scores(firstFrame, endFrame));
        const QString log = decoder.takeLog();
        if (!decoded) {
            result.error = QStringLiteral("the alignment grammar was refused: ") + log.trimmed().section(QLatin1Char('\n'), -1);
            return result;
        }
        const std::vector<SphinxDecoder::Segment> path = FromUtteranceStart(decoder.segments());
        const auto loopScore = [&](int first, int last) { return loop.loopScore(firstFrame + first, firstFrame + last); };
        if (isCancelled())
            continue;
        const std::vector<Heard> heard = HeardSentences(path, sentences);

        const qint64 posMs = pos * 1000 / kRate;
        const qint64 decidedBefore = last ? end : end - guard;
        int decided = -1; // the last sentence decided in this stretch
        qint64 decidedEnd = pos;
        qint64 firstUndecidedStart = -1;
        bool rejected = false;
        for (const Heard& h : heard) {
            const qint64 endSample = pos + qint64(h.lastFrame + 1) * kSamplesPerFrame;
            const qint64 startSample = pos + qint64(h.firstFrame) * kSamplesPerFrame;
            // A sentence longer than a stretch is taken where it was heard.
            const bool longSentence = decided < 0 && startSample - pos < kRate;
            if (endSample > decidedBefore && !longSentence) {
                firstUndecidedStart = startSample;
                break;
            }
            const int frames = h.lastFrame - h.firstFrame + 1;
            const double worse = (loopScore(h.firstFrame, h.lastFrame) - double(h.score)) / double(frames);
            // A sentence squeezed into less time than its phonemes need is
            // not there: the path only passed through it.
            const int phonemes = std::max(1, sentences[h.sentence].phonemes());
            const bool squeezed = frames * kFrameMs < phonemes * kLeastPhonemeMs;
            const double confidence = squeezed ? 0.0 : AlignmentConfidence(worse);
            if (confidence < kLeastAlignmentConfidence) {
                // Either the sentence is not in the sound and the decoder put
                // it on the next one's, or this is sound the text lacks and
                // the sentence follows. First the second: heard again from
                // the end of this sound; if it is refused there too, the
                // first, heard again from here without it.
                if (retry.sentence == h.sentence) {
                    result.sentences[size_t(h.sentence)].confidence = std::max(retry.confidence, confidence);
                    decided = h.sentence;
                    decidedEnd = retry.start;
                    retry = {};
                } else {
                    retry = {h.sentence, startSample, confidence};
                    decided = h.sentence - 1;
                    decidedEnd = std::max(endSample, pos + kSamplesPerFrame);
                }
                rejected = true;
                break;
            }
            SentenceTiming& t = result.sentences[size_t(h.sentence)];
            t.confidence = confidence;
            t.startMs = qint32(posMs + qint64(h.firstFrame) * kFrameMs);
            t.endMs = qint32(posMs + qint64(h.lastFrame + 1) * kFrameMs);
            decided = h.sentence;
            decidedEnd = endSample;
            retry = {};
        }
        if (rejected) {
            next = decided + 1;
            pos = decidedEnd;
            report(pos, next);
            continue;
        }
        if (last && decided == next + count - 1 && decided + 1 < n) {
            // The stretch held every sentence of its grammar: the rest of
            // the text may still follow in the last of the sound.
            next = decided + 1;
            pos = decidedEnd;
            report(pos, next);
            continue;
        }
        if (last) {
            // The sound has ended: what was not heard is not in it.
            next = n;
            pos = end;
            break;
        }
        if (decided >= 0) {
            next = decided + 1;
            pos = decidedEnd;
        } else {
            // Nothing of the text ended in this stretch: go on, hearing again
            // a sentence that began near its end.
            qint64 to = end - guard;
            if (firstUndecidedStart >= 0)
                to = std::min(to, firstUndecidedStart - kRate / 4);
            pos = std::max(pos + kRate, to);
        }
        report(pos, next);
    }
    result.samplesHeard = bufferEnd();
    result.ok = true;
    if (run.progress)
        run.progress(100);
    return result;
}

} // namespace lumo
