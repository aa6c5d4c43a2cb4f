/*
 * Rewrites the numbers of a sentence as English words. SpellOutNumbers drops the punctuation runs
 * without a digit, then hands the remaining runs to NumberToWords. That reads a number digit by
 * digit, when the normalised sentence or a leading zero asks for it, or else by its length through
 * Units, Tens, Hundreds and Thousands, where the longer forms are built from the shorter ones.
 */
#include "number_words.h"

#include <array>

namespace lumo {

namespace {

const std::array<const char*, 10> kUnitWords = {"zero", "one", "two", "three", "four",
                                               "five", "six", "seven", "eight", "nine"};

struct TensEntry {
    const char* digits;
    const char* word;
};

const TensEntry kTensTable[] = {
    {"10", "ten"},     {"11", "eleven"},    {"12", "twelve"},   {"13", "thirteen"}, {"14", "fourteen"},
    {"15", "fifteen"}, {"16", "sixteen"},   {"17", "seventeen"}, {"18", "eighteen"}, {"19", "nineteen"},
    {"20", "twenty"},  {"30", "thirty"},    {"40", "forty"},    {"50", "fifty"},    {"60", "sixty"},
    {"70", "seventy"}, {"80", "eighty"},    {"90", "ninety"},
};

QString tensWord(const QString& digits)
{
    for (const TensEntry& e : kTensTable)
        if (digits == QLatin1String(e.digits))
            return QString::fromLatin1(e.word);
    return {};
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The value of the leading digits, the way C's atoi reads them; -1 when the
// text does not begin with a digit.
int leadingValue(const QString& text)
{
    // -1 stands for "no digit seen yet", so "05" gives 5 while an empty text stays at -1.
    int value = -1;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            break;
        value = (value < 0 ? 0 : value * 10) + (c.unicode() - '0');
    }
    return value;
}

bool isRunChar(QChar c)
{
    return isAsciiDigit(c) || c == QLatin1Char(',') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

QString digitByDigit(const QString& number)
{
    // Digits get a comma after them, hyphens go and other characters stay: "555-12" gives
    // "five,five,five,one,two,".
    QString out;
    for (QChar c : number) {
        if (isAsciiDigit(c))
            out += QString::fromLatin1(kUnitWords[c.unicode() - '0']) + QLatin1Char(',');
        else if (c != QLatin1Char('-'))
            out += c;
    }
    return out;
}

} // namespace

QString Units(const QString& digit)
{
    if (digit.size() != 1 || !isAsciiDigit(digit.at(0)))
        return {};
    return QString::fromLatin1(kUnitWords[digit.at(0).unicode() - '0']);
}

QString Tens(const QString& digits)
{
    if (digits == QLatin1String("00"))
        return {};
    const int value = leadingValue(digits);
    if (value >= 10 && value <= 20)
        return tensWord(QString::number(value));
    // The two digits are read apart: "35" gives "thirty" and "five". For "05" the table has no
    // "00", so the first part is empty and trimming leaves "five".
    QString words = tensWord(digits.left(1) + QLatin1Char('0')) + QLatin1Char(' ');
    const QString second = digits.mid(1, 1);
    if (second != QLatin1String("0"))
        words += Units(second);
    return words.trimmed();
}

QString Hundreds(const QString& digits)
{
    if (digits == QLatin1String("000"))
        return {};
    return (Units(digits.left(1)) + QLatin1String(" hundred ") + Tens(digits.mid(1))).trimmed();
}

QString Thousands(const QString& digits)
{
    // "12345" splits into "12" and "345" and gives "twelve thousand and three hundred forty five".
    // NumberToWords comes here only with more than three characters, so the leading part is not
    // empty.
    const QString leading = digits.left(digits.size() - 3);
    QString leadingWords;
    switch (leading.size()) {
    case 1: leadingWords = Units(leading); break;
    case 2: leadingWords = Tens(leading); break;
    case 3: leadingWords = Hundreds(leading); break;
    default: break; // seven or more digits: the leading part is not read
    }
    return (leadingWords + QLatin1String(" thousand and ") + Hundreds(digits.right(3))).trimmed();
}

QString NormaliseContext(const QString& text)
{
    static const QString marks = QStringLiteral("*.,;?!'\u2019\u2014\uFF1B\uFF0C\u2018\"");
    QString s = text;
    for (QChar& c : s)
        if (marks.contains(c))
            c = QLatin1Char(' ');
    // One pass only turns pairs into single blanks, four into two, so it repeats until no pair is
    // left.
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    // The blanks added at both ends become "_" as well, so that "_no_" also matches when "no" is
    // the first word.
    s = QLatin1Char(' ') + s.trimmed() + QLatin1Char(' ');
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return s.toLower();
}

QString NumberToWords(const QString& context, const QString& number)
{
    QString n = number;
    n.remove(QLatin1Char(','));
    n = n.trimmed();
    const QString ctx = NormaliseContext(context);
    // NormaliseContext leaves hyphens in place, so one anywhere in the sentence makes all its
    // numbers read digit by digit. The word tests want the number directly after the word:
    // "_call_911_now_" holds "_call_911".
    const bool byDigit = ctx.contains(QLatin1Char('-')) || ctx.contains(QLatin1String("_number_") + n)
        || ctx.contains(QLatin1String("_num_") + n) || ctx.contains(QLatin1String("_no_") + n)
        || ctx.contains(QLatin1String("_call_") + n) || n.startsWith(QLatin1Char('0'));
    if (byDigit)
        return digitByDigit(n);
    switch (n.size()) {
    case 0: return {};
    case 1: return Units(n);
    case 2: return Tens(n);
    case 3: return Hundreds(n);
    default: return Thousands(n);
    }
}

QString SpellOutNumbers(const QString& text)
{
    // Taken from the untouched text, so a hyphen dropped below still counts as context.
    const QString context = text.trimmed();
    // A comma, full stop or hyphen standing alone is no number: it goes, at
    // its own place only, so that the commas between spelled digits
    // ("nine,one,one,") stay.
    QString result;
    for (qsizetype i = 0; i < text.size();) {
        if (!isRunChar(text.at(i))) {
            result += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isRunChar(text.at(end)))
            ++end;
        if (HasDigit(text.mid(i, end - i)))
            result += text.mid(i, end - i);
        i = end;
    }
    // The positions refer to this copy, because the replacements change the length of result. With
    // "5 and 15", the run "5" turns result into "five and 1five"; "15" is then still found in scan
    // but no longer in result, so replacing it changes nothing.
    const QString scan = result.trimmed() + QLatin1String("   ");
    qsizetype i = 0;
    while (i < scan.size()) {
        if (!isRunChar(scan.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < scan.size() && isRunChar(scan.at(end)))
            ++end;
        const QString run = scan.mid(i, end - i);
        QString words;
        const qsizetype point = run.indexOf(QLatin1Char('.'));
        if (point > 0) {
            // The "_no_" put before the fraction forces digit by digit reading: "3.14" gives
            // "three point one,four,".
            const QString fraction = run.mid(point + 1);
            words = NumberToWords(context, run.left(point)) + QLatin1String(" point ")
                + NumberToWords(QLatin1String("_no_") + fraction, fraction);
        } else {
            words = NumberToWords(context, run);
        }
        // Every occurrence, also inside words spelled for an earlier run.
        result.replace(run, words);
        i = end;
    }
    return result;
}

bool HasDigit(const QString& text)
{
    for (QChar c : text)
        if (isAsciiDigit(c))
            return true;
    return false;
}

} // namespace lumo
