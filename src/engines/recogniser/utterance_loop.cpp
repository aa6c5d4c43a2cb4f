#include "utterance_loop.h"

#include "engines/recogniser/sentence_model.h"
#include "engines/recogniser/sphinx_decoder.h"

#include <QStringList>
#include <algorithm>

namespace lumo {

namespace {

const QString kReady = QStringLiteral("Ready....\n");
const QString kListening = QStringLiteral("Listening...\n");

} // namespace

UtteranceLoop::UtteranceLoop(SphinxDecoder& sentence, SphinxDecoder* phoneme, SphinxDecoder* phoneLoop,
                             Write write, Ended ended)
    : sentence_(sentence), phoneme_(phoneme), phoneLoop_(phoneme ? phoneLoop : nullptr), write_(std::move(write)),
      ended_(std::move(ended))
{
}

void UtteranceLoop::flushLogs()
{
    if (phoneme_)
        write_(AsrRun::Phoneme, phoneme_->takeLog());
    write_(AsrRun::Sentence, sentence_.takeLog());
}

bool UtteranceLoop::begin()
{
    const bool ok = sentence_.startUtterance() && (!phoneme_ || phoneme_->startUtterance());
    // The loop only measures: when it cannot start, nothing is measured.
    if (phoneLoop_ && !phoneLoop_->startUtterance())
        phoneLoop_ = nullptr;
    if (phoneLoop_)
        phoneLoop_->takeLog(); // its log is nobody's output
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
    sentence_.process(samples, count);
    if (phoneme_)
        phoneme_->process(samples, count);
    if (phoneLoop_)
        phoneLoop_->process(samples, count);
    lineEnd_.samplesSince += count;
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

QString UtteranceLoop::fitLine() const
{
    // How much better the free phonemes explain each heard phoneme's frames
    // than the phoneme itself, per frame. The free run's phonemes do not
    // start and end where the heard ones do: each counts with its share of
    // frames.
    const QList<SphinxDecoder::Segment> free = phoneLoop_->segments();
    QStringList fits;
    for (const SphinxDecoder::Segment& heard : phoneme_->segments()) {
        if (heard.word == QLatin1String("sil") || heard.word.startsWith(QLatin1Char('<'))
            || heard.word.startsWith(QLatin1Char('[')) || heard.end < heard.start)
            continue;
        double best = 0;
        for (const SphinxDecoder::Segment& f : free) {
            const int overlap = std::min(heard.end, f.end) - std::max(heard.start, f.start) + 1;
            if (overlap > 0 && f.end >= f.start)
                best += f.acoustic * overlap / double(f.end - f.start + 1);
        }
        fits.append(QStringLiteral("%1:%2").arg(heard.end - heard.start + 1).arg(qRound(best - heard.acoustic)));
    }
    return QStringLiteral("fit: ") + fits.join(QLatin1Char(' ')) + QLatin1Char('\n');
}

bool UtteranceLoop::lineCovered()
{
    const SphinxDecoder::LastWord last = sentence_.lastWordSoFar();
    if (!last.word.startsWith(QLatin1String(kSentenceWordMarker))) {
        lineEnd_ = {};
        return false;
    }
    if (last.word != lineEnd_.word || last.endFrame != lineEnd_.endFrame) {
        lineEnd_ = {last.word, last.endFrame, 0};
        return false;
    }
    return lineEnd_.samplesSince >= kLineEndSilenceFrames * kSamplesPerFrame;
}

void UtteranceLoop::endUtterance(bool startNext)
{
    started_ = false;
    lineEnd_ = {};
    // The phoneme result is written first: whoever reads the sentence
    // result finds the phonemes of the same utterance beside it.
    if (phoneme_) {
        const QString heard = phoneme_->endUtterance();
        write_(AsrRun::Phoneme, phoneme_->takeLog());
        QString fit;
        if (phoneLoop_) {
            phoneLoop_->endUtterance();
            phoneLoop_->takeLog();
            fit = fitLine();
        }
        // The phonemes and their fit in one piece: a reader never finds one
        // without the other.
        if (!heard.isEmpty())
            write_(AsrRun::Phoneme, heard + QLatin1Char('\n') + fit);
    }
    const QString heard = sentence_.endUtterance();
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
