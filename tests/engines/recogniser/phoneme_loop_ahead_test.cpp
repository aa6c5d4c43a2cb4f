// The aligner's phoneme loop heard ahead in pieces on worker threads: a
// sentence searched on the senone scores it keeps lies where a decoder
// hearing the sound itself finds it, a piece is scored alike by any of the
// decoders, and a decoder that does not start is said so.
#include "engines/recogniser/phoneme_loop_ahead.h"

#include "engines/recogniser/alignment_grammar.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "engines/recogniser/sphinx_decoder.h"
#include "engines/recogniser/system_model.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

namespace lumo {
namespace {

constexpr int kSamplesPerFrame = 160;

struct PhonemeLoopAheadTest : ::testing::Test {
    QTemporaryDir dir;
    QStringList arguments;
    std::vector<qint16> sound;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QByteArray dict;
        for (const auto& [word, phonemes] : AlignmentFillerWords())
            dict += (word + QLatin1Char(' ') + phonemes + QLatin1Char('\n')).toUtf8();
        QFile d(dir.filePath(QStringLiteral("loop.dict")));
        QFile g(dir.filePath(QStringLiteral("loop.fsg")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly) && d.write(dict) == dict.size());
        ASSERT_TRUE(g.open(QIODevice::WriteOnly) && g.write(PhonemeLoopGrammar()) > 0);
        arguments = {QStringLiteral("-hmm"), QString::fromLatin1(kSystemAcousticModel), QStringLiteral("-dict"),
                     d.fileName(), QStringLiteral("-fsg"), g.fileName(), QStringLiteral("-remove_silence"),
                     QStringLiteral("no")};
        QFile wav(QStringLiteral(LUMO_SOURCE_DIR "/tests/data/fixtures/learners/010420025.wav"));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
        const QByteArray samples = wav.readAll().mid(44);
        sound.resize(size_t(samples.size() / 2));
        std::memcpy(sound.data(), samples.constData(), sound.size() * 2);
    }

    // Frames from … to - 1 of the sound given to the loop as one piece,
    // with the margins and the sound before it that the aligner gives it.
    void addPiece(PhonemeLoopAhead& loop, qint64 from, qint64 to)
    {
        const qint64 soundFrom = std::max<qint64>(0, from - kLoopMarginFrames) * kSamplesPerFrame;
        const qint64 meanFrom = std::max<qint64>(0, soundFrom - qint64(kLoopMeanFrames) * kSamplesPerFrame);
        const qint64 soundTo = std::min<qint64>(qint64(sound.size()), (to + kLoopMarginFrames) * kSamplesPerFrame);
        loop.add(from, int(to - from), int(from - soundFrom / kSamplesPerFrame), int(soundFrom - meanFrom),
                 std::vector<qint16>(sound.begin() + meanFrom, sound.begin() + soundTo));
    }
};

// The words of a sentence on the best path: first frame of the first,
// last frame of the last, counted from the utterance's start.
std::pair<int, int> sentenceFrames(const std::vector<SphinxDecoder::Segment>& path)
{
    std::pair<int, int> frames{-1, -1};
    for (const SphinxDecoder::Segment& seg : path) {
        int sentence = -1;
        int word = -1;
        if (!ParseAlignmentWord(seg.word, &sentence, &word))
            continue;
        if (frames.first < 0)
            frames.first = seg.firstFrame - path.front().firstFrame;
        frames.second = seg.lastFrame - path.front().firstFrame;
    }
    return frames;
}

TEST_F(PhonemeLoopAheadTest, ASentenceSearchedOnTheKeptScoresLiesWhereItIsHeardInTheSound)
{
    const std::atomic<bool> cancelled{false};
    PhonemeLoopAhead loop(arguments, dir.path(), 2, &cancelled);
    const qint64 frames = qint64(sound.size()) / kSamplesPerFrame;
    // Two pieces, the second from the middle of the sentence.
    const qint64 half = frames / 2;
    addPiece(loop, 0, half);
    addPiece(loop, half, frames);
    ASSERT_TRUE(loop.waitFor(frames)) << loop.error().toStdString();

    const PronunciationDictionary dictionary(QString::fromLatin1(kSystemPronouncingDictionary));
    const QList<AlignmentSentence> sentences = AlignmentSentences(dictionary, {QStringLiteral("Alisa is from China.")});
    SphinxDecoder decoder(arguments);
    ASSERT_TRUE(decoder.ok());
    for (qsizetype w = 0; w < sentences[0].words.size(); ++w)
        ASSERT_TRUE(decoder.addWord(AlignmentWordName(0, int(w)), sentences[0].words[w].pronunciations.first()));
    ASSERT_TRUE(decoder.useGrammar(AlignmentGrammar(sentences, 0, 1)));
    ASSERT_TRUE(decoder.startUtterance());
    decoder.process(sound.data(), int(sound.size()));
    decoder.endUtterance();
    const std::pair<int, int> heard = sentenceFrames(decoder.segments());
    ASSERT_GE(heard.first, 0);
    ASSERT_LT(heard.first, half);
    ASSERT_GT(heard.second, half);

    ASSERT_TRUE(decoder.decodeScores(loop.scores(0, frames)));
    const std::vector<SphinxDecoder::Segment> path = decoder.segments();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back().lastFrame - path.front().firstFrame + 1, frames); // every frame, once
    const std::pair<int, int> searched = sentenceFrames(path);
    EXPECT_NEAR(searched.first, heard.first, 3);
    EXPECT_NEAR(searched.second, heard.second, 3);

    // A stretch of the scores: the path counts from its first frame.
    const qint64 from = heard.first - 20;
    ASSERT_GE(from, 0);
    ASSERT_TRUE(decoder.decodeScores(loop.scores(from, frames)));
    const std::pair<int, int> later = sentenceFrames(decoder.segments());
    EXPECT_NEAR(later.first, heard.first - from, 3);
    EXPECT_NEAR(later.second, heard.second - from, 3);
}

TEST_F(PhonemeLoopAheadTest, APieceIsScoredAlikeWhateverItsDecoderHeardBefore)
{
    const std::atomic<bool> cancelled{false};
    const qint64 frames = qint64(sound.size()) / kSamplesPerFrame;
    const qint64 half = frames / 2;
    // One decoder hears the first half and then the second; another only
    // the second.
    PhonemeLoopAhead both(arguments, dir.path() + QStringLiteral("/both"), 1, &cancelled);
    addPiece(both, 0, half);
    addPiece(both, half, frames);
    PhonemeLoopAhead second(arguments, dir.path() + QStringLiteral("/second"), 1, &cancelled);
    addPiece(second, half, frames);
    ASSERT_TRUE(both.waitFor(frames)) << both.error().toStdString();
    ASSERT_TRUE(second.waitFor(frames)) << second.error().toStdString();
    const auto joined = [](const std::vector<QByteArrayView>& parts) {
        QByteArray all;
        for (const QByteArrayView& p : parts)
            all += p;
        return all;
    };
    const QByteArray afterFirst = joined(both.scores(half, frames));
    EXPECT_GT(afterFirst.size(), (frames - half) * 2);
    EXPECT_TRUE(afterFirst == joined(second.scores(half, frames)));
    EXPECT_EQ(both.loopScore(half, frames - 1), second.loopScore(half, frames - 1));
}

TEST_F(PhonemeLoopAheadTest, ADecoderThatDoesNotStartIsSaidSo)
{
    arguments[1] = dir.filePath(QStringLiteral("no-model"));
    const std::atomic<bool> cancelled{false};
    PhonemeLoopAhead loop(arguments, dir.path(), 1, &cancelled);
    addPiece(loop, 0, 100);
    EXPECT_FALSE(loop.waitFor(100));
    EXPECT_TRUE(loop.error().startsWith(QStringLiteral("the recogniser does not start"))) << loop.error().toStdString();
}

} // namespace
} // namespace lumo
