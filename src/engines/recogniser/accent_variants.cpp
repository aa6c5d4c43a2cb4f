#include "accent_variants.h"

#include <QHash>

namespace lumo {

namespace {

// The dictionary's vowels are the phonemes that begin with a vowel letter
// ("AA" … "UW"); no consonant does.
bool isVowel(const QString& phoneme)
{
    return !phoneme.isEmpty() && QStringLiteral("AEIOU").contains(phoneme.front());
}

// Each diphthong as the two vowels it glides between.
QStringList twoVowels(const QStringList& phonemes)
{
    static const QHash<QString, QStringList> split{
        {QStringLiteral("AW"), {QStringLiteral("AA"), QStringLiteral("UW")}},
        {QStringLiteral("AY"), {QStringLiteral("AA"), QStringLiteral("IY")}},
        {QStringLiteral("EY"), {QStringLiteral("EH"), QStringLiteral("IY")}},
        {QStringLiteral("OW"), {QStringLiteral("AH"), QStringLiteral("UW")}},
        {QStringLiteral("OY"), {QStringLiteral("AO"), QStringLiteral("IY")}},
    };
    QStringList out;
    for (const QString& p : phonemes)
        out += split.value(p, QStringList{p});
    return out;
}

// Every `from` said as `to`.
QStringList said(QStringList phonemes, const QString& from, const QString& to)
{
    for (QString& p : phonemes)
        if (p == from)
            p = to;
    return phonemes;
}

// "ER" as "AH", and an "R" after a vowel dropped unless a vowel follows it.
QStringList withoutR(const QStringList& phonemes)
{
    QStringList out;
    for (qsizetype i = 0; i < phonemes.size(); ++i) {
        const QString& p = phonemes[i];
        if (p == QLatin1String("ER")) {
            out.append(QStringLiteral("AH"));
            continue;
        }
        const bool afterVowel = i > 0 && isVowel(phonemes[i - 1]);
        const bool beforeVowel = i + 1 < phonemes.size() && isVowel(phonemes[i + 1]);
        if (p == QLatin1String("R") && afterVowel && !beforeVowel)
            continue;
        out.append(p);
    }
    return out;
}

} // namespace

QStringList AccentVariants(const QString& phonemes)
{
    const QStringList own = phonemes.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList variants;
    const QString ae = QStringLiteral("AE"), aa = QStringLiteral("AA"), ao = QStringLiteral("AO");
    // The broad "a"; "caught" and "cot" alike, as most Americans say them
    // ("wrong" as "r aa ng", "online" as "ao n l ay n").
    const QList<QStringList> ways{twoVowels(own), said(own, ae, aa), withoutR(own), said(own, ao, aa),
                                  said(own, aa, ao)};
    for (const QStringList& v : ways) {
        const QString text = v.join(QLatin1Char(' '));
        if (v != own && !variants.contains(text))
            variants.append(text);
    }
    return variants;
}

} // namespace lumo
