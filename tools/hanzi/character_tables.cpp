#include "hanzi/character_tables.h"

#include "core/app_paths.h"
#include "core/atomic_file.h"
#include "core/pinyin.h"
#include "stores/keyword_store.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

// Upper limit of parts for one character. It bounds the split into parts and the fall-back to
// single strokes alike, so a character of six strokes without usable parts gets no split.
constexpr int kMaxComponents = 5;
constexpr int kPhrasesPerCharacter = 6;   // spoken phrases of a card
constexpr int kQuestionWords = 20000;     // words the test papers may ask about
constexpr int kExtractionWords = 30000;   // words the phrase extraction looks for
constexpr int kRelatedGroupSize = 12;
constexpr double kRareWord = 1e-11;       // below this share a word is left out

const QString kComma = QStringLiteral(",");

QString joined(const QStringList& items, const QString& by = kComma)
{
    return items.join(by);
}

// Numbered syllables of a word whose pinyin has one syllable per character.
QStringList numberedSyllables(const QString& word, const QString& markedPinyin)
{
    const QString numbered = ToneNumbered(markedPinyin);
    const QStringList syllables = numbered.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Compares syllables with code points, not UTF-16 units. A mismatch, for instance two
    // syllables for a word of three characters, gives an empty list, which the callers take as a
    // word to leave out.
    if (numbered.isEmpty() || syllables.size() != word.toUcs4().size())
        return {};
    return syllables;
}

// One usable word with a numbered syllable for each character. The tables below keep pointers to
// these, so the vector that owns them must not change once it is built.
struct Word {
    QString text;
    QStringList syllables;
    double frequency = 0;
};

// The words the tables use: two to four common characters, a dictionary
// headword, pinyin for every character; commonest first.
std::vector<Word> usableWords(const CharacterSources& s, const QSet<QString>& common)
{
    std::vector<Word> out;
    for (auto it = s.words.cbegin(); it != s.words.cend(); ++it) {
        const QString& w = it.key();
        const qsizetype n = w.size();
        if (n < 2 || n > 4 || it->frequency < kRareWord || !s.dictionaryWords.contains(w))
            continue;
        bool ok = true;
        // Each UTF-16 unit is tested by itself, so a word with a character outside the basic plane
        // fails here, and later code may use a position in the text as the index of the syllable.
        for (const QChar c : w)
            ok = ok && common.contains(QString(c));
        if (!ok)
            continue;
        QStringList syllables = numberedSyllables(w, it->pinyin);
        if (!syllables.isEmpty())
            out.push_back({w, syllables, it->frequency});
    }
    // The text breaks ties in frequency, so the order is fixed however the words were iterated;
    // the ranks and cut-offs below depend on it.
    std::sort(out.begin(), out.end(), [](const Word& a, const Word& b) {
        return a.frequency != b.frequency ? a.frequency > b.frequency : a.text < b.text;
    });
    return out;
}

// Replaces from by to at the start or at the end only; an empty string means the rule does not
// apply. "zhang" with zh and z at the start gives "zang"; "lan" with an and ang at the end gives
// "lang".
QString swapped(const QString& text, const QString& from, const QString& to, bool atStart)
{
    if (atStart)
        return text.startsWith(from) ? to + text.mid(from.size()) : QString();
    return text.endsWith(from) ? text.left(text.size() - from.size()) + to : QString();
}

// A rule is about finals as soon as either side is in the list; any other rule is applied at the
// start of the syllable. A new pair of finals therefore needs at least one side listed here.
bool isInitialRule(const Pair& rule)
{
    static const QSet<QString> finals{QStringLiteral("an"),  QStringLiteral("ang"),  QStringLiteral("en"),
                                      QStringLiteral("eng"), QStringLiteral("in"),   QStringLiteral("ing"),
                                      QStringLiteral("ian"), QStringLiteral("iang"), QStringLiteral("uan"),
                                      QStringLiteral("uang"), QStringLiteral("ong"), QStringLiteral("un")};
    return !finals.contains(rule.first) && !finals.contains(rule.second);
}

QString markedReading(const QString& numbered)
{
    return PinyinWithToneMarks(numbered);
}

} // namespace

QHash<QString, QHash<QString, double>> ReadingUsage(const CharacterSources& s)
{
    // Adds up, for each common character, the frequency of the words in which it has each reading.
    // This goes over all of s.words, not just those usableWords keeps.
    QHash<QString, QHash<QString, double>> usage;
    const QSet<QString> common(s.characters.begin(), s.characters.end());
    for (auto it = s.words.cbegin(); it != s.words.cend(); ++it) {
        const QStringList syllables = numberedSyllables(it.key(), it->pinyin);
        for (int i = 0; i < syllables.size(); ++i) {
            const QString c = it.key().mid(i, 1);
            // The tiny addition lets a word of frequency 0 still count, so a reading seen in words
            // ranks above one seen in none.
            if (common.contains(c))
                usage[c][syllables[i]] += it->frequency + 1e-12;
        }
    }
    return usage;
}

QStringList OrderedReadings(const QString& character, const CharacterSources& s,
                            const QHash<QString, QHash<QString, double>>& usage)
{
    // Unihan decides which readings exist; usage and the character's own entry only order them.
    // Spellings that come to the same numbered syllable are kept once.
    QStringList readings;
    for (const QString& r : s.unihan.value(character).readings) {
        const QString n = ToneNumberedSyllable(r);
        if (!n.isEmpty() && !readings.contains(n))
            readings.append(n);
    }
    const QHash<QString, double> used = usage.value(character);
    const QString own = ToneNumbered(s.words.value(character).pinyin);
    // The reading the word list gives the character by itself goes first, then the more used ones.
    // The sort is stable, so readings with equal usage stay in Unihan's order.
    std::stable_sort(readings.begin(), readings.end(), [&](const QString& a, const QString& b) {
        if ((a == own) != (b == own))
            return a == own;
        return used.value(a) > used.value(b);
    });
    return readings;
}

namespace {

// Strokes as cjk-decomp writes them, and the form the font draws of each.
const QHash<QString, QString>& strokeForms()
{
    static const QHash<QString, QString> forms = {
        {QStringLiteral("㇐"), QStringLiteral("一")}, {QStringLiteral("㇑"), QStringLiteral("丨")},
        {QStringLiteral("㇒"), QStringLiteral("丿")}, {QStringLiteral("㇓"), QStringLiteral("丿")},
        {QStringLiteral("㇔"), QStringLiteral("丶")}, {QStringLiteral("㇚"), QStringLiteral("亅")},
        {QStringLiteral("㇟"), QStringLiteral("乚")}, {QStringLiteral("㇠"), QStringLiteral("乙")},
        {QStringLiteral("㇕"), QStringLiteral("𠃍")}, {QStringLiteral("㇗"), QStringLiteral("𠃊")},
        {QStringLiteral("㇜"), QStringLiteral("𠃋")}, {QStringLiteral("㇆"), QStringLiteral("𠃌")},
        {QStringLiteral("㇖"), QStringLiteral("乛")},
    };
    return forms;
}

// The names of the strokes that are parts of their own (丶 in 太).
const QHash<QString, QString>& strokePartNames()
{
    // The keys are the forms the font draws, so a part must go through strokeForms() before it is
    // looked up here: ㇔ becomes 丶, which is named 点.
    static const QHash<QString, QString> names = {
        {QStringLiteral("丶"), QStringLiteral("点")},   {QStringLiteral("丿"), QStringLiteral("撇")},
        {QStringLiteral("丨"), QStringLiteral("竖")},   {QStringLiteral("乚"), QStringLiteral("竖弯钩")},
        {QStringLiteral("亅"), QStringLiteral("竖钩")}, {QStringLiteral("乛"), QStringLiteral("横钩")},
        {QStringLiteral("𠃍"), QStringLiteral("横折")}, {QStringLiteral("𠃊"), QStringLiteral("竖折")},
        {QStringLiteral("𠃋"), QStringLiteral("撇折")}, {QStringLiteral("𠃌"), QStringLiteral("横折钩")},
        {QStringLiteral("㇏"), QStringLiteral("捺")},   {QStringLiteral("㇀"), QStringLiteral("提")},
        {QStringLiteral("㇇"), QStringLiteral("横撇")}, {QStringLiteral("㇂"), QStringLiteral("斜钩")},
        {QStringLiteral("㇃"), QStringLiteral("卧钩")}, {QStringLiteral("㇁"), QStringLiteral("弯钩")},
    };
    return names;
}

// How many copies of its one part a repeating split holds: 林 ra(木), 森
// r3tr(木), 㗊 r4sq(口). Reflected or turned copies (北, 卯) are no copies.
int repeatCount(const QString& kind)
{
    // These kinds also begin with r, so they have to be ruled out before the rest is read as
    // copies.
    if (kind.startsWith(QLatin1String("rref")) || kind.startsWith(QLatin1String("rrot")) || !kind.startsWith(QLatin1Char('r'))
        || kind.startsWith(QLatin1String("ref")) || kind.startsWith(QLatin1String("rot")))
        return 1;
    if (kind.size() > 1 && kind[1].isDigit())
        return kind[1].digitValue();
    return 2;
}

class Splitter {
public:
    explicit Splitter(const CharacterSources& s) : s_(s), common_(s.characters.begin(), s.characters.end())
    {
        for (const auto& [component, name] : s.lists.radicals)
            named_.insert(component);
    }

    // The parts of a split with repeated parts repeated; empty for none.
    QStringList partsOf(const QString& part) const
    {
        const auto d = s_.decompositions.constFind(part);
        if (d == s_.decompositions.cend())
            return {};
        QStringList parts = d->parts;
        // A split that lists a single part says by its kind how often it stands there: 森 with the
        // one part 木 and the kind r3tr gives 木 three times.
        if (parts.size() == 1) {
            const int copies = repeatCount(d->kind);
            for (int i = 1; i < copies; ++i)
                parts.append(d->parts[0]);
        }
        // A part listed in its own split would lead straight back here, so it is dropped. Longer
        // circles are stopped by the depth limits in expand() and strokesOf().
        parts.removeAll(part);
        return parts;
    }

    bool drawable(const QString& p) const { return !s_.drawable || s_.drawable(p); }

    // The form of a part a pupil puts together as it is, or empty.
    QString recognised(const QString& part) const
    {
        // Tests and returns the font's form, not the one the decomposition uses. A common
        // character, a named radical or a single stroke counts as known, provided the font can
        // draw it.
        const QString p = strokeForms().value(part, part);
        const bool stroke = strokeForms().contains(part) || strokePartNames().contains(p) || s_.unihan.value(p).strokes == 1;
        if ((common_.contains(p) || named_.contains(p) || stroke) && drawable(p))
            return p;
        return {};
    }

    // A character of its own that the font draws: kept whole when it splits
    // no further into parts a pupil knows (龵).
    bool ownCharacter(const QString& part) const
    {
        const QList<uint> code = part.toUcs4();
        return code.size() == 1 && QChar::script(code[0]) == QChar::Script_Han && drawable(part);
    }

    // Depth-first: a part a pupil knows stays whole, any other part splits.
    bool expand(const QString& part, int depth, QStringList& out) const
    {
        // At depth 0 the part itself may not be the answer, only its parts; split() starts at
        // depth 1, so a known top part stays whole.
        if (depth > 0) {
            const QString known = recognised(part);
            if (!known.isEmpty()) {
                out.append(known);
                return true;
            }
        }
        const QStringList parts = partsOf(part);
        if (parts.size() < 2 || depth > 4)
            return false;
        // On failure out may already hold some parts, so the caller has to throw it away. The size
        // check ends the walk as soon as the limit is passed.
        for (const QString& p : parts)
            if (!expand(p, depth + 1, out) || out.size() > kMaxComponents)
                return false;
        return true;
    }

    // Strokes of a part: the stroke data's count for the common characters,
    // Unihan's for others, the sum of its parts for an unencoded part; -1
    // when unknown.
    int strokesOf(const QString& part, int depth = 0) const
    {
        const QString p = strokeForms().value(part, part);
        if (strokeForms().contains(part) || strokePartNames().contains(p))
            return 1;
        if (s_.strokeCounts.contains(p))
            return s_.strokeCounts.value(p);
        if (s_.partStrokeCounts.contains(p))
            return s_.partStrokeCounts.value(p);
        if (s_.unihan.value(p).strokes > 0)
            return s_.unihan.value(p).strokes;
        const QStringList parts = partsOf(part);
        if (parts.isEmpty() || depth > 6)
            return -1;
        int sum = 0;
        for (const QString& q : parts) {
            const int n = strokesOf(q, depth + 1);
            if (n < 0)
                return -1;
            sum += n;
        }
        return sum;
    }

    ComponentSplit split(const QString& c) const
    {
        const int strokes = s_.strokeCounts.value(c, s_.unihan.value(c).strokes);
        const QStringList top = partsOf(c);
        ComponentSplit out;
        if (top.size() >= 2 && top.size() <= kMaxComponents) {
            QStringList parts;
            QList<int> standInAt; // places of parts that stand in
            std::vector<int> counts;
            bool ok = true;
            for (qsizetype i = 0; i < top.size() && ok; ++i) {
                // Each top part still to come needs at least one place. With three top parts rest
                // is 2 at first, so the first part may take up to three of the five places.
                const qsizetype rest = top.size() - i - 1;
                QStringList within;
                if (expand(top[i], 1, within) && parts.size() + within.size() + rest <= kMaxComponents) {
                    for (const QString& w : within) {
                        parts.append(w);
                        counts.push_back(strokesOf(w));
                    }
                } else if (ownCharacter(top[i])) {
                    parts.append(top[i]);
                    counts.push_back(strokesOf(top[i]));
                } else {
                    // The position is taken in parts, not in top, because earlier parts may have
                    // grown into several. The empty string is replaced by the key further down.
                    standInAt.append(int(parts.size()));
                    parts.append(QString());
                    counts.push_back(strokesOf(top[i]));
                }
            }
            // Stand-ins take their strokes in the order the parts are written.
            int known = 0, unknown = -1;
            // One unknown count can be worked out from the total, two cannot, so a second unknown
            // clears ok.
            for (std::size_t i = 0; i < counts.size(); ++i) {
                if (counts[i] >= 0)
                    known += counts[i];
                else if (unknown < 0)
                    unknown = int(i);
                else
                    ok = false;
            }
            if (standInAt.isEmpty())
                ok = true; // only a stand-in needs to know its strokes
            else if (unknown >= 0)
                counts[std::size_t(unknown)] = strokes - known;
            else
                ok = ok && known == strokes;
            if (ok && strokes > 0 && !standInAt.isEmpty()) {
                // Holds the first stroke of the part in hand. With counts 3 and 4 and the second
                // part standing in, the key is the character followed by 2 and its strokes are 3
                // to 6, counted from 0.
                int at = 0;
                for (std::size_t i = 0; i < counts.size(); ++i) {
                    // This happens when the known counts already use up the total or exceed it,
                    // leaving nothing for the unknown part.
                    if (counts[i] <= 0) {
                        ok = false;
                        break;
                    }
                    if (standInAt.contains(int(i))) {
                        const QString key = c + QString::number(i + 1);
                        parts[qsizetype(i)] = key;
                        for (int k = at; k < at + counts[i]; ++k)
                            out.standIns[key].append(k);
                    }
                    at += counts[i];
                }
            }
            ok = ok && (standInAt.isEmpty() || strokes > 0);
            if (ok && parts.size() >= 2 && parts.size() <= kMaxComponents && !parts.contains(c)) {
                out.parts = parts;
                return out;
            }
            out.standIns.clear();
        }
        return strokesOfCharacter(c, strokes);
    }

    // A character that is no sum of parts: its strokes, each standing in.
    ComponentSplit strokesOfCharacter(const QString& c, int strokes) const
    {
        // Three strokes give three keys, the character followed by 1, 2 and 3, with the strokes 0,
        // 1 and 2. Fewer than two strokes, or more than kMaxComponents, give an empty split.
        ComponentSplit out;
        if (strokes < 2 || strokes > kMaxComponents)
            return out;
        for (int i = 0; i < strokes; ++i) {
            const QString key = c + QString::number(i + 1);
            out.parts.append(key);
            out.standIns[key] = {i};
        }
        return out;
    }

private:
    const CharacterSources& s_;
    QSet<QString> common_;
    QSet<QString> named_;
};

} // namespace

// Makes a new Splitter, sets included, for one call; BuildCharacterTables shares one among all
// characters. It also settles there which character keeps a list that two share, so its tables can
// differ from this result.
ComponentSplit SplitIntoComponents(const QString& character, const CharacterSources& s)
{
    return Splitter(s).split(character);
}

QStringList ChildComponents(const QString& character, const CharacterSources& s)
{
    return SplitIntoComponents(character, s).parts;
}

namespace {

// Whether `part` is written somewhere in `character` (its split, all the way down).
bool containsPart(const QString& character, const QString& part, const CharacterSources& s, int depth = 0)
{
    // Follows the raw decompositions without Splitter's limit on parts, so a part deep inside
    // counts too. A character contains itself, and the depth limit ends circular splits.
    if (character == part)
        return true;
    const auto d = s.decompositions.constFind(character);
    if (depth > 6 || d == s.decompositions.cend())
        return false;
    for (const QString& p : d->parts)
        if (containsPart(p, part, s, depth + 1))
            return true;
    return false;
}

// How long the stroke goes on after its rightmost point, against its way there.
double tailAfterCorner(const std::vector<QPointF>& median)
{
    // Compares the lengths before and after the rightmost point. For (0,0), (10,0), (8,2) the way
    // there is 10 and the tail about 2.8, so the result is about 0.28. A stroke that starts at its
    // rightmost point gives 0.
    if (median.size() < 2)
        return 0;
    std::size_t corner = 0;
    for (std::size_t i = 1; i < median.size(); ++i)
        if (median[i].x() > median[corner].x())
            corner = i;
    double head = 0, tail = 0;
    for (std::size_t i = 1; i < median.size(); ++i)
        (i <= corner ? head : tail) += std::hypot(median[i].x() - median[i - 1].x(), median[i].y() - median[i - 1].y());
    return head > 0 ? tail / head : 0;
}

constexpr double kHookTail = 0.4; // a 横钩's hook is short: 0.2–0.3 of its line, a 横撇's tail 0.5 and more

} // namespace

QStringList StrokeNames(const QString& character, const CharacterSources& s)
{
    QStringList names;
    // One letter a stroke, parallel to the medians. A letter without names empties the whole list,
    // so a list with entries has a name for each stroke and can be indexed by stroke number.
    const QString letters = s.strokeKinds.letters.value(character);
    const auto medians = s.medians.value(character);
    for (int i = 0; i < letters.size(); ++i) {
        const QChar letter = letters[i];
        const QStringList n = s.strokeKinds.names.value(letter);
        if (n.isEmpty())
            return {};
        QString name = n.first();
        // A letter with two names covers two stroke shapes; the first name stands unless a case
        // below picks the second.
        if (n.size() == 2) {
            switch (letter.toLatin1()) {
            case 'e': // 横撇 | 横钩
                // Without a median for this stroke the first name stays.
                if (i < int(medians.size()) && tailAfterCorner(medians[i]) < kHookTail)
                    name = n[1];
                break;
            case 'y': // 斜钩 | 卧钩
                if (containsPart(character, QStringLiteral("心"), s) || character == QStringLiteral("必"))
                    name = n[1];
                break;
            case 'w': // 横折折折钩 | 横撇弯钩 (the ear of 阝)
                if (!containsPart(character, QStringLiteral("乃"), s))
                    name = n[1];
                break;
            case 'v': // 横折折 | 横折弯 (几, 殳): the bend is far the commoner
                name = n[1];
                break;
            default: // 竖折撇 | 竖折折: 专's 竖折撇 is far the commoner
                break;
            }
        }
        names.append(name);
    }
    return names;
}

QStringList ConfusableSyllables(const QString& syllable, const std::vector<Pair>& rules, const QSet<QString>& known)
{
    if (syllable.size() < 2)
        return {};
    const QString tone = syllable.right(1);
    const QString plain = syllable.left(syllable.size() - 1);
    QStringList out;
    // Lets through only syllables that occur in known, and each just once, so a swap that makes no
    // such syllable disappears here.
    auto add = [&](const QString& candidate) {
        if (!candidate.isEmpty() && candidate != syllable && known.contains(candidate) && !out.contains(candidate))
            out.append(candidate);
    };
    for (const Pair& rule : rules) {
        const bool initial = isInitialRule(rule);
        // A rule works both ways: zh and z turn zhang1 into zang1 and zang1 into zhang1. The tone
        // is put back unchanged.
        for (const auto& [from, to] : {rule, Pair{rule.second, rule.first}}) {
            // "zh" is not the "z" of "zhi", nor "ang" the "an" of "iang"
            if (initial && from.size() == 1 && plain.startsWith(from + QLatin1Char('h')))
                continue;
            const QString other = swapped(plain, from, to, initial);
            if (!other.isEmpty())
                add(other + tone);
        }
    }
    // The same syllable in the other tones comes after the swaps, so the rules' results lead the
    // list.
    for (const QString& t : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")})
        if (t != tone)
            add(plain + t);
    return out;
}

// Fills the tables in an order that matters: readings and splits before anything that names parts,
// words before the rows that show examples, sayings before the sentences taken from them.
CharacterTables BuildCharacterTables(const CharacterSources& given)
{
    CharacterTables t;
    // RemoveUnsuitable changes the sources, so it gets a copy, and it runs first because the sets,
    // words and Splitter below are made from s.
    CharacterSources s = given;
    t.filtered = RemoveUnsuitable(s, UnsuitableWords(s.lists.unsuitable));
    const QSet<QString> common(s.characters.begin(), s.characters.end());
    const auto usage = ReadingUsage(s);
    const std::vector<Word> words = usableWords(s, common);

    QHash<QString, QStringList> readings;
    QHash<QString, QStringList> components;
    QMap<QString, QStringList> soundAlikes; // ordered by reading
    QSet<QString> syllables;
    const Splitter splitter(s);
    QHash<QString, ComponentSplit> splits;
    QHash<QString, QString> splitOwner; // a component list → the character it makes
    // This loop has to finish before the next one reads splitOwner, as a more frequent character
    // further on can still take a list over. With equal frequency the earlier character keeps it.
    for (const QString& c : s.characters) {
        splits.insert(c, splitter.split(c));
        const QString list = splits.value(c).parts.join(kComma);
        // Two characters never share a list (未 末 are both 木 一): the one
        // used more keeps it, the other is its strokes.
        const QString owner = splitOwner.value(list);
        if (!list.isEmpty() && (owner.isEmpty() || s.words.value(c).frequency > s.words.value(owner).frequency))
            splitOwner.insert(list, c);
    }
    for (const QString& c : s.characters) {
        readings[c] = OrderedReadings(c, s, usage);
        ComponentSplit split = splits.value(c);
        // The character that lost the list gets its single strokes, and with more than
        // kMaxComponents of them no parts at all.
        if (!split.parts.isEmpty() && splitOwner.value(split.parts.join(kComma)) != c)
            split = splitter.strokesOfCharacter(c, s.strokeCounts.value(c, s.unihan.value(c).strokes));
        components[c] = split.parts;
        for (auto it = split.standIns.cbegin(); it != split.standIns.cend(); ++it)
            t.standIns.insert(it.key(), {c, it.value()});
        for (const QString& r : readings[c]) {
            soundAlikes[r].append(c);
            syllables.insert(r);
        }
    }
    // Syllables that occur only inside words count as known too, both for the confusable ones and
    // for the syllable list.
    for (const Word& w : words)
        for (const QString& syl : w.syllables)
            syllables.insert(syl);

    // Synonyms and antonyms: ours first, then segment's.
    QHash<QString, QStringList> synonyms, antonyms;
    auto relate = [](QHash<QString, QStringList>& table, const QString& a, const QString& b) {
        if (!table[a].contains(b))
            table[a].append(b);
        if (!table[b].contains(a))
            table[b].append(a);
    };
    for (const auto& [a, b] : s.lists.synonyms)
        relate(synonyms, a, b);
    for (const auto& [a, b] : s.synonymPairs) {
        // Pairs from segment count only when both words consist of common characters and neither
        // starts with a digit; our own lists are taken as they are.
        const bool known = std::all_of(a.begin(), a.end(), [&](QChar c) { return common.contains(QString(c)); })
            && std::all_of(b.begin(), b.end(), [&](QChar c) { return common.contains(QString(c)); });
        if (known && !a.front().isDigit() && !b.front().isDigit())
            relate(synonyms, a, b);
    }
    for (const auto& [a, b] : s.lists.antonyms)
        relate(antonyms, a, b);

    // How a component is named to a pupil: a stand-in by its strokes'
    // names ("点、撇"), a stroke or radical that is no common character by
    // its name.
    QHash<QString, QString> radicalNames;
    for (const auto& [component, name] : s.lists.radicals)
        radicalNames.insert(component, name);
    auto spokenName = [&](const QString& p) {
        if (t.standIns.contains(p)) {
            const auto& [c, strokes] = t.standIns.value(p);
            const QStringList names = StrokeNames(c, s);
            QStringList parts;
            for (int k : strokes)
                parts.append(names.value(k));
            parts.removeAll(QString());
            return parts.isEmpty() ? p : parts.join(QStringLiteral("、"));
        }
        if (common.contains(p))
            return p;
        return radicalNames.value(p, strokePartNames().value(p, p));
    };
    // As the relations page shows them: a stand-in as its strokes' names.
    auto shownComponents = [&](const QStringList& parts) {
        QStringList shown;
        for (const QString& p : parts)
            shown.append(t.standIns.contains(p) ? QStringLiteral("（") + spokenName(p) + QStringLiteral("）") : p);
        return joined(shown);
    };
    for (const QString& c : s.characters) {
        // The columns are character, readings, stroke count (0 without stroke data), components,
        // synonyms and antonyms.
        t.characterRows.push_back({c, joined(readings[c]), QString::number(s.strokeCounts.value(c)),
                                   shownComponents(components[c]), joined(synonyms.value(c)),
                                   joined(antonyms.value(c))});
        t.strokeNames.emplace_back(c, StrokeNames(c, s));
    }

    // Words.
    QHash<QString, std::vector<const Word*>> wordsWith;
    int rank = 0;
    // The words come commonest first, so the lists in wordsWith start out in that order too.
    for (const Word& w : words) {
        ++rank;
        if (w.text.size() == 2)
            t.wordPinyin.emplace_back(w.text, w.syllables.join(QLatin1Char(' ')));
        if (rank <= kQuestionWords)
            t.phrases.append(w.text);
        // A word with the same character twice, such as 天天, is listed once for it.
        QSet<QString> seen;
        for (const QChar ch : w.text) {
            const QString c(ch);
            if (!seen.contains(c))
                wordsWith[c].push_back(&w);
            seen.insert(c);
        }
    }
    // A character's own words: those our texts use first (a pupil's 明天
    // before the newspaper's 明确), then by frequency.
    QHash<QString, int> inTexts;
    // Counts each run of two to four characters, word or not: 明天好 gives 明天, 明天好 and 天好. Below,
    // only whether a run occurs matters.
    for (const QString& sentence : s.sentences)
        for (qsizetype at = 0; at < sentence.size(); ++at)
            for (qsizetype n = 2; n <= 4 && at + n <= sentence.size(); ++n)
                ++inTexts[sentence.mid(at, n)];
    for (auto it = wordsWith.begin(); it != wordsWith.end(); ++it)
        std::stable_sort(it->begin(), it->end(), [&](const Word* a, const Word* b) {
            // Compares two truth values, so words found in the texts move to the front, and the
            // stable sort keeps the order by frequency within both groups.
            return inTexts.contains(a->text) > inTexts.contains(b->text);
        });
    std::vector<const Word*> extraction;
    // The cut comes before the sort by length: the commonest words are chosen first, then put
    // longest first, with frequency still deciding among words of equal length.
    for (int i = 0; i < int(words.size()) && i < kExtractionWords; ++i)
        extraction.push_back(&words[i]);
    std::stable_sort(extraction.begin(), extraction.end(),
                     [](const Word* a, const Word* b) { return a->text.size() > b->text.size(); });
    for (const Word* w : extraction)
        t.extractionPhrases.append(w->text);

    // Example words, one a reading; spoken phrases of each card.
    QSet<QString> spoken;
    std::vector<PronunciationRow> phraseRows;
    for (const QString& c : s.characters) {
        // The first word of two characters in which the character has this reading becomes the
        // example; a reading without such a word gets none. In a doubled character only the first
        // place is looked at.
        for (const QString& r : readings[c]) {
            for (const Word* w : wordsWith.value(c)) {
                const qsizetype at = w->text.indexOf(c);
                if (w->text.size() == 2 && w->syllables.value(int(at)) == r) {
                    t.exampleWords.emplace_back(c, w->text);
                    break;
                }
            }
            t.pronunciations.push_back({c + QLatin1Char('(') + r + QLatin1Char(')'), c, 1, r, 0});
        }
        int taken = 0;
        for (const Word* w : wordsWith.value(c)) {
            if (taken == kPhrasesPerCharacter)
                break;
            // Counted before the check, so a word that another card has already brought in uses up
            // one of the six places and no later word takes its stead.
            ++taken;
            if (spoken.contains(w->text))
                continue;
            spoken.insert(w->text);
            const QString pinyin = w->syllables.join(QLatin1Char(' '));
            phraseRows.push_back({w->text + QLatin1Char('(') + pinyin + QLatin1Char(')'), w->text, int(w->text.size()),
                                  pinyin, 0});
        }
    }
    std::sort(phraseRows.begin(), phraseRows.end(), [&](const PronunciationRow& a, const PronunciationRow& b) {
        const bool ourA = inTexts.contains(a.text), ourB = inTexts.contains(b.text);
        if (ourA != ourB)
            return ourA;
        return s.words.value(a.text).frequency != s.words.value(b.text).frequency
            ? s.words.value(a.text).frequency > s.words.value(b.text).frequency
            : a.text < b.text;
    });
    for (int i = 0; i < int(phraseRows.size()); ++i) {
        // Ranks start at 1 and can only be given after the sort; the rows of single characters
        // keep 0.
        phraseRows[i].rank = i + 1;
        t.pronunciations.push_back(phraseRows[i]);
    }

    // Punctuation marks of Chinese and English texts.
    for (const QChar p : QStringLiteral("，。！？、；：“”‘’（）《》〈〉【】「」『』—…·．,.!?;:'\"()-"))
        t.punctuation.append(QString(p));
    t.punctuation.append(QStringLiteral("——"));
    t.punctuation.append(QStringLiteral("……"));

    // Confusable syllables, sound-alikes, look-alikes.
    QStringList allSyllables(syllables.begin(), syllables.end());
    // A set has no fixed order, so the syllables are sorted before rows are made from them.
    allSyllables.sort();
    for (const QString& syl : allSyllables) {
        const QStringList alike = ConfusableSyllables(syl, s.lists.confusable, syllables);
        if (!alike.isEmpty())
            t.confusablePinyin.emplace_back(syl, joined(alike));
    }
    for (auto it = soundAlikes.cbegin(); it != soundAlikes.cend(); ++it)
        t.soundAlikes.emplace_back(it.key(), joined(it.value()));
    // A character in several groups collects the others from all of them.
    QMap<QString, QStringList> looks;
    for (const QStringList& group : s.lists.lookAlikes)
        for (const QString& c : group)
            for (const QString& other : group)
                if (other != c && !looks[c].contains(other))
                    looks[c].append(other);
    for (const QString& c : s.characters)
        if (looks.contains(c))
            t.lookAlikes.emplace_back(c, joined(looks.value(c)));

    // Components, the game's triples, related characters.
    QSet<QString> componentKeys;
    QMap<QString, QStringList> containing;
    for (const QString& c : s.characters) {
        const QStringList parts = components[c];
        if (parts.isEmpty())
            continue;
        t.components.emplace_back(c, joined(parts));
        QString bracketed;
        for (const QString& p : parts) {
            bracketed += QLatin1Char('[') + p + QLatin1Char(']');
            componentKeys.insert(p);
            // A character with the parts 木 and 木 is entered under 木 once; its triple still shows
            // both, as "[木][木]".
            if (!containing[p].contains(c))
                containing[p].append(c);
        }
        t.componentTriples.push_back({c, joined(parts), bracketed});
    }
    QSet<QString> named;
    for (const auto& [component, name] : s.lists.radicals)
        named.insert(component);
    // Families of a sound part (青: 清 请 情 晴 精, each read with the part's
    // rhyme), then the families of a named radical (氵: 河 湖 海).
    auto rhymes = [](const QString& reading) {
        // The two-letter initials stand first in the pattern, otherwise zhang would lose only its
        // z. The tone digit is cut before: qing1 becomes qing and then ing. y and w count as
        // initials, so ying rhymes with it.
        static const QRegularExpression initial(QStringLiteral("^(zh|ch|sh|[bpmfdtnlgkhjqxrzcsyw])"));
        QString r = reading.left(reading.size() - 1);
        return r.remove(initial);
    };
    for (auto it = containing.cbegin(); it != containing.cend(); ++it) {
        if (named.contains(it.key()) || !common.contains(it.key()))
            continue;
        QSet<QString> sounds;
        for (const QString& r : readings.value(it.key()))
            sounds.insert(rhymes(r));
        QStringList family{it.key()};
        for (const QString& c : it.value()) {
            bool alike = false;
            for (const QString& r : readings.value(c))
                alike = alike || sounds.contains(rhymes(r));
            if (alike && family.size() < kRelatedGroupSize && !family.contains(c))
                family.append(c);
        }
        // A family needs the part itself and at least two characters that share a rhyme with it.
        if (family.size() >= 3)
            t.related.emplace_back(it.key(), joined(family));
    }
    // No rhyme is asked for here, and the radical is the row's key without being a member of its
    // own list.
    for (auto it = containing.cbegin(); it != containing.cend(); ++it) {
        if (!named.contains(it.key()) || it.value().size() < 2)
            continue;
        QStringList family;
        for (const QString& c : it.value())
            if (family.size() < kRelatedGroupSize)
                family.append(c);
        t.related.emplace_back(it.key(), joined(family));
    }
    QStringList keys(componentKeys.begin(), componentKeys.end());
    keys.sort();
    t.componentKeys = keys;
    t.syllables = allSyllables;

    // What the game says about a character it builds.
    for (const QString& c : s.characters) {
        // A character gets up to four lines in this order: readings, stroke count, parts, example
        // words. A line without content is left out.
        QStringList marked;
        for (const QString& r : readings[c])
            marked.append(markedReading(r));
        if (!marked.isEmpty())
            t.information.emplace_back(c, QStringLiteral("读音：") + marked.join(QStringLiteral("、")));
        if (s.strokeCounts.value(c) > 0)
            t.information.emplace_back(c, QStringLiteral("共%1画").arg(s.strokeCounts.value(c)));
        const QStringList parts = components[c];
        if (!parts.isEmpty()) {
            QStringList spoken;
            for (const QString& p : parts)
                spoken.append(spokenName(p));
            t.information.emplace_back(c, QStringLiteral("由") + spoken.join(QStringLiteral("、")) + QStringLiteral("组成"));
        }
        QStringList examples;
        for (const Word* w : wordsWith.value(c)) {
            if (examples.size() == 3)
                break;
            examples.append(w->text);
        }
        if (!examples.isEmpty())
            t.information.emplace_back(c, QStringLiteral("组词：") + examples.join(QStringLiteral("、")));
    }

    // Sayings: idioms, then the two-part sayings with a full-width comma.
    for (const Saying& i : s.lists.idioms)
        t.sayings.push_back(i);
    for (Saying saying : s.lists.sayings) {
        saying.text.replace(QStringLiteral("——"), QStringLiteral("，"));
        t.sayings.push_back(saying);
    }

    // Sentences: our texts' Chinese sentences, then the sayings' explanations.
    QSet<QString> seenSentences;
    // Trims, drops anything shorter than four characters and keeps the first of equal sentences,
    // so a sentence of our texts goes before the same one among the explanations.
    auto addSentence = [&](const QString& sentence) {
        const QString trimmed = sentence.trimmed();
        if (trimmed.size() >= 4 && !seenSentences.contains(trimmed)) {
            seenSentences.insert(trimmed);
            t.sentencePool.append(trimmed);
        }
    };
    for (const QString& sentence : s.sentences)
        addSentence(sentence);
    for (const Saying& saying : t.sayings)
        addSentence(saying.explanation);

    // Word relations for the look-up.
    QSet<QString> relatedWords;
    for (auto it = synonyms.cbegin(); it != synonyms.cend(); ++it)
        relatedWords.insert(it.key());
    for (auto it = antonyms.cbegin(); it != antonyms.cend(); ++it)
        relatedWords.insert(it.key());
    QStringList relatedList(relatedWords.begin(), relatedWords.end());
    relatedList.sort();
    // A single character has its relations as columns of its row in characterRows.
    for (const QString& w : relatedList)
        if (w.size() > 1)
            t.wordRelations.push_back({w, joined(synonyms.value(w)), joined(antonyms.value(w))});
    return t;
}

namespace {

// Nothing is escaped: a tab or line break inside a field would shift the columns or split the
// line.
QByteArray pairLines(const std::vector<Pair>& pairs)
{
    QString out;
    for (const auto& [a, b] : pairs)
        out += a + QLatin1Char('\t') + b + QLatin1Char('\n');
    return out.toUtf8();
}

QByteArray rowLines(const std::vector<QStringList>& rows)
{
    QString out;
    for (const QStringList& r : rows)
        out += r.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out.toUtf8();
}

QByteArray listLines(const QStringList& items)
{
    QString out;
    for (const QString& i : items)
        out += i + QLatin1Char('\n');
    return out.toUtf8();
}

} // namespace

bool WriteCharacterTables(const CharacterTables& t, const QString& commonFolder, QString* error)
{
    // The common folder lies two levels below the root that AppPaths is given.
    const AppPaths paths(QFileInfo(commonFolder + QStringLiteral("/../..")).absoluteFilePath());
    std::vector<QStringList> strokeLines, triples, relations;
    for (const auto& [c, names] : t.strokeNames)
        strokeLines.push_back({c, names.join(QLatin1Char(' '))});
    for (const auto& row : t.componentTriples)
        triples.push_back({row[0], row[1], row[2]});
    for (const auto& row : t.wordRelations)
        relations.push_back({row[0], row[1], row[2]});
    std::vector<Pair> sayings;
    for (const Saying& s : t.sayings)
        sayings.emplace_back(s.text, s.explanation);
    QString strokeTable;
    // Two lines a character, the sign and then its stroke names. A character without names gets an
    // empty second line, so the lines stay in pairs.
    for (const QStringList& pair : strokeLines)
        strokeTable += pair[0] + QLatin1Char('\n') + pair[1] + QLatin1Char('\n');
    const std::vector<std::pair<PathId, QByteArray>> files{
        {PathId::CharacterTableFile, rowLines(t.characterRows)},
        {PathId::WordPinyinFile, pairLines(t.wordPinyin)},
        {PathId::PunctuationFile, listLines(t.punctuation)},
        {PathId::StrokeTableFile, strokeTable.toUtf8()},
        {PathId::ExampleWordFile, pairLines(t.exampleWords)},
        {PathId::PhraseListFile, listLines(t.phrases)},
        {PathId::ConfusablePinyinFile, pairLines(t.confusablePinyin)},
        {PathId::LookAlikeFile, pairLines(t.lookAlikes)},
        {PathId::ComponentFile, pairLines(t.components)},
        {PathId::SayingFile, pairLines(sayings)},
        {PathId::GameComponentFile, rowLines(triples)},
        {PathId::RelatedCharacterFile, pairLines(t.related)},
        {PathId::CharacterInfoFile, pairLines(t.information)},
        {PathId::ExtractionPhraseFile, listLines(t.extractionPhrases)},
        {PathId::SentencePoolFile, listLines(t.sentencePool)},
        {PathId::WordRelationFile, rowLines(relations)},
    };
    // Each file is replaced on its own, not the set as a whole: on failure the files before it are
    // already new.
    for (const auto& [id, bytes] : files) {
        if (!writeFileAtomically(paths.at(id), bytes)) {
            if (error)
                *error = QStringLiteral("cannot write ") + paths.at(id);
            return false;
        }
    }
    // The sound-alikes are a store: reading → characters.
    QString failure;
    // The local failure is passed because WriteStoreWhole needs a string to write to, while error
    // may be null here.
    const bool ok = WriteStoreWhole(
        paths.at(PathId::SamePronoHanZiStore),
        QStringLiteral("create table tablename(strkeyword varchar(20) primary key, strhanzi text)"),
        QStringLiteral("insert into tablename values(?, ?)"),
        [&](KeywordStore& db, const QString& insert) {
            for (const auto& [reading, characters] : t.soundAlikes)
                if (db.exec(insert, {reading, characters}) != 0)
                    return false;
            return true;
        },
        &failure);
    if (!ok && error)
        *error = failure;
    return ok;
}

// Builds the store in a file beside the old one and swaps it in when complete, so a failed build
// leaves the old store as it was. rows gets the open store and insertSql, and returns false to
// give up. error must not be null.
bool WriteStoreWhole(const QString& path, const QString& createSql, const QString& insertSql,
                     const std::function<bool(KeywordStore&, const QString&)>& rows, QString* error, int pageSize)
{
    const QString building = path + QStringLiteral(".building");
    // A file left by a run that broke off would already hold the table, and creating it would
    // fail.
    QFile::remove(building);
    {
        KeywordStore db;
        const bool ok = db.open(building, true) == 0
            && (pageSize == 0 || db.exec(QStringLiteral("pragma page_size=%1").arg(pageSize)) == 0)
            && db.exec(createSql) == 0
            && db.transaction([&] { return rows(db, insertSql); });
        if (!ok) {
            *error = QStringLiteral("cannot write ") + path + QStringLiteral(": ") + storeFailureReason(db.lastResult());
            QFile::remove(building);
            return false;
        }
    }
    // QFile::rename() does not replace an existing file, so the old store has to go first.
    QFile::remove(path);
    if (!QFile::rename(building, path)) {
        *error = QStringLiteral("cannot move ") + building;
        return false;
    }
    return true;
}

} // namespace lumo
