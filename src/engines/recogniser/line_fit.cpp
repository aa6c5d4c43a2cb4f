/*
 * Finds the stretch of heard phonemes that fits the line worst and, when it is over the limit,
 * takes its words out and caps the score. ExtractPhonemeFit reads the measurements,
 * AssessHeardLine judges them, and its wordUnsaid flag is what CappedScore expects.
 */
#include "line_fit.h"

#include <algorithm>

namespace lumo {

QList<PhonemeFit> ExtractPhonemeFit(const QString& phonemeOutput)
{
    // The last such line counts, so earlier ones in the same output are ignored.
    const qsizetype at = phonemeOutput.lastIndexOf(QLatin1String("fit: "));
    if (at < 0)
        return {};
    const qsizetype end = phonemeOutput.indexOf(QLatin1Char('\n'), at);
    const QString line = phonemeOutput.mid(at + 5, end < 0 ? -1 : end - at - 5);
    QList<PhonemeFit> fits;
    for (const QString& item : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        bool framesOk = false;
        bool gapOk = false;
        const PhonemeFit fit{item.left(colon).toInt(&framesOk), item.mid(colon + 1).toInt(&gapOk)};
        // One malformed item discards the whole line, since fits are matched to phonemes by
        // position. "12:-30" gives 12 frames and gap -30; requiring positive frames also keeps the
        // later division from hitting zero.
        if (colon <= 0 || !framesOk || !gapOk || fit.frames <= 0)
            return {};
        fits.append(fit);
    }
    return fits;
}

HeardLine AssessHeardLine(const QList<WordPhonemes>& words, const QStringList& heard, const QList<PhonemeFit>& fits)
{
    HeardLine line{heard, false};
    if (fits.isEmpty() || fits.size() != heard.size())
        return line;
    const qsizetype window = std::min<qsizetype>(kFitWindow, fits.size());
    qsizetype worst = 0;
    double worstGap = 0;
    for (qsizetype start = 0; start + window <= fits.size(); ++start) {
        long long gap = 0;
        long long frames = 0;
        for (qsizetype i = start; i < start + window; ++i) {
            gap += fits[i].gap;
            frames += fits[i].frames;
        }
        // Weighted by frames, not a mean of ratios: gaps of 2430 over 30 frames give 81, over the
        // limit of 80, while 2400 give exactly 80 and pass.
        const double perFrame = double(gap) / double(frames);
        if (start == 0 || perFrame > worstGap) {
            worst = start;
            worstGap = perFrame;
        }
    }
    if (worstGap <= kUnsaidGapPerFrame)
        return line;
    line.wordUnsaid = true;
    // Every word with a phoneme in the stretch.
    qsizetype at = 0;
    for (const WordPhonemes& w : words) {
        const qsizetype first = at;
        at += std::max(0, w.phonemes);
        // True when the word's places [first, at) overlap the stretch. With the worst stretch at 2
        // to 4 and words of 2, 2 and 3 phonemes, the second and third are blanked, the third
        // entirely, including places 5 and 6.
        if (w.phonemes > 0 && first < worst + window && at > worst)
            for (qsizetype i = first; i < at && i < line.phonemes.size(); ++i)
                line.phonemes[i] = QStringLiteral("-");
    }
    return line;
}

QString CappedScore(const QString& score, bool wordUnsaid)
{
    bool number = false;
    const int value = score.toInt(&number);
    // A score that is no number passes through unchanged, and the cap only lowers: 55 becomes 40,
    // 30 stays.
    if (!wordUnsaid || !number || value <= kUnsaidWordScoreCap)
        return score;
    return QString::number(kUnsaidWordScoreCap);
}

} // namespace lumo
