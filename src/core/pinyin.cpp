/*
 * Converts pinyin between tone numbers and tone marks. Both directions share markRows and kVowels:
 * a vowel's place in kVowels selects the row of marks, and the tone less one selects the column.
 * PinyinWithToneMarks joins its syllables without blanks, while ToneNumbered expects blanks
 * between them and passes them singly to ToneNumberedSyllable.
 */
#include "core/pinyin.h"

#include <QStringList>

namespace lumo {

namespace {

const QString& markRows(int vowel)
{
    static const QString rows[] = {QStringLiteral("āáǎà"), QStringLiteral("ēéěè"), QStringLiteral("īíǐì"),
                                   QStringLiteral("ōóǒò"), QStringLiteral("ūúǔù"), QStringLiteral("ǖǘǚǜ")};
    return rows[vowel];
}

// The order must match the rows of markRows, with ü last at index 5.
const QString kVowels = QStringLiteral("aeiouü");

} // namespace

QString PinyinWithToneMarks(const QString& numbered)
{
    QString out;
    for (QString s : numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        s.replace(QLatin1String("u:"), QStringLiteral("ü")).replace(QLatin1Char('v'), QStringLiteral("ü"));
        int tone = 0;
        if (!s.isEmpty() && s.back() >= QLatin1Char('1') && s.back() <= QLatin1Char('5')) {
            tone = s.back().digitValue();
            s.chop(1);
        }
        // Tone 5 and a missing digit both leave the vowels unmarked; the digit 5 itself is already
        // cut off.
        if (tone >= 1 && tone <= 4) {
            const QString lower = s.toLower();
            qsizetype at = lower.indexOf(QLatin1Char('a'));
            if (at < 0)
                at = lower.indexOf(QLatin1Char('e'));
            if (at < 0)
                at = lower.indexOf(QLatin1String("ou"));
            // Without a, e or ou, the search from the end finds the last vowel: "gui4" is marked
            // on the i, "liu2" on the u.
            if (at < 0) {
                for (qsizetype i = lower.size() - 1; i >= 0; --i) {
                    if (kVowels.contains(lower[i])) {
                        at = i;
                        break;
                    }
                }
            }
            if (at >= 0) {
                // For "guo3" the o has index 3, and tone 3 takes column 2 of that row, which is ǒ.
                const qsizetype v = kVowels.indexOf(lower[at]);
                QChar marked = markRows(int(v))[tone - 1];
                s[at] = s[at].isUpper() ? marked.toUpper() : marked;
            }
        }
        out += s;
    }
    return out;
}

QString ToneNumberedSyllable(const QString& marked)
{
    if (marked.isEmpty())
        return {};
    QString plain;
    // 5 is the neutral tone and also means that no mark has been found yet, which the test for a
    // second mark relies on.
    int tone = 5;
    for (const QChar c : marked) {
        const QChar lower = c.toLower();
        bool found = false;
        for (int v = 0; v < 6 && !found; ++v) {
            const qsizetype t = markRows(v).indexOf(lower);
            if (t < 0)
                continue;
            if (tone != 5)
                return {}; // two marks
            // For "lǜ" the ǜ stands in row 5, column 3, so the tone is 4 and the base letter v,
            // giving "lv4".
            tone = int(t) + 1;
            const QChar base = v == 5 ? QLatin1Char('v') : kVowels[v];
            plain += c.isUpper() ? base.toUpper() : base;
            found = true;
        }
        if (found)
            continue;
        if (lower == QChar(0x00FC)) { // ü without a mark
            plain += c.isUpper() ? QLatin1Char('V') : QLatin1Char('v');
        } else if (lower >= QLatin1Char('a') && lower <= QLatin1Char('z')) {
            plain += c;
        } else {
            return {};
        }
    }
    return plain + QString::number(tone);
}

QString ToneNumbered(const QString& markedSyllables)
{
    QStringList out;
    for (const QString& s : markedSyllables.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString n = ToneNumberedSyllable(s);
        // One bad syllable empties the whole result, so a caller never gets a partly converted
        // text.
        if (n.isEmpty())
            return {};
        out.append(n);
    }
    return out.join(QLatin1Char(' '));
}

} // namespace lumo
