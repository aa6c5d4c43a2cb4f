#include "sentence_key.h"

namespace lumo {

QString sentenceKey(const QString& text)
{
    static const QString kBreaks = QStringLiteral("*.,;?!'’—；，‘\"");
    QString key = text;
    for (QChar& c : key)
        if (kBreaks.contains(c))
            c = QLatin1Char(' ');
    // Only the plain space counts as a space here, as in the stored keys.
    QString collapsed;
    collapsed.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char(' ') && collapsed.endsWith(QLatin1Char(' ')))
            continue;
        collapsed += c;
    }
    collapsed = QLatin1Char(' ') + collapsed.trimmed() + QLatin1Char(' ');
    collapsed.replace(QLatin1Char(' '), QLatin1Char('_'));
    return collapsed.toLower();
}

} // namespace lumo
