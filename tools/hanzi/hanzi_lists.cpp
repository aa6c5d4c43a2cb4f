/*
 * Turns plain text lists of Chinese words, characters and pinyin spellings into typed entries and
 * reports what is wrong with them. The work has two passes. ReadHanziLists loads each file through
 * readList, keeps the well-formed lines and records an issue for a malformed line or a missing
 * file. CheckHanziLists then takes the finished lists and looks for repeats, unknown characters
 * and lists that are too short. Neither pass stops at the first fault, so one run shows them
 * together. Lengths are counted in code points, so a character stored as a surrogate pair counts
 * once.
 */
#include "hanzi/hanzi_lists.h"

#include <QFile>
#include <QRegularExpression>

namespace lumo {

namespace {

// These minimums are applied in CheckHanziLists, not while reading: a short list is still returned
// in full and merely gains an issue.
constexpr int kMinAntonyms = 300;
constexpr int kMinSynonyms = 200;
constexpr int kMinLookAlikeGroups = 100;
constexpr int kMinIdioms = 200;
constexpr int kMinSayings = 50;
constexpr int kMinUnsuitable = 200;
const QString kSayingDash = QStringLiteral("——");

struct ListFile {
    QString name;
    std::vector<std::pair<int, QString>> lines; // line number, trimmed text
    bool found = false;
};

// Lines are numbered from 1 before blanks and comments are dropped, so an issue points at the line
// an editor shows. Trimming also removes the carriage return of a file with Windows line ends. A
// "#" starts a comment at the beginning of a line; later in the line it is ordinary text.
ListFile readList(const QString& folder, const QString& name)
{
    ListFile f{name, {}, false};
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    // Set once the file has opened, so an empty file counts as found and shows up later through
    // its minimum size, not as missing.
    f.found = true;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')))
            f.lines.emplace_back(i + 1, t);
    }
    return f;
}

// The empty text is refused explicitly, because the loop below would otherwise accept it without
// testing anything.
bool allHan(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const char32_t c : text.toUcs4())
        if (!IsHanCharacter(c))
            return false;
    return true;
}

// Shared by the antonyms and synonyms. A bad line is reported and skipped, so `out` receives two
// different, non-empty Han words of at most `maxLength` characters each. "大 小" passes, while "大 大"
// and "大 小 多" do not.
void readPairs(const ListFile& f, std::vector<std::pair<QString, QString>>& out, std::vector<HanziListIssue>& issues,
               int maxLength)
{
    for (const auto& [n, text] : f.lines) {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2 || !allHan(parts[0]) || !allHan(parts[1]) || parts[0] == parts[1]
            || HanCharacters(parts[0]).size() > maxLength || HanCharacters(parts[1]).size() > maxLength) {
            issues.push_back({f.name, n, QStringLiteral("expected two different words of Chinese characters: ") + text});
            continue;
        }
        out.emplace_back(parts[0], parts[1]);
    }
}

// Handles both formats of text, tab and explanation. With `twoPart` the text must split at the
// dash into two halves, otherwise it must be exactly four Han characters.
void readSayings(const ListFile& f, std::vector<Saying>& out, std::vector<HanziListIssue>& issues, bool twoPart)
{
    for (const auto& [n, text] : f.lines) {
        const QStringList parts = text.split(QLatin1Char('\t'));
        // value() gives an empty string for a part that is absent, so a line without a tab reaches
        // the size test below instead of indexing past the end.
        const QString saying = parts.value(0).trimmed();
        const QString explanation = parts.value(1).trimmed();
        bool ok = parts.size() == 2 && !explanation.isEmpty();
        if (ok && twoPart) {
            const QStringList halves = saying.split(kSayingDash);
            // "芝麻开花——节节高" gives two halves; a second dash would give three and fail. The first
            // half must be Han throughout, whereas the second may also hold punctuation.
            ok = halves.size() == 2 && allHan(halves[0]) && !halves[1].isEmpty();
        } else if (ok) {
            ok = allHan(saying) && HanCharacters(saying).size() == 4;
        }
        if (!ok) {
            issues.push_back({f.name, n,
                              (twoPart ? QStringLiteral("expected FIRST——SECOND, a tab and an explanation: ")
                                       : QStringLiteral("expected four characters, a tab and an explanation: "))
                                  + text});
            continue;
        }
        out.push_back({saying, explanation});
    }
}

} // namespace

bool IsHanCharacter(char32_t c)
{
    // The ranges are Unicode's ideograph blocks: the basic one, extension A, the supplementary
    // planes and the compatibility forms. 〇 (0x3007) lies among the symbols, outside them all, and
    // so needs its own test. The separate radical blocks are not covered.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x3134F)
        || (c >= 0xF900 && c <= 0xFAFF) || c == 0x3007;
}

// Other characters are dropped, not reported, so "a大b小" gives 大 and 小. Callers that must refuse
// foreign characters therefore also use allHan or compare the code point count.
QStringList HanCharacters(const QString& text)
{
    QStringList out;
    for (const char32_t c : text.toUcs4())
        if (IsHanCharacter(c))
            out.append(QString::fromUcs4(&c, 1));
    return out;
}

HanziLists ReadHanziLists(const QString& folder)
{
    HanziLists lists;
    auto open = [&](const char* name) {
        ListFile f = readList(folder, QString::fromUtf8(name));
        if (!f.found)
            lists.issues.push_back({f.name, 0, QStringLiteral("missing")});
        return f;
    };
    readPairs(open("antonyms.txt"), lists.antonyms, lists.issues, 4);
    readPairs(open("synonyms.txt"), lists.synonyms, lists.issues, 4);
    const ListFile looks = open("lookalikes.txt");
    for (const auto& [n, text] : looks.lines) {
        const QStringList group = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = group.size() >= 2 && group.size() <= 4;
        // Both counts are needed: "大a" holds one Han character but two code points, and a lone "a"
        // is one code point but no Han character.
        for (const QString& c : group)
            ok = ok && HanCharacters(c).size() == 1 && c.toUcs4().size() == 1;
        // A set keeps one copy of each entry, so "己 已 己" shrinks from 3 to 2 and the group is
        // refused.
        if (ok && QSet<QString>(group.begin(), group.end()).size() != group.size())
            ok = false;
        if (!ok) {
            lists.issues.push_back({looks.name, n, QStringLiteral("expected 2 to 4 different characters: ") + text});
            continue;
        }
        lists.lookAlikes.push_back(group);
    }
    const ListFile pinyin = open("confusable-pinyin.txt");
    // Bare lower-case letters are accepted, so a spelling with a tone digit or a tone mark is
    // refused.
    static const QRegularExpression spelling(QStringLiteral("^[a-z]+$"));
    for (const auto& [n, text] : pinyin.lines) {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 2 || !spelling.match(parts[0]).hasMatch() || !spelling.match(parts[1]).hasMatch()
            || parts[0] == parts[1]) {
            lists.issues.push_back({pinyin.name, n, QStringLiteral("expected two pinyin spellings: ") + text});
            continue;
        }
        lists.confusable.emplace_back(parts[0], parts[1]);
    }
    readSayings(open("idioms.txt"), lists.idioms, lists.issues, false);
    readSayings(open("sayings.txt"), lists.sayings, lists.issues, true);
    const ListFile radicals = open("radicals.txt");
    for (const auto& [n, text] : radicals.lines) {
        const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The component is checked for being one code point, not for being Han, since a component
        // may come from the radical blocks that IsHanCharacter does not accept. Its name must be
        // Han throughout.
        if (parts.size() != 2 || parts[0].toUcs4().size() != 1 || !allHan(parts[1])) {
            lists.issues.push_back({radicals.name, n, QStringLiteral("expected a component and its name: ") + text});
            continue;
        }
        lists.radicals.emplace_back(parts[0], parts[1]);
    }
    const ListFile unsuitable = open("unsuitable-words.txt");
    for (const auto& [n, text] : unsuitable.lines) {
        // Since allHan refuses a space, a line holding two words is reported rather than stored as
        // one entry.
        if (!allHan(text) || text.toUcs4().size() > 6) {
            lists.issues.push_back({unsuitable.name, n, QStringLiteral("expected one word of one to six characters: ") + text});
            continue;
        }
        lists.unsuitable.append(text);
    }
    return lists;
}

std::vector<HanziListIssue> CheckHanziLists(const HanziLists& lists, const QSet<QString>& known)
{
    // Starting from the reading issues lets a caller take this result alone as the full report.
    std::vector<HanziListIssue> issues = lists.issues;
    // Collects the characters missing from `known`, in text order and with repeats. An empty set
    // turns the check off; otherwise every character would be reported.
    auto unknownIn = [&](const QString& text) {
        QStringList out;
        if (known.isEmpty())
            return out;
        for (const QString& c : HanCharacters(text))
            if (!known.contains(c))
                out.append(c);
        return out;
    };
    auto checkPairs = [&](const char* file, const std::vector<std::pair<QString, QString>>& pairs, int least) {
        QSet<QString> seen;
        for (const auto& [a, b] : pairs) {
            // Putting the smaller string first gives both orders one key: "大 小" and "小 大" both
            // become "大 小".
            const QString key = a < b ? a + QLatin1Char(' ') + b : b + QLatin1Char(' ') + a;
            if (seen.contains(key))
                issues.push_back({QString::fromUtf8(file), 0, QStringLiteral("pair twice: ") + key});
            seen.insert(key);
            const QStringList unknown = unknownIn(a + b);
            if (!unknown.isEmpty())
                issues.push_back({QString::fromUtf8(file), 0,
                                  QStringLiteral("not a common character: ") + unknown.join(QString()) + QStringLiteral(" in ")
                                      + key});
        }
        // The size includes repeated pairs, since a repeat is reported but not removed. With 299
        // pairs the message reads "299 pairs, at least 300 needed".
        if (int(pairs.size()) < least)
            issues.push_back({QString::fromUtf8(file), 0,
                              QStringLiteral("%1 pairs, at least %2 needed").arg(pairs.size()).arg(least)});
    };
    checkPairs("antonyms.txt", lists.antonyms, kMinAntonyms);
    checkPairs("synonyms.txt", lists.synonyms, kMinSynonyms);
    QSet<QString> groups;
    for (const QStringList& g : lists.lookAlikes) {
        // Sorting a copy makes the key independent of the order written, and leaves the caller's
        // group as it was. Groups that merely share some characters get different keys and are
        // both accepted.
        QStringList sorted = g;
        sorted.sort();
        const QString key = sorted.join(QLatin1Char(' '));
        if (groups.contains(key))
            issues.push_back({QStringLiteral("lookalikes.txt"), 0, QStringLiteral("group twice: ") + key});
        groups.insert(key);
    }
    if (int(lists.lookAlikes.size()) < kMinLookAlikeGroups)
        issues.push_back({QStringLiteral("lookalikes.txt"), 0,
                          QStringLiteral("%1 groups, at least %2 needed").arg(lists.lookAlikes.size()).arg(kMinLookAlikeGroups)});
    // Entries of a list that must each come once, and how many it needs.
    auto checkOnce = [&](const char* file, const QStringList& entries, int least, const char* noun) {
        QSet<QString> seen;
        for (const QString& e : entries) {
            if (seen.contains(e))
                issues.push_back({QString::fromUtf8(file), 0, QStringLiteral("twice: ") + e});
            seen.insert(e);
        }
        if (int(entries.size()) < least)
            issues.push_back({QString::fromUtf8(file), 0,
                              QStringLiteral("%1 %2, at least %3 needed").arg(entries.size()).arg(QLatin1String(noun)).arg(least)});
    };
    // Only the saying itself is compared, so the same idiom with two different explanations still
    // counts as a repeat.
    auto texts = [](const std::vector<Saying>& sayings) {
        QStringList out;
        for (const Saying& s : sayings)
            out.append(s.text);
        return out;
    };
    checkOnce("idioms.txt", texts(lists.idioms), kMinIdioms, "entries");
    checkOnce("sayings.txt", texts(lists.sayings), kMinSayings, "entries");
    checkOnce("unsuitable-words.txt", lists.unsuitable, kMinUnsuitable, "words");
    // Confusable spellings get the same order-free key as the word pairs, so "zh z" and "z zh" are
    // one rule. No minimum applies to them.
    QSet<QString> rules;
    for (const auto& [a, b] : lists.confusable) {
        const QString key = a < b ? a + QLatin1Char(' ') + b : b + QLatin1Char(' ') + a;
        if (rules.contains(key))
            issues.push_back({QStringLiteral("confusable-pinyin.txt"), 0, QStringLiteral("rule twice: ") + key});
        rules.insert(key);
    }
    return issues;
}

} // namespace lumo
