/*
 * Compares the phonemes heard with the line's own, place by place, and turns each word's share of
 * matches into a mark. MarkWords makes the marked words; WordMarksText and ReportWordMarks show
 * them with the same signs, as plain text or as coloured pieces of a score log. Nothing is kept
 * between calls.
 */
#include "word_marks.h"

namespace lumo {

QList<MarkedWord> MarkWords(const QList<WordPhonemes>& words, const QStringList& reference,
                            const QStringList& recognised)
{
    QList<MarkedWord> marked;
    qsizetype at = 0;
    for (const WordPhonemes& w : words) {
        // Such a word owns no places in `reference`, so `at` stays put and the next word still
        // lines up.
        if (w.phonemes <= 0)
            continue;
        int heard = 0;
        // A place past the end of either list counts as not heard.
        for (int i = 0; i < w.phonemes; ++i, ++at)
            if (at < reference.size() && at < recognised.size() && reference[at] == recognised[at])
                ++heard;
        // Whole-number shares: 4 × heard ≥ 3 × phonemes is three quarters.
        WordMark mark = WordMark::Missed;
        // Of four phonemes, three heard give 12 ≥ 12, good; two give 10 ≥ 8, weak; one gives 5 <
        // 8, missed.
        if (4 * heard >= 3 * w.phonemes)
            mark = WordMark::Good;
        else if (5 * heard >= 2 * w.phonemes)
            mark = WordMark::Weak;
        marked.append({w.word, mark});
    }
    return marked;
}

namespace {
QString sign(WordMark mark)
{
    switch (mark) {
    case WordMark::Good:
        return QStringLiteral("✓");
    case WordMark::Weak:
        return QStringLiteral("△");
    default:
        return QStringLiteral("✗");
    }
}

HighlightColour colourOf(WordMark mark)
{
    switch (mark) {
    case WordMark::Good:
        return kGoodWordColour;
    case WordMark::Weak:
        return kWeakWordColour;
    default:
        return kMissedWordColour;
    }
}
} // namespace

QString WordMarksText(const QList<MarkedWord>& words)
{
    QStringList parts;
    for (const MarkedWord& w : words)
        parts.append(w.word + sign(w.mark));
    return parts.join(QLatin1Char(' '));
}

void ReportWordMarks(ScoreLog& log, const QList<MarkedWord>& words)
{
    if (words.isEmpty())
        return;
    log.appendText(QStringLiteral("Words : "));
    for (qsizetype i = 0; i < words.size(); ++i)
        log.appendColoured(words[i].word + sign(words[i].mark) + (i + 1 < words.size() ? QStringLiteral(" ") : QString()),
                           colourOf(words[i].mark));
    log.appendText(QStringLiteral("\n"));
}

} // namespace lumo
