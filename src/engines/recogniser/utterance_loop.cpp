#include "utterance_loop.h"

#include "engines/recogniser/sentence_model.h"
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/sphinx_decoder.h"
#include "engines/recogniser/word_check.h"

#include <QStringList>
#include <array>

namespace lumo {

namespace {

const QString kReady = QStringLiteral("Ready....\n");
const QString kListening = QStringLiteral("Listening...\n");

} // namespace

UtteranceLoop::UtteranceLoop(SphinxDecoder& sentence, SphinxDecoder* phoneme, SphinxDecoder* wordCheck,
                             Write write, Ended ended)
    : sentence_(sentence), phoneme_(phoneme), wordCheck_(phoneme ? wordCheck : nullptr), write_(std::move(write)),
      ended_(std::move(ended)), decoders_({&sentence_, phoneme_, wordCheck_})
{
}

int UtteranceLoop::runOf(const SphinxDecoder& decoder) const
{
    if (&decoder == &sentence_)
        return kSentence;
    if (&decoder == phoneme_)
        return kPhoneme;
    return &decoder == wordCheck_ ? kWordCheck : -1;
}

void UtteranceLoop::flushLogs()
{
    if (phoneme_)
        write_(AsrRun::Phoneme, phoneme_->takeLog());
    write_(AsrRun::Sentence, sentence_.takeLog());
}

bool UtteranceLoop::begin()
{
    std::array<bool, 3> started{false, true, true};
    decoders_.forEach([&](SphinxDecoder& d) {
        if (const int run = runOf(d); run >= 0)
            started[run] = d.startUtterance();
    });
    const bool ok = started[kSentence] && started[kPhoneme];
    // The word check only judges: when it cannot start, every word counts.
    if (!started[kWordCheck])
        wordCheck_ = nullptr;
    if (wordCheck_)
        wordCheck_->takeLog(); // its log is nobody's output
    flushLogs();
    if (!ok)
        return false;
    if (phoneme_)
        write_(AsrRun::Phoneme, kReady);
    write_(AsrRun::Sentence, kReady);
    return true;
}

void UtteranceLoop::feed(const qint16* samples, int count)
{
    decoders_.forEach([&](SphinxDecoder& d) {
        if (runOf(d) >= 0)
            d.process(samples, count);
    });
    lineEnd_.samplesSince += count;
    quiet_.feed(samples, count);
    const QByteArray bytes(reinterpret_cast<const char*>(samples), qsizetype(count) * 2);
    const bool speech = sentence_.inSpeech();
    if (started_) {
        heard_ += bytes;
    } else {
        before_ += bytes;
        if (before_.size() > kLeadInSamples * 2)
            before_.remove(0, before_.size() - kLeadInSamples * 2);
    }
    if (speech && !started_) {
        started_ = true;
        heard_.swap(before_);
        before_.clear();
        flushLogs();
        if (phoneme_)
            write_(AsrRun::Phoneme, kListening);
        write_(AsrRun::Sentence, kListening);
    }
    if (started_ && (!speech || lineCovered()))
        endUtterance(true);
}

void UtteranceLoop::finish()
{
    if (started_)
        endUtterance(false);
    flushLogs();
}

bool UtteranceLoop::lineCovered()
{
    const QString last = sentence_.lastWordSoFar();
    if (!last.startsWith(QLatin1String(kSentenceWordMarker))) {
        lineEnd_ = {};
        return false;
    }
    // Where the line ends on the path may still move: its last phone takes
    // in the silence after the pupil stopped for a while (about 140 ms).
    // The quiet room says that the line is over.
    if (last != lineEnd_.word) {
        lineEnd_ = {last, 0};
        return false;
    }
    return lineEnd_.samplesSince >= kLineEndSilenceFrames * kSamplesPerFrame
        && quiet_.quietFrames() >= kLineEndSilenceFrames;
}

void UtteranceLoop::endUtterance(bool startNext)
{
    started_ = false;
    lineEnd_ = {};
    std::array<QString, 3> results;
    decoders_.forEach([&](SphinxDecoder& d) {
        if (const int run = runOf(d); run >= 0)
            results[run] = d.endUtterance();
    });
    // The phoneme result is written first: whoever reads the sentence
    // result finds the phonemes of the same utterance beside it.
    if (phoneme_) {
        const QString& heard = results[kPhoneme];
        write_(AsrRun::Phoneme, phoneme_->takeLog());
        QString words;
        if (wordCheck_) {
            // When not even other speech in the places of its words leads
            // through the line, another line was said: none of its words.
            const bool throughTheLine = !wordCheck_->takeLog().contains(kGrammarMismatchMarker);
            QList<CheckedWord> path;
            if (throughTheLine)
                for (const SphinxDecoder::Segment& s : wordCheck_->segments())
                    path.append({s.word, s.lastFrame - s.firstFrame + 1});
            words = WordCheckLine(path);
        }
        // The phonemes and the words said in one piece: a reader never finds
        // one without the other.
        if (!heard.isEmpty())
            write_(AsrRun::Phoneme, heard + QLatin1Char('\n') + words);
    }
    const QString& heard = results[kSentence];
    if (heard.isEmpty()) {
        // No word in it: the line that follows is heard with the voice as
        // it was known before.
        sentence_.forgetLastUtterance();
        if (phoneme_)
            phoneme_->forgetLastUtterance();
        if (wordCheck_)
            wordCheck_->forgetLastUtterance();
    }
    write_(AsrRun::Sentence, sentence_.takeLog());
    if (!heard.isEmpty())
        write_(AsrRun::Sentence, heard + QLatin1Char('\n'));
    if (startNext)
        begin();
    QByteArray samples;
    samples.swap(heard_);
    ended_(std::move(samples));
}

} // namespace lumo
