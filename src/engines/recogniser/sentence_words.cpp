/*
 * Prepares sentence text for the model: one function splits it into words to look up, one squeezes
 * it into a key, and one evens out blanks and case. The first two straighten the curly apostrophe
 * alike.
 */
#include "sentence_words.h"

namespace lumo {

QStringList SplitWords(const QString& text)
{
    QString rest = text.trimmed();
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    rest += QLatin1Char(' ');
    static const QString blanks = QStringLiteral(".,;!:?*&-\"");
    for (QChar& c : rest) {
        if (blanks.contains(c))
            c = QLatin1Char(' ');
        else if (c == QChar(0x2019))
            c = QLatin1Char('\'');
    }
    QStringList words;
    qsizetype space;
    while ((space = rest.indexOf(QLatin1Char(' '))) >= 0) {
        // Trimming the rest swallows runs of blanks, so "Well, yes" gives two words with no empty
        // one between them.
        words.append(rest.left(space).trimmed());
        rest = rest.mid(space).trimmed();
    }
    // The last word has lost its blank to the trimming above; it stays
    // however short ("Who am I?" ends with "I").
    if (!rest.isEmpty())
        words.append(rest);
    return words;
}

QString MakeSentenceKey(const QString& sentence)
{
    static const QString dropped = QStringLiteral("*,;?!\u2026\"");
    QString key;
    key.reserve(sentence.size());
    for (QChar c : sentence) {
        if (dropped.contains(c))
            continue;
        key += c == QChar(0x2019) ? QLatin1Char('\'') : c;
    }
    key = key.trimmed();
    // Only the plain blank is removed inside the key; other inner white space stays.
    key.remove(QLatin1Char(' '));
    return key.toLower();
}

QString NormalisePractisedSentence(const QString& sentence)
{
    QString s = sentence;
    // SplitWords cuts at plain blanks only, so an ideographic space left between two words would
    // join them into one.
    s.replace(QChar(0x3000), QLatin1Char(' '));
    return s.toLower();
}

} // namespace lumo
