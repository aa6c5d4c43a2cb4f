/*
 * Cuts a text greedily: each round skips blanks, takes as many characters as the limit allows and
 * moves the end back to the last sentence end, else to the last blank. With a limit of 10, "Hi
 * there. How are you" gives "Hi there.", "How are" and "you".
 */
#include "synthesis_pieces.h"

namespace lumo {

namespace {
bool endsSentence(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char('\n')
        || c == QChar(0x3002) || c == QChar(0xFF01) || c == QChar(0xFF1F);
}
} // namespace

QStringList splitForSynthesis(const QString& text, int maxChars)
{
    QStringList pieces;
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        while (start < n && text.at(start).isSpace())
            ++start;
        if (start >= n)
            break;
        qsizetype end = std::min<qsizetype>(n, start + maxChars);
        // A rest that fits the limit is taken whole.
        if (end < n) {
            qsizetype cut = -1;
            for (qsizetype i = end - 1; i > start; --i)
                if (endsSentence(text.at(i))) {
                    cut = i + 1;
                    break;
                }
            // The search starts at end itself, so a word that exactly fills the limit stays in
            // this piece.
            if (cut < 0)
                for (qsizetype i = end; i > start; --i)
                    if (text.at(i).isSpace()) {
                        cut = i;
                        break;
                    }
            if (cut < 0) { // one long word: up to the next blank
                cut = end;
                while (cut < n && !text.at(cut).isSpace())
                    ++cut;
            }
            end = cut;
        }
        const QString piece = text.mid(start, end - start).trimmed();
        if (!piece.isEmpty())
            pieces << piece;
        // Each branch leaves end beyond start, so the loop moves on.
        start = end;
    }
    return pieces;
}

} // namespace lumo
