/*
 * Splits a text into entries (characters, marks, "#", "&"), finds the pinyin of each, and turns
 * the pairs into list box lines and back. SplitCharactersAndPinyin cuts the entries first, then
 * spells the same entries out as pinyin and cuts that again, so both lists run in parallel by
 * index. BuildCharacterListText prints those pairs, and ReadCharacterListText parses such lines
 * again, keeping one reading each. MarkChosenWords cuts with the same entriesOf, so its marks
 * count the known characters of the text in order. Nothing is kept between calls: the tables come
 * in as a read-only argument.
 */
#include "features/copybooks/character_lists.h"

#include <QRegularExpression>

namespace lumo {

namespace {

const QString kFullWidthSpace = QStringLiteral("\u3000");

// The text as written to a file and read back line by line: its non-empty
// lines, each ended by a line feed.
QString nonEmptyLines(const QString& text)
{
    QString out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Carriage returns go before the empty test, so a line holding only "\r" is dropped too; a
        // line of spaces stays.
        line.remove(QLatin1Char('\r'));
        if (!line.isEmpty())
            out += line + QLatin1Char('\n');
    }
    return out;
}

QStringList trimmedLines(const QString& text)
{
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

QString collapseSpaces(QString text)
{
    // Longest runs first, since each pass leaves shorter runs for the next: nine spaces become
    // five, then two, then one.
    for (const char* run : {"     ", "    ", "   ", "  "})
        text.replace(QLatin1String(run), QLatin1String(" "));
    return text;
}

// Every punctuation mark on a line of its own, "#" and "&" too.
QString marksOnOwnLines(const CopybookTables& tables, QString text)
{
    for (const QString& mark : tables.punctuation)
        text.replace(mark, QLatin1Char('\n') + mark + QLatin1Char('\n'));
    text.replace(QLatin1String("#"), QLatin1String("\n#\n"));
    text.replace(QLatin1String("&"), QLatin1String("\n&\n"));
    return text;
}

// A new line before every known character, every punctuation mark and
// every blank marker; then each trimmed line is one entry.
QStringList entriesOf(const CopybookTables& tables, const QString& text)
{
    // Breaks go in before a known character but not after it, so with 学 known "ab学" gives two
    // entries, while "学ab" stays one.
    QString broken;
    broken.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size();) {
        // A character outside the basic plane takes two UTF-16 units and must be looked up whole;
        // a high surrogate at the very end is taken alone.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, width);
        if (tables.known.contains(ch) || ch == kBlankMarker)
            broken += QLatin1Char('\n');
        broken += ch;
        i += width;
    }
    for (const QString& mark : tables.punctuation)
        broken.replace(mark, QLatin1Char('\n') + mark);
    return trimmedLines(nonEmptyLines(broken));
}

// The readings of a character as one item: "*" between them (the split
// breaks items at blanks and at punctuation, "," included).
QString readingItem(const CopybookTables& tables, const QString& character)
{
    // "chang2,zhang3" becomes "chang2*zhang3", and the caller turns "*" back into "," after its
    // split. A character without readings gives an empty item, which the split drops.
    QString readings = collapseSpaces(tables.readings.value(character).trimmed());
    readings.replace(QLatin1Char(','), QLatin1Char('*'));
    readings.replace(QLatin1Char(' '), QLatin1Char('*'));
    return readings;
}

} // namespace

CopybookTables CopybookTables::from(const CharacterData& data)
{
    CopybookTables t;
    // The first row of a character wins: a later duplicate is skipped with its readings, so
    // `characters` holds no repeats. A missing reading column gives an empty string.
    for (const QStringList& row : data.characterTable) {
        const QString c = row.value(0);
        if (c.isEmpty() || t.known.contains(c))
            continue;
        t.characters.append(c);
        t.known.insert(c);
        t.readings.insert(c, row.value(1));
    }
    t.wordPinyin = data.wordPinyin;
    t.punctuation = data.punctuation;
    t.strokeLines = data.strokeLines;
    t.exampleWords = data.exampleWords;
    return t;
}

bool IsKnownCharacter(const CopybookTables& tables, const QString& entry)
{
    for (qsizetype i = 0; i < entry.size();) {
        const qsizetype width = entry.at(i).isHighSurrogate() && i + 1 < entry.size() ? 2 : 1;
        if (!tables.known.contains(entry.mid(i, width)))
            return false;
        i += width;
    }
    return true;
}

bool IsPunctuation(const CopybookTables& tables, const QString& entry)
{
    QString e = entry;
    // The whole entry has to equal a mark of the table; a mark with letters after it does not
    // count.
    e.replace(kFullWidthSpace, QLatin1String(" "));
    return tables.punctuation.contains(e.trimmed());
}

CopybookLists SplitCharactersAndPinyin(const CopybookTables& tables, const QString& input)
{
    QString text = input;
    // Blanks become "&" before any splitting, because the later trimming would lose them.
    // Full-width spaces are converted and runs collapsed first, so three spaces make one "&"
    // entry, not three.
    text.replace(kFullWidthSpace, QLatin1String(" "));
    text = collapseSpaces(text);
    text.replace(QLatin1Char(' '), QLatin1Char('&'));
    text = nonEmptyLines(text);
    // Digits become Chinese numerals so that they can be looked up like other characters: "12"
    // turns into 一二. This has to come before the pinyin is spelled out, or the tone numbers would
    // be changed as well.
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    for (int d = 0; d < 10; ++d)
        text.replace(QChar(u'0' + d), digits.at(d));
    text = marksOnOwnLines(tables, text);

    CopybookLists lists;
    lists.characters = entriesOf(tables, text);

    // Pinyin: words first (银行 is yin2 hang2), then single characters.
    QString joined = lists.characters.join(QString());
    // Taken once, before any replacement, as a cheap filter on a word's first character; the
    // search in `joined` itself decides.
    QSet<QChar> present(joined.begin(), joined.end());
    for (int w = 0; w < tables.wordPinyin.size(); ++w) {
        const QString& word = tables.wordPinyin.keys[w];
        if (word.isEmpty() || !present.contains(word.at(0)) || !joined.contains(word))
            continue;
        // The word's characters leave `joined` here, so the single-character pass below cannot
        // spell them again, and of two overlapping words the one earlier in the table wins. The
        // leading blank parts the pinyin from what stands before it.
        joined.replace(word, QLatin1Char(' ') + collapseSpaces(tables.wordPinyin.values[w].trimmed()));
    }
    QString spelled;
    spelled.reserve(joined.size() * 4);
    for (qsizetype i = 0; i < joined.size();) {
        const qsizetype width = joined.at(i).isHighSurrogate() && i + 1 < joined.size() ? 2 : 1;
        const QString ch = joined.mid(i, width);
        // Characters no word has covered get all their readings as one item; anything else, word
        // pinyin included, is copied as it is.
        spelled += tables.known.contains(ch) ? QLatin1Char(' ') + readingItem(tables, ch) : ch;
        i += width;
    }
    spelled = marksOnOwnLines(tables, spelled.trimmed());
    // From here a blank separates two items, so it becomes a line break; the empty lines this
    // makes are dropped by the split below.
    spelled.replace(QLatin1String(" "), QLatin1String("\n\n"));
    for (const QString& item : trimmedLines(nonEmptyLines(spelled)))
        lists.pinyins.append(QString(item).replace(QLatin1Char('*'), QLatin1Char(',')));

    // Callers pair the lists by index, so they must be equally long. A known character without a
    // reading, for one, leaves the pinyin list short. Then the spelled pinyin is thrown away, word
    // readings included, and each entry is looked up by itself; one that is not in the table gets
    // an empty string.
    if (lists.pinyins.size() != lists.characters.size()) {
        lists.pinyins.clear();
        for (const QString& entry : lists.characters)
            lists.pinyins.append(tables.readings.value(entry));
    }
    return lists;
}

QString BuildCharacterListText(const CopybookTables& tables, const QString& input, QString* error)
{
    QString text = input;
    // "\r\n" gives "##", which the two passes below shrink to one "#". They do so for up to four
    // breaks in a row; five go to three and then two, so a larger gap keeps more than one "#".
    for (const char* c : {"\n", "\t", "\r"})
        text.replace(QLatin1String(c), QLatin1String("#"));
    text.replace(QLatin1String("##"), QLatin1String("#"));
    text.replace(QLatin1String("##"), QLatin1String("#"));
    if (text.isEmpty()) {
        *error = kNoTextNotice;
        return {};
    }
    const CopybookLists lists = SplitCharactersAndPinyin(tables, text);
    if (lists.characters.size() != lists.pinyins.size()) {
        *error = kCountsDifferNotice;
        return {};
    }
    QString out;
    for (qsizetype i = 0; i < lists.characters.size(); ++i)
        out += lists.characters[i] + QLatin1Char('(') + lists.pinyins[i] + QLatin1String(")\n");
    // `error` must not be null: it is written on each path, and an empty string tells the caller
    // that the list was built.
    error->clear();
    return out;
}

CopybookLists ReadCharacterListText(const QString& listText)
{
    CopybookLists lists;
    for (const QString& line : listText.split(QLatin1Char('\n'))) {
        // The search starts at 1 so that an entry which is itself "(" is kept as the character.
        // Lines without a later "(", such as the empty one after the last line feed, are skipped.
        const qsizetype open = line.indexOf(QLatin1Char('('), 1);
        if (open < 1)
            continue;
        QString pinyin = line.mid(open);
        pinyin.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        pinyin = pinyin.trimmed();
        // Only the first reading is kept. Starting at 1 leaves a pinyin that is just ","
        // untouched.
        const qsizetype comma = pinyin.indexOf(QLatin1Char(','), 1);
        if (comma > 0)
            pinyin = pinyin.left(comma);
        lists.characters.append(line.left(open).trimmed());
        lists.pinyins.append(pinyin);
    }
    return lists;
}

bool HasUnresolvedReading(const QString& listText)
{
    return listText.indexOf(QLatin1Char(','), 1) > 0;
}

namespace {
// A line counts as a word unless it is a single byte (one ASCII letter).
bool longerThanOneByte(const QString& s)
{
    return s.size() > 1 || (s.size() == 1 && s.at(0).unicode() >= 0x80);
}
} // namespace

QStringList ChosenWords(const QString& boxText)
{
    QStringList words;
    for (QString line : boxText.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\t')).remove(QLatin1Char('\r'));
        // A single Chinese character passes as a word; an empty line or a single ASCII letter does
        // not.
        if (longerThanOneByte(line))
            words.append(line);
    }
    return words;
}

QStringList MarkChosenWords(const CopybookTables& tables, const QString& text, const QStringList& chosenWords)
{
    if (chosenWords.isEmpty())
        return {};
    // Lines are joined without a break, so a chosen word that runs over a line end is still found.
    QString joined;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\t')).remove(QLatin1Char('\r'));
        joined += line;
    }
    // Each word is replaced by a run of markers of its own length, 银行 by two, so the positions
    // after it do not shift. Words are handled in list order, and an earlier one takes the
    // characters it shares with a later one.
    for (const QString& word : chosenWords)
        joined.replace(word, QString(word.size(), kBlankMarker.at(0)));
    QStringList marks;
    // Punctuation and other letters are left out, so an index into the marks counts known
    // characters, as IsBlankPosition expects.
    for (const QString& entry : entriesOf(tables, joined))
        if (entry == kBlankMarker || IsKnownCharacter(tables, entry))
            marks.append(entry);
    return marks;
}

bool IsBlankPosition(const QStringList& blankMarks, int n)
{
    // The range tests must stay ahead of the element access; a negative n counts as blank too.
    return blankMarks.isEmpty() || n < 0 || n >= blankMarks.size() || blankMarks[n] == kBlankMarker;
}

} // namespace lumo
