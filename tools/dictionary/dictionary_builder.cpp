/*
 * Turns the parsed sources into sorted keyword and detail rows and writes them to a store.
 * Builder's constructor indexes the Chinese entries by the English headwords of their glosses;
 * build() then makes a row per headword, adds irregular forms, and last tries to give the words of
 * the shipped texts a row. That order matters, because a form's row copies the detail of its base,
 * which must already be there. entryOf puts one detail together from equivalents, pronunciation
 * and definitions, and an empty result means that the word gets no row.
 */
#include "dictionary_builder.h"

#include "content/content_compiler.h"
#include "core/sentence_split.h"
#include "features/dictionary/offline_lookup.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <climits>
#include <map>

namespace lumo {

namespace {

const QHash<QString, QString>& ipaTable()
{
    static const QHash<QString, QString> table = {
        {"AA", "ɑ"}, {"AE", "æ"},  {"AH", "ʌ"}, {"AO", "ɔ"},  {"AW", "aʊ"}, {"AY", "aɪ"}, {"B", "b"},  {"CH", "tʃ"},
        {"D", "d"},  {"DH", "ð"},  {"EH", "ɛ"}, {"ER", "ɝ"},  {"EY", "eɪ"}, {"F", "f"},   {"G", "ɡ"},  {"HH", "h"},
        {"IH", "ɪ"}, {"IY", "i"},  {"JH", "dʒ"}, {"K", "k"},  {"L", "l"},   {"M", "m"},   {"N", "n"},  {"NG", "ŋ"},
        {"OW", "oʊ"}, {"OY", "ɔɪ"}, {"P", "p"}, {"R", "r"},   {"S", "s"},   {"SH", "ʃ"},  {"T", "t"},  {"TH", "θ"},
        {"UH", "ʊ"}, {"UW", "u"},  {"V", "v"},  {"W", "w"},   {"Y", "j"},   {"Z", "z"},   {"ZH", "ʒ"},
    };
    return table;
}

// The ampersand must go first: done last, it would turn the "&lt;" just made from "<" into
// "&amp;lt;".
QString htmlEscaped(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// Stored form: apostrophes as "*".
QString stored(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1Char('*'));
}

// Rejects words with Latin letters, digits or punctuation, such as "卡拉OK". The test runs over
// UTF-16 units, so a character stored as a surrogate pair fails it too.
bool allHan(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (c.script() != QChar::Script_Han)
            return false;
    return true;
}

// One sense of a Chinese entry that yields a given headword. entry is a position in the input's
// cedict list, and the other two fields serve the ranking in equivalentsOf.
struct Candidate {
    int entry;
    int glossIndex; // which sense of the entry: 0 for its first
    bool marked; // the sense is labelled: "(dialect) I", "(old) I"
};

} // namespace

QString ArpabetToIpa(const QString& phonemes)
{
    QString ipa;
    for (QString p : phonemes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Trailing stress digits go, so "AE1" is looked up as "AE". A symbol the table lacks adds
        // nothing to the result.
        while (!p.isEmpty() && p.back().isDigit())
            p.chop(1);
        ipa += ipaTable().value(p.toUpper());
    }
    return ipa;
}

QStringList HeadwordsOfGloss(const QString& gloss)
{
    // Tested once against the start of the whole gloss, so a match drops the parts after a
    // semicolon as well. "see " carries its blank so that "seed" is not taken for a
    // cross-reference.
    static const QRegularExpression skip(
        QStringLiteral("^(surname|variant of|old variant|see |see also|abbr|CL:|used in|erhua|Japanese variant|also "
                       "written|archaic|Taiwan pr|also pr|pr\\.|classifier|radical|\\(old\\)|\\(archaic\\)|"
                       "\\(literary\\)|\\(dialect\\))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression brackets(QStringLiteral("\\([^()]*\\)|\\[[^\\]]*\\]"));
    static const QRegularExpression leading(QStringLiteral("^(to|a|an|the) "));
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z'-]*( [A-Za-z][A-Za-z'-]*){0,2}$"));
    QStringList headwords;
    if (skip.match(gloss.trimmed()).hasMatch())
        return headwords;
    for (QString segment : gloss.split(QLatin1Char(';'))) {
        QString before;
        // The pattern matches innermost brackets, so nested ones need several passes: "a (b (c))
        // d" loses "(c)", then "(b )", and a last pass without change ends the loop. A semicolon
        // inside brackets has already split them; the halves keep a lone bracket and fail the word
        // pattern below.
        while (before != segment) {
            before = segment;
            segment.remove(brackets);
        }
        QStringList words = segment.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The placeholders go before the leading word does: "to help sb" becomes "to help", then
        // "help". One leading word is removed, so "to the point" leaves "the point".
        words.removeAll(QStringLiteral("sb"));
        words.removeAll(QStringLiteral("sth"));
        segment = words.join(QLatin1Char(' '));
        segment.remove(leading);
        while (segment.endsWith(QLatin1Char('.')) || segment.endsWith(QLatin1Char('!')) || segment.endsWith(QLatin1Char(',')))
            segment.chop(1);
        segment = segment.trimmed();
        if (segment.size() < 2 && segment != QLatin1String("a") && segment != QLatin1String("I"))
            continue;
        if (!word.match(segment).hasMatch())
            continue;
        // Common words in lower case; names keep their capital.
        const bool name = segment[0].isUpper() && segment.mid(1).toLower() == segment.mid(1) && !segment.contains(QLatin1Char(' '));
        // "Paris" keeps its capital, while "USA" and "New York" become "usa" and "new york", as a
        // name here is a single word with one leading capital. "I" passes as a name and so stays
        // "I".
        const QString key = name ? segment : segment.toLower();
        if (!headwords.contains(key))
            headwords.append(key);
    }
    return headwords;
}

namespace {

// Holds the input by reference, so the input must outlive it. The index is filled in the
// constructor and only read afterwards.
class Builder {
public:
    explicit Builder(const DictionaryInput& input) : in_(input)
    {
        for (int i = 0; i < static_cast<int>(in_.cedict.size()); ++i) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(i)];
            if (!allHan(e.simplified))
                continue;
            int sense = 0; // counted over the entry's glosses and their parts
            for (int g = 0; g < e.glosses.size(); ++g) {
                if (HeadwordsOfGloss(e.glosses[g]).isEmpty()) {
                    ++sense;
                    continue; // cross-references and the like, whatever their parts say
                }
                // Parts are numbered through the entry: glosses "plum; prune" and "fruit" give
                // senses 0, 1 and 2. A label must be noted here, since HeadwordsOfGloss strips it:
                // "(coll.) dad" is filed under "dad" with marked set.
                for (const QString& segment : e.glosses[g].split(QLatin1Char(';'))) {
                    const bool marked = segment.trimmed().startsWith(QLatin1Char('('));
                    for (const QString& h : HeadwordsOfGloss(segment))
                        index_[h].push_back({i, sense, marked});
                    ++sense;
                }
            }
        }
    }

    std::vector<DictionaryRow> build(DictionaryCounts* counts)
    {
        // The index is a hash without a fixed order; the ordered map makes the order of the rows
        // depend on the keywords alone.
        std::map<QString, QString> rows; // keyword → detail, sorted
        for (auto it = index_.cbegin(); it != index_.cend(); ++it) {
            const QString detail = entryOf(it.key());
            if (!detail.isEmpty())
                rows.emplace(it.key(), detail);
        }
        const int headwords = static_cast<int>(rows.size());
        int forms = 0;
        // Asks for the keys OfflineLookupKeys gives, not just the word itself, so that a word
        // found through one of them gets no row of its own. It sees rows added later too.
        auto reachable = [&](const QString& word) {
            for (const QString& key : OfflineLookupKeys(word))
                if (rows.count(key))
                    return true;
            return false;
        };
        // Returns whether a row was added: false when the base has no row or the form already has
        // one. The base's whole detail is copied below the arrow line, so a form shows the full
        // entry; if the base is itself a form, its arrow line comes along.
        auto addForm = [&](const QString& form, const QString& base) {
            const auto b = rows.find(base);
            if (b == rows.end() || rows.count(form))
                return false;
            rows.emplace(form, QStringLiteral("<b>%1</b> → <b>%2</b>\\n").arg(htmlEscaped(form), htmlEscaped(base))
                                   + b->second);
            ++forms;
            return true;
        };
        // Irregular forms WordNet knows ("went" → "go").
        for (auto it = in_.wordNet.baseForms.cbegin(); it != in_.wordNet.baseForms.cend(); ++it)
            if (!reachable(it.key()))
                addForm(it.key(), it.value());
        // Every word of the shipped texts.
        QStringList missing;
        QSet<QString> textWords;
        for (const QString& w : in_.textWords)
            textWords.insert(w);
        // Sorted because a row added for one word can make a later one reachable, and a set has no
        // fixed order.
        QStringList sortedWords(textWords.begin(), textWords.end());
        std::sort(sortedWords.begin(), sortedWords.end());
        for (const QString& w : sortedWords) {
            if (reachable(w))
                continue;
            bool found = false;
            for (const QString& base : baseCandidates(w)) {
                if (rows.count(base) && addForm(w, base)) {
                    found = true;
                    break;
                }
            }
            // A name's possessive ("Einstein's") leads to the name.
            if (!found && w.endsWith(QLatin1String("'s")) && w.size() > 2) {
                // Reached when the name has no row to lead to yet, so one is made first if entryOf
                // finds enough without Chinese. The size test above keeps base[0] within the
                // string.
                const QString base = w.chopped(2);
                if (!rows.count(base)) {
                    const QString detail = entryOf(base[0].isUpper() ? base : base.toLower(), /*withoutChinese=*/true);
                    if (!detail.isEmpty())
                        rows.emplace(base, detail);
                }
                found = rows.count(base) && addForm(w, base);
            }
            if (!found) {
                // The last resort is a row under the word as written. Capitalised words without an
                // apostrophe are looked up as names; "Don't" is looked up as "don't". w[0] needs a
                // non-empty word, which the pattern in TextWordsOf provides.
                const bool name = w[0].isUpper() && !w.contains(QLatin1Char('\''));
                const QString detail = entryOf(name ? w : w.toLower(), /*withoutChinese=*/true);
                if (!detail.isEmpty() && !rows.count(w)) {
                    rows.emplace(w, detail);
                    found = true;
                }
            }
            if (!found)
                missing.append(w);
        }
        if (counts) {
            counts->headwords = headwords;
            counts->forms = forms;
            counts->textWords = static_cast<int>(sortedWords.size());
            counts->missing = missing;
        }
        std::vector<DictionaryRow> out;
        out.reserve(rows.size());
        // Apostrophes are exchanged last, because the steps above look rows up by their plain
        // spelling.
        for (const auto& [key, detail] : rows)
            out.push_back({stored(key), stored(detail)});
        return out;
    }

private:
    // Base forms an inflected or contracted word may come from, likeliest first.
    QStringList baseCandidates(const QString& word) const
    {
        // These are guesses that may repeat or be no words at all; build() takes the first one
        // that has a row.
        QStringList bases;
        const QString w = word.toLower();
        if (in_.wordNet.baseForms.contains(w))
            bases.append(in_.wordNet.baseForms.value(w));
        // Forms of the verbs WordNet gives no exception for.
        static const QHash<QString, QString> auxiliaries = {
            {"is", "be"},     {"am", "be"},        {"are", "be"},       {"was", "be"},     {"were", "be"},
            {"been", "be"},   {"could", "can"},    {"would", "will"},   {"should", "shall"}, {"might", "may"},
            {"whose", "who"}, {"into", "in"},      {"onto", "on"},
        };
        if (auxiliaries.contains(w))
            bases.append(auxiliaries.value(w));
        // The order counts: "won't" and "can't" must be met before "n't", which would leave "wo"
        // and "ca".
        static const std::pair<const char*, const char*> contractions[] = {
            {"won't", "will"}, {"can't", "can"}, {"shan't", "shall"}, {"n't", ""}, {"'m", ""},
            {"'re", ""},       {"'s", ""},       {"'ll", ""},         {"'ve", ""}, {"'d", ""},
        };
        for (const auto& [ending, base] : contractions) {
            if (!w.endsWith(QLatin1String(ending)))
                continue;
            // Cut from the word as written, so that "Alice's" gives "Alice" before "alice".
            const QString stem = *base ? QString::fromLatin1(base) : word.left(word.size() - qstrlen(ending));
            bases.append(stem);
            if (stem != stem.toLower())
                bases.append(stem.toLower());
            // The stem may be inflected itself: "wouldn't" gives "would", and from there "will".
            // Returning here keeps the plain endings off a contraction, where "s" would turn
            // "it's" into "it'".
            bases.append(baseCandidates(stem));
            return bases;
        }
        static const std::pair<const char*, const char*> endings[] = {
            {"ies", "y"}, {"es", ""}, {"s", ""}, {"ied", "y"}, {"ed", "e"}, {"ed", ""}, {"ing", "e"},
            {"ing", ""},  {"ier", "y"}, {"iest", "y"}, {"er", "e"}, {"er", ""}, {"est", "e"}, {"est", ""},
        };
        // Every matching ending adds its guesses, in table order. "hoped" gives "hope" before
        // "hop", because the "e" variant stands first; "hopped" gives "hoppe", then "hop" by
        // dropping the doubled letter.
        for (const auto& [ending, add] : endings) {
            if (!w.endsWith(QLatin1String(ending)))
                continue;
            const QString stem = w.left(w.size() - qstrlen(ending));
            bases.append(stem + QLatin1String(add));
            // "running" → "run", "bigger" → "big"
            if (stem.size() >= 3 && stem[stem.size() - 1] == stem[stem.size() - 2])
                bases.append(stem.left(stem.size() - 1));
        }
        return bases;
    }

    QString pronunciationOf(const QString& headword) const
    {
        QStringList ipa;
        for (const QString& w : headword.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString p = in_.pronunciations.value(w);
            // One unknown word empties the whole result, so a phrase is not shown with half a
            // pronunciation.
            if (p.isEmpty())
                return {};
            ipa.append(ArpabetToIpa(p));
        }
        return ipa.join(QLatin1Char(' '));
    }

    QStringList equivalentsOf(const QString& headword) const
    {
        const auto it = index_.constFind(headword);
        if (it == index_.cend())
            return {};
        std::vector<Candidate> candidates = *it;
        const bool name = headword[0].isUpper();
        auto commonness = [&](const CedictEntry& e) { return in_.frequencies.value(e.simplified, 0.0); };
        // Smaller keys rank first. Capitalised pinyin should match a capitalised headword, which
        // parts "China" from "china"; a mismatch sinks a candidate but does not drop it. Then come
        // unlabelled senses, commoner words (negated, so 120 beats 30 as -120 < -30), first senses
        // and shorter words. The word and its pinyin settle remaining ties, so that the order does
        // not vary.
        auto key = [&](const Candidate& c) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(c.entry)];
            const bool properNoun = !e.pinyin.isEmpty() && e.pinyin[0].isUpper();
            return std::make_tuple(properNoun != name, c.marked, -commonness(e), c.glossIndex == 0 ? 0 : 1,
                                   e.simplified.size(), e.simplified, e.pinyin);
        };
        std::sort(candidates.begin(), candidates.end(),
                  [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
        QStringList out;
        QSet<QString> taken;
        for (const Candidate& c : candidates) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(c.entry)];
            // A word can be a candidate through several senses or readings; the best ranked one
            // supplies the pinyin, and the limit of five counts distinct words.
            if (taken.contains(e.simplified))
                continue;
            taken.insert(e.simplified);
            out.append(e.simplified + QLatin1Char(' ') + PinyinWithToneMarks(e.pinyin));
            if (out.size() == 5)
                break;
        }
        return out;
    }

    QString entryOf(const QString& headword, bool withoutChinese = false) const
    {
        QStringList chinese = equivalentsOf(headword);
        // The glossary is asked only when the index gives nothing, first with the headword as
        // written, then in lower case.
        if (chinese.isEmpty()) {
            const QString meaning = in_.glossary.value(headword, in_.glossary.value(headword.toLower()));
            if (!meaning.isEmpty())
                chinese.append(htmlEscaped(meaning));
        }
        if (chinese.isEmpty() && !withoutChinese)
            return {};
        const QString pronunciation = pronunciationOf(headword);
        QStringList lines;
        lines.append(QStringLiteral("<b>%1</b>").arg(htmlEscaped(headword))
                     + (pronunciation.isEmpty() ? QString() : QStringLiteral("  /%1/").arg(pronunciation)));
        if (!chinese.isEmpty())
            lines.append(chinese.join(QStringLiteral("；")));
        // A letter ("a", "I") is no WordNet word: "i" there is iodine.
        const auto found = headword.size() < 2 ? in_.wordNet.senses.cend() : in_.wordNet.senses.constFind(headword.toLower());
        int shown = 0;
        if (found != in_.wordNet.senses.cend()) {
            // The part of speech the word is used in most comes first ("be": the verb).
            std::vector<WordSense> senses = *found;
            // The sort must be stable: ReadWordNet gives the senses of one part of speech the same
            // use, and their order, commonest first, has to survive.
            std::stable_sort(senses.begin(), senses.end(),
                             [](const WordSense& a, const WordSense& b) { return a.use > b.use; });
            QHash<QString, int> perPart;
            for (const WordSense& s : senses) {
                // At most four senses, two per part of speech. With five verb and three noun
                // senses, and the verb used more, two verb lines and two noun lines are shown.
                if (shown == 4 || perPart.value(s.partOfSpeech) == 2 || s.definition.isEmpty())
                    continue;
                ++perPart[s.partOfSpeech];
                ++shown;
                QString line = QStringLiteral("<i>%1</i> %2").arg(s.partOfSpeech, htmlEscaped(s.definition));
                if (!s.example.isEmpty())
                    line += QStringLiteral(" <span style=\"color:gray\">“%1”</span>").arg(htmlEscaped(s.example));
                lines.append(line);
            }
        }
        // A capitalised word with a known pronunciation but neither Chinese nor a definition is
        // taken for a name. Other words without Chinese need both a pronunciation and a definition
        // to get an entry.
        if (chinese.isEmpty() && withoutChinese && headword[0].isUpper() && !pronunciation.isEmpty() && shown == 0) {
            lines.append(QStringLiteral("人名 (a name)"));
            return lines.join(QStringLiteral("\\n"));
        }
        if (chinese.isEmpty() && (pronunciation.isEmpty() || shown == 0))
            return {}; // nothing a pupil could use
        return lines.join(QStringLiteral("\\n"));
    }

    const DictionaryInput& in_;
    QHash<QString, std::vector<Candidate>> index_;
};

} // namespace

std::vector<DictionaryRow> BuildDictionaryRows(const DictionaryInput& input, DictionaryCounts* counts)
{
    return Builder(input).build(counts);
}

QStringList TextWordsOf(const Content& content)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z']*"));
    QStringList words;
    QSet<QString> seen;
    for (const auto* texts : {&content.lessons, &content.dialogues}) {
        for (const ContentText& t : *texts) {
            for (QString line : SplitSentences(t.lines.join(QLatin1Char('\n'))).english) {
                // The typographic apostrophe becomes the plain one, or the word pattern would cut
                // "don’t" in two.
                line.replace(QChar(0x2019), QLatin1Char('\''));
                const qsizetype colon = line.indexOf(QLatin1Char(':')); // "A: How are you?"
                // A colon at positions 1 to 11 is taken as the end of a speaker's label, which is
                // removed; one further on belongs to the sentence.
                if (colon > 0 && colon < 12)
                    line.remove(0, colon + 1);
                for (auto it = word.globalMatch(line); it.hasNext();) {
                    QString w = it.next().captured();
                    // Drops a closing quotation mark or a plural's apostrophe: "boys'" gives
                    // "boys". Case is kept, so "The" and "the" count as two words.
                    while (w.endsWith(QLatin1Char('\'')))
                        w.chop(1);
                    if (!seen.contains(w)) {
                        seen.insert(w);
                        words.append(w);
                    }
                }
            }
        }
    }
    return words;
}

// The keyword is the primary key, so rows must not repeat one; build() takes its keywords from a
// map.
bool WriteDictionaryStore(const QString& path, const std::vector<DictionaryRow>& rows, QString* error)
{
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const DictionaryRow& r : rows)
        values.push_back({r.keyword, r.detail});
    return WriteStoreFile(path,
                          QStringLiteral("create table oxford7(keyword varchar(200) primary key, detailtxt text);"),
                          QStringLiteral("insert into oxford7 values(?, ?);"), values, error);
}

} // namespace lumo
