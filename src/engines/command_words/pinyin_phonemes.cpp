/*
 * Turns pinyin syllables into English phonemes and reads tables of character and phrase readings.
 * A syllable is first reduced to plain letters, then split into an initial and a final, and each
 * half is looked up in a fixed table; the spellings with "y", "w" or a "u" that means "ü" are
 * rewritten first to match the finals table. An empty text stands for "no syllable" at each stage
 * and is passed up unchanged. The reading tables keep syllables as written, tones included, and do
 * not check them against the phoneme tables.
 */
#include "pinyin_phonemes.h"

#include <QFile>
#include <QSet>

namespace lumo {

namespace {

// One spelling and its phonemes, which are separated by single spaces where there are several, as
// in "T S" for "c".
struct Part {
    const char* pinyin;
    const char* phonemes;
};

// Longest first where one spelling starts another.
const Part kInitials[] = {
    {"zh", "JH"}, {"ch", "CH"}, {"sh", "SH"}, {"b", "B"},  {"p", "P"},  {"m", "M"},  {"f", "F"},
    {"d", "D"},   {"t", "T"},   {"n", "N"},   {"l", "L"},  {"g", "G"},  {"k", "K"},  {"h", "HH"},
    {"j", "JH"},  {"q", "CH"},  {"x", "SH"},  {"r", "R"},  {"z", "Z"},  {"c", "T S"}, {"s", "S"},
};

// Finals as written after an initial; "v" stands for "ü".
const Part kFinals[] = {
    {"a", "AA"},         {"o", "AO"},         {"e", "AH"},          {"i", "IY"},         {"u", "UW"},
    {"v", "Y UW"},       {"ai", "AY"},        {"ei", "EY"},         {"ao", "AW"},        {"ou", "OW"},
    {"an", "AA N"},      {"en", "AH N"},      {"ang", "AA NG"},     {"eng", "AH NG"},    {"ong", "AO NG"},
    {"er", "ER"},        {"ia", "Y AA"},      {"ie", "Y EH"},       {"iao", "Y AW"},     {"iu", "Y OW"},
    {"ian", "Y EH N"},   {"in", "IY N"},      {"iang", "Y AA NG"},  {"ing", "IY NG"},    {"iong", "Y AO NG"},
    {"ua", "W AA"},      {"uo", "W AO"},      {"uai", "W AY"},      {"ui", "W EY"},      {"uan", "W AA N"},
    {"un", "W AH N"},    {"uang", "W AA NG"}, {"ve", "Y UW EH"},    {"van", "Y UW AE N"}, {"vn", "Y UW N"},
};

// Matches the whole key. An empty key finds nothing, since no spelling in the tables is empty, so
// an initial without a final is turned down by the same search.
QString lookup(const Part* begin, const Part* end, const QString& key)
{
    for (const Part* p = begin; p != end; ++p)
        if (key == QLatin1String(p->pinyin))
            return QString::fromLatin1(p->phonemes);
    return {};
}

QString finalPhonemes(const QString& final)
{
    return lookup(std::begin(kFinals), std::end(kFinals), final);
}

// Lower case, tone marks and digits gone, "ü" written "v".
QString plainSyllable(const QString& syllable)
{
    QString plain;
    for (QChar ch : syllable.trimmed().toLower()) {
        // "ü", bare or with a tone mark, has to be caught before the decomposition below, which
        // would leave a plain "u" and turn "lǜ" into "lu".
        if (ch == QChar(0x00FC) || ch == QChar(0x01D6) || ch == QChar(0x01D8) || ch == QChar(0x01DA)
            || ch == QChar(0x01DC)) {
            plain += QLatin1Char('v');
            continue;
        }
        // Decomposing splits a marked vowel into its letter and its mark, and only the letter is
        // kept: "nǐ" becomes "ni".
        const QString base = QString(ch).normalized(QString::NormalizationForm_D);
        const QChar letter = base.at(0);
        // A colon counts only after "u", so "lu:" becomes "lv". Digits 1 to 5 are dropped; any
        // other character, 0 and 6 included, makes the whole text no syllable.
        if (letter >= QLatin1Char('a') && letter <= QLatin1Char('z'))
            plain += letter;
        else if (letter == QLatin1Char(':') && plain.endsWith(QLatin1Char('u')))
            plain.back() = QLatin1Char('v');
        else if (!(letter >= QLatin1Char('1') && letter <= QLatin1Char('5')))
            return {};
    }
    return plain;
}

} // namespace

QString PinyinPhonemes(const QString& syllable)
{
    QString s = plainSyllable(syllable);
    if (s.isEmpty())
        return {};
    // Syllables without an initial: "y" and "w" spell the glides, before a
    // vowel only ("yn", "wi" and a glide alone are no syllables).
    const auto startsWithVowel = [](const QString& rest, QLatin1String vowels) {
        return !rest.isEmpty() && vowels.contains(rest.at(0));
    };
    // The rest is rewritten as the final that follows an initial: "yan" becomes "ian" and gives "Y
    // EH N", "yuan" becomes "van". "yi" and "ying" only lose the "y".
    if (s.startsWith(QLatin1Char('y'))) {
        QString rest = s.mid(1);
        if (rest.startsWith(QLatin1Char('u')))
            rest.replace(0, 1, QLatin1Char('v'));  // yu, yue, yuan, yun
        else if (startsWithVowel(rest, QLatin1String("aeo")))
            rest.prepend(QLatin1Char('i'));       // ya, ye, yao, you, yan, yang, yong
        else if (!rest.startsWith(QLatin1Char('i')))
            return {};
        // "you" has become "iou" by now, which the table spells "iu".
        if (rest == QLatin1String("iou"))
            rest = QStringLiteral("iu");
        return finalPhonemes(rest);
    }
    if (s.startsWith(QLatin1Char('w'))) {
        // "wei" and "wen" are looked up under their short forms "ui" and "un", and "wang" as
        // "uang". "wu" and "weng" are answered directly, as the table has no final that gives
        // their phonemes.
        QString rest = s.mid(1);
        if (rest == QLatin1String("u"))
            return QStringLiteral("W UW");
        if (rest == QLatin1String("ei"))
            rest = QStringLiteral("ui");
        else if (rest == QLatin1String("en"))
            rest = QStringLiteral("un");
        else if (rest == QLatin1String("eng"))
            return QStringLiteral("W AH NG");
        else if (startsWithVowel(rest, QLatin1String("aeo")))
            rest.prepend(QLatin1Char('u'));
        else
            return {};
        return finalPhonemes(rest);
    }
    // The first initial that fits decides and no other is tried. "zhang" must meet "zh" before
    // "z", which would leave "hang", and that is no final.
    for (const Part& initial : kInitials) {
        const QLatin1String spelling(initial.pinyin);
        if (!s.startsWith(spelling))
            continue;
        QString rest = s.mid(spelling.size());
        const QString head = QString::fromLatin1(initial.phonemes);
        // After j, q and x a written "u" is "ü".
        if ((spelling == QLatin1String("j") || spelling == QLatin1String("q") || spelling == QLatin1String("x"))
            && rest.startsWith(QLatin1Char('u')))
            rest.replace(0, 1, QLatin1Char('v'));
        // The buzzing vowel of zi, ci, si is nearest "IH"; that of zhi, chi,
        // shi, ri is heard as "IY", as the "i" of other syllables.
        if (rest == QLatin1String("i")
            && (spelling == QLatin1String("z") || spelling == QLatin1String("c") || spelling == QLatin1String("s")))
            return head + QStringLiteral(" IH");
        const QString tail = finalPhonemes(rest);
        // An unknown final voids the syllable; the initial is not returned by itself.
        return tail.isEmpty() ? QString() : head + QLatin1Char(' ') + tail;
    }
    return finalPhonemes(s); // a, ai, an, ang, ao, e, ei, en, er, o, ou
}

// Tries each bare final, each initial with each final, and both glides with each final.
// PinyinPhonemes returns an empty text for impossible spellings and add drops it. Different
// spellings can sound alike: "zhi" and "ji" both give "JH IY", which is kept once, in the order
// first found.
QStringList AllSyllablePhonemes()
{
    QStringList all;
    QSet<QString> seen;
    auto add = [&](const QString& phonemes) {
        if (!phonemes.isEmpty() && !seen.contains(phonemes)) {
            seen.insert(phonemes);
            all.append(phonemes);
        }
    };
    for (const Part& final : kFinals)
        add(PinyinPhonemes(QLatin1String(final.pinyin)));
    for (const Part& initial : kInitials)
        for (const Part& final : kFinals)
            add(PinyinPhonemes(QLatin1String(initial.pinyin) + QLatin1String(final.pinyin)));
    for (const char* glide : {"y", "w"})
        for (const Part& final : kFinals)
            add(PinyinPhonemes(QLatin1String(glide) + QLatin1String(final.pinyin)));
    return all;
}

PinyinTable PinyinTable::fromText(const QString& text)
{
    PinyinTable table;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Trimming also takes off the carriage return of Windows line ends.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 2)
            continue;
        // The length is in UTF-16 units. "银行 yin2 hang2" has two characters and two syllables and
        // is kept; with one syllable it would be dropped. The first entry for a phrase wins.
        if (fields[0].size() > 1) {
            // A phrase with a syllable for each of its characters.
            if (fields.size() - 1 == fields[0].size() && !table.phrases_.contains(fields[0]))
                table.phrases_.insert(fields[0], fields.mid(1));
            continue;
        }
        // Only the first reading on the line is taken, with its tone, which PinyinPhonemes removes
        // later.
        if (!table.readings_.contains(fields[0].at(0)))
            table.readings_.insert(fields[0].at(0), fields[1]);
    }
    return table;
}

PinyinTable PinyinTable::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

} // namespace lumo
