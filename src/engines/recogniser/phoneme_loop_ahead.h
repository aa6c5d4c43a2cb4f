#pragma once
// The phoneme loop of the sentence aligner, heard ahead of the sentences on
// worker threads: the sound is cut into pieces (kLoopPieceFrames), each
// heard by one of a few decoders with the grammar of any phonemes
// (PhonemeLoopGrammar). For every 10 ms frame it keeps the loop's acoustic
// score and the scores of all the model's senones, so the sentences' decoder
// searches the same sound without scoring it again (decodeScores) and its
// words are measured against the loop on the very same scores.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lumo {

inline constexpr int kLoopPieceFrames = 1000; // 10 s
// Each piece is heard with this much of the sound before and after it, so
// its first and last frames are scored as in running sound.
inline constexpr int kLoopMarginFrames = 30;
// A piece is heard with the noise level and the cepstral mean of the sound
// this long before it, whichever decoder hears it (the first with the
// model's), so the scores do not depend on the decoders' number or order.
inline constexpr int kLoopMeanFrames = 1000;

class PhonemeLoopAhead {
public:
    // `arguments`: the decoder's options (model, dictionary, a grammar);
    // `folder`: where the decoders write their scores for a moment.
    PhonemeLoopAhead(const QStringList& arguments, const QString& folder, int threads,
                     const std::atomic<bool>* cancelled);
    ~PhonemeLoopAhead();
    PhonemeLoopAhead(const PhonemeLoopAhead&) = delete;
    PhonemeLoopAhead& operator=(const PhonemeLoopAhead&) = delete;

    // Hears frames firstFrame … firstFrame + frames - 1, whose sound starts
    // `lead` frames after the first `before` samples of `samples`, which
    // give the cepstral mean (the samples run on past the piece by up to
    // kLoopMarginFrames).
    void add(qint64 firstFrame, int frames, int lead, int before, std::vector<qint16> samples);
    // Frames up to this one (not included) have been given to add().
    qint64 addedUpTo() const { return addedUpTo_; }
    // Waits until every frame before `frame` is heard; false when a decoder
    // failed (error()) or the run was cancelled.
    bool waitFor(qint64 frame);
    QString error() const;

    // The senone scores of frames from … to - 1 in the library's dump
    // format, in parts, for SphinxDecoder::decodeScores; all of them heard.
    // The parts are valid until the next add() or dropBefore().
    std::vector<QByteArrayView> scores(qint64 from, qint64 to) const;
    // The loop's acoustic score of frames from … to (both included).
    double loopScore(qint64 from, qint64 to) const;
    // Frames before this one are no longer needed.
    void dropBefore(qint64 frame);

private:
    struct Piece {
        qint64 firstFrame = 0;
        int frames = 0;
        int lead = 0;
        int before = 0;
        std::vector<qint16> samples;
        bool done = false;
        std::vector<float> loop;  // per frame
        QByteArray records;       // per frame, recordBytes_ each
    };
    void work(int index);
    bool hear(class SphinxDecoder& decoder, const std::vector<float>& modelMean, const QString& folder, Piece& piece);
    const Piece* pieceOf(qint64 frame) const;

    QStringList arguments_;
    QString folder_;
    const std::atomic<bool>* cancelled_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Piece>> pieces_; // in order of their frames
    std::deque<std::shared_ptr<Piece>> queue_;  // not yet taken by a worker
    std::vector<std::thread> workers_;
    QByteArray header_;    // of the library's score dump
    qsizetype recordBytes_ = 0;
    QString error_;
    bool stopping_ = false;
    qint64 addedUpTo_ = 0;
};

} // namespace lumo
