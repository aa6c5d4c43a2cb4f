/*
 * Builds an English-Chinese dictionary from Chinese entries with English glosses, a school
 * glossary, WordNet senses and ARPAbet pronunciations, and writes it to a database table.
 * Builder's constructor turns the Chinese entries round, so that each English headword found by
 * HeadwordsOfGloss leads to its candidate entries. Its build method then fills one sorted map in
 * stages: indexed headwords, glossary keys, irregular forms, and last the words of the texts. The
 * order counts, because later stages copy from or test for rows the earlier ones left. The text of
 * a row is put together in entryOf.
 */
#include "dictionary_builder.h"

#include "content/content_compiler.h"
#include "core/pinyin.h"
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

// Keys carry no stress digit, so ArpabetToIpa strips it before looking up. A symbol not in the
// table gives an empty string and simply vanishes from the transcription.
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

// Vowels stand for syllables here. "ER" is one of them, so "butter" (B AH1 T ER0) counts as two
// syllables and gets a stress mark.
bool isVowel(const QString& arpabet)
{
    static const QSet<QString> vowels{"AA", "AE", "AH", "AO", "AW", "AY", "EH", "ER",
                                      "EY", "IH", "IY", "OW", "OY", "UH", "UW"};
    return vowels.contains(arpabet);
}

// The consonant runs that begin English syllables (single consonants but
// "NG"; stop or fricative with a liquid or glide; "S" clusters).
bool isOnset(const QStringList& consonants)
{
    // Written with single spaces because the run is joined that way for the look-up; the order of
    // the sounds matters. An empty run is no onset, but the caller stops before asking about one.
    static const QSet<QString> clusters{
        "P R", "P L", "P Y", "B R", "B L", "B Y", "T R", "T W", "D R", "D W", "K R", "K L", "K W", "K Y",
        "G R", "G L", "G W", "G Y", "F R", "F L", "F Y", "V Y", "TH R", "TH W", "SH R", "HH Y", "HH W",
        "M Y", "N Y", "S P", "S T", "S K", "S M", "S N", "S L", "S W", "S F", "S P R", "S P L", "S P Y",
        "S T R", "S K R", "S K W", "S K Y", "S K L"};
    if (consonants.size() == 1)
        return consonants.front() != QLatin1String("NG");
    return clusters.contains(consonants.join(QLatin1Char(' ')));
}

// The ampersand has to be replaced first: done last, it would turn the "&lt;" made from "<" into
// "&amp;lt;". Quotation marks stay as they are, so the result belongs between tags and not inside
// an attribute.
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

// Looks at single UTF-16 units, so a character beyond U+FFFF, stored as two surrogates, makes the
// word fail. In words that pass, one QChar is one character. An empty word fails too.
bool allHan(const QString& word)
{
    if (word.isEmpty())
        return false;
    for (QChar c : word)
        if (c.script() != QChar::Script_Han)
            return false;
    return true;
}

// CC-CEDICT's numbered pinyin in the form ToneNumbered gives: "nu:3" → "nv3".
QString numberedReading(const QString& cedictPinyin)
{
    // Lower case comes first so that a capital "U:" is caught as well. The capital that marks a
    // proper name is lost here, so code that needs it looks at the entry's own pinyin.
    return cedictPinyin.toLower().replace(QLatin1String("u:"), QLatin1String("v"));
}

// U+3007, the round zero, has the Han script but is left out, so annotatedMeaning passes it
// through as ordinary text without pinyin.
bool isHan(QChar c)
{
    return c.script() == QChar::Script_Han && c != QChar(0x3007);
}

constexpr int kLongestPiece = 6; // characters of a word the pinyin is looked up for as a whole

// One sense through which a headword reaches a Chinese entry. The same entry may be listed several
// times under a headword; equivalentsOf ranks the candidates and keeps the best one for each
// Chinese word.
struct Candidate {
    // An index into the input's cedict list.
    int entry;
    int glossIndex; // which sense of the entry: 0 for its first
    bool marked; // the sense is labelled: "(dialect) I", "(old) I"
};

} // namespace

// Works in two passes: the first translates the symbols and counts the vowels, the second places
// the stress marks, which needs that total and the neighbouring consonants. Symbols are split at
// spaces, and an empty input gives an empty string.
QString ArpabetToIpa(const QString& phonemes)
{
    struct Phone {
        QString ipa;
        bool vowel = false;
        int stress = -1; // 0, 1, 2 as the dictionary marks it; -1 unmarked
        // Kept beside the IPA because the onset test works on ARPAbet symbols.
        QString arpabet;
    };
    std::vector<Phone> phones;
    int vowels = 0;
    for (QString p : phonemes.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        p = p.toUpper();
        Phone phone;
        // The stress digit must go before the vowel test and the table look-up, neither of which
        // knows "AH0". Consonants carry no digit and keep -1.
        if (!p.isEmpty() && p.back().isDigit()) {
            phone.stress = p.back().digitValue();
            p.chop(1);
        }
        phone.arpabet = p;
        phone.vowel = isVowel(p);
        vowels += phone.vowel;
        // The unstressed mid vowels are schwas: "about" /əˈbaʊt/, "butter" /ˈbʌtɚ/.
        if (phone.stress == 0 && p == QLatin1String("AH"))
            phone.ipa = QStringLiteral("ə");
        else if (phone.stress == 0 && p == QLatin1String("ER"))
            phone.ipa = QStringLiteral("ɚ");
        else
            phone.ipa = ipaTable().value(p);
        phones.push_back(phone);
    }
    // A mark before each stressed syllable of a word of two or more, at the
    // start of its onset: the longest run of the consonants before the vowel
    // that can begin an English syllable ("computer" kəmˈpjutɚ).
    std::vector<QString> marks(phones.size());
    // With no vowel seen yet, -1 makes the first syllable start at index 0.
    int previousVowel = -1;
    for (int i = 0; i < int(phones.size()); ++i) {
        if (!phones[i].vowel)
            continue;
        // A word of one syllable gets no mark: "cat" (K AE1 T) becomes "kæt".
        if (vowels > 1 && (phones[i].stress == 1 || phones[i].stress == 2)) {
            int start = previousVowel + 1;
            // Consonants before the first vowel all belong to its syllable, so only later runs are
            // tested for where the onset begins.
            if (previousVowel >= 0) {
                QStringList cluster;
                for (int c = start; c < i; ++c)
                    cluster.append(phones[c].arpabet);
                // Consonants are dropped from the left until the rest can begin a syllable. In
                // "explain" (IH0 K S P L EY1 N) the run K S P L loses K, S P L is an onset, and
                // the mark lands before the S: "ɪkˈspleɪn". If nothing remains, start has reached
                // the vowel itself.
                while (!cluster.isEmpty() && !isOnset(cluster)) {
                    cluster.removeFirst();
                    ++start;
                }
            }
            marks[start] = phones[i].stress == 1 ? QStringLiteral("ˈ") : QStringLiteral("ˌ");
        }
        // Unstressed vowels move this on too, so a run never reaches back across another syllable.
        previousVowel = i;
    }
    QString ipa;
    for (size_t i = 0; i < phones.size(); ++i)
        ipa += marks[i] + phones[i].ipa;
    return ipa;
}

// Cuts a gloss at its semicolons and reduces each part to a bare headword, without duplicates and
// in the order of the gloss. "to look after; to take care of (sb)" gives "look after" and "take
// care of". Parts that do not reduce to one to three plain words are dropped.
QStringList HeadwordsOfGloss(const QString& gloss)
{
    // These are matched as beginnings only, so "abbr" also covers "abbr. for". A hit rejects the
    // whole gloss, with whatever follows its semicolons.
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
        // The pattern removes only innermost round brackets, so it is repeated until nothing
        // changes: "x (a (b)) y" loses "(b)" in the first pass and the rest in the second.
        QString before;
        while (before != segment) {
            before = segment;
            segment.remove(brackets);
        }
        QStringList words = segment.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "sb" and "sth" are a gloss's placeholders for somebody and something. They go as whole
        // words, before the length is tested: "to give sb a hand" ends as "give a hand", just
        // within three words.
        words.removeAll(QStringLiteral("sb"));
        words.removeAll(QStringLiteral("sth"));
        segment = words.join(QLatin1Char(' '));
        // Takes off one leading word only, and only with a space after it, so the gloss "a"
        // survives as a headword.
        segment.remove(leading);
        while (segment.endsWith(QLatin1Char('.')) || segment.endsWith(QLatin1Char('!')) || segment.endsWith(QLatin1Char(',')))
            segment.chop(1);
        segment = segment.trimmed();
        // Also turns away an empty segment, which the access to segment[0] below relies on.
        if (segment.size() < 2 && segment != QLatin1String("a") && segment != QLatin1String("I"))
            continue;
        if (!word.match(segment).hasMatch())
            continue;
        // Common words in lower case; names keep their capital.
        const bool name = segment[0].isUpper() && segment.mid(1).toLower() == segment.mid(1) && !segment.contains(QLatin1Char(' '));
        // Only a single word with just its first letter capital counts as a name: "China" stays,
        // while "TV" becomes "tv" and "United States" becomes "united states". "I" passes as a
        // name and keeps its capital.
        const QString key = name ? segment : segment.toLower();
        if (!headwords.contains(key))
            headwords.append(key);
    }
    return headwords;
}

namespace {

// Holds the look-up tables for one run. The constructor fills all but schoolFirst_, which entryOf
// adds to while build makes the rows.
class Builder {
public:
    explicit Builder(const DictionaryInput& input) : in_(input)
    {
        // The readings each character has in the words of the word list: a
        // reading no word uses is a radical's or an old one ("页" as xié).
        for (auto it = in_.chinesePinyin.cbegin(); it != in_.chinesePinyin.cend(); ++it) {
            const QStringList syllables = ToneNumbered(it.value()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Syllables are paired with characters by position, so a word whose counts differ
            // could give a character its neighbour's reading and is left out.
            if (syllables.size() != it.key().size())
                continue;
            for (int k = 0; k < syllables.size(); ++k)
                attested_[it.key().mid(k, 1)].insert(syllables[k].toLower());
        }
        for (int i = 0; i < static_cast<int>(in_.cedict.size()); ++i) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(i)];
            // An entry with Latin letters or punctuation, such as 卡拉OK, goes into neither table,
            // so it is never offered as an equivalent or used for a reading.
            if (!allHan(e.simplified))
                continue;
            bySimplified_[e.simplified].push_back(i);
            // Skipped glosses count as well. With the glosses "surname Li" and "plum; plum tree",
            // "plum" gets sense 1 and "plum tree" sense 2, so neither ranks as the entry's first
            // meaning.
            int sense = 0; // counted over the entry's glosses and their parts
            for (int g = 0; g < e.glosses.size(); ++g) {
                if (HeadwordsOfGloss(e.glosses[g]).isEmpty()) {
                    ++sense;
                    continue; // cross-references and the like, whatever their parts say
                }
                for (const QString& segment : e.glosses[g].split(QLatin1Char(';'))) {
                    // Read from the raw segment, since HeadwordsOfGloss strips the brackets:
                    // "(coll.) great" is indexed under "great" but remembered as labelled.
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
        // Rows are only ever added with emplace, which replaces nothing, so the earliest stage to
        // supply a keyword keeps it. The map also puts the output in keyword order, which a QHash
        // would not.
        std::map<QString, QString> rows; // keyword → detail, sorted
        for (auto it = index_.cbegin(); it != index_.cend(); ++it) {
            const QString detail = entryOf(it.key());
            if (!detail.isEmpty())
                rows.emplace(it.key(), detail);
        }
        // The glossary's words and phrases the other sources lack.
        for (auto it = in_.glossary.cbegin(); it != in_.glossary.cend(); ++it) {
            // A key that already has a row lost nothing: entryOf put the glossary's meaning first
            // when it made that row.
            if (rows.count(it.key()))
                continue;
            const QString detail = entryOf(it.key());
            if (!detail.isEmpty())
                rows.emplace(it.key(), detail);
        }
        // Taken before the next stages, so neither the forms nor the rows made for words of the
        // texts are counted as headwords.
        const int headwords = static_cast<int>(rows.size());
        int forms = 0;
        // Tries the keys OfflineLookupKeys gives for the word, so that a form the look-up already
        // resolves takes no row of its own. It sees the rows as they stand at each call.
        auto reachable = [&](const QString& word) {
            for (const QString& key : OfflineLookupKeys(word))
                if (rows.count(key))
                    return true;
            return false;
        };
        // Gives a form the whole text of its base under a line such as "went → go". The base must
        // have its row already, and an existing row for the form is left alone; in either case the
        // result is false.
        auto addForm = [&](const QString& form, const QString& base) {
            const auto b = rows.find(base);
            if (b == rows.end() || rows.count(form))
                return false;
            // The escape yields a backslash and the letter n, not a line break. It is the
            // separator entryOf puts between the lines of a detail.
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
        // A row added for one word can make a later one reachable, so a fixed order keeps the
        // result the same from run to run.
        QStringList sortedWords(textWords.begin(), textWords.end());
        std::sort(sortedWords.begin(), sortedWords.end());
        for (const QString& w : sortedWords) {
            if (reachable(w))
                continue;
            bool found = false;
            // The candidates are mostly guesses at spelling; one counts only if it has a row, and
            // the first that does wins.
            for (const QString& base : baseCandidates(w)) {
                if (rows.count(base) && addForm(w, base)) {
                    found = true;
                    break;
                }
            }
            // A name's possessive ("Einstein's") leads to the name.
            if (!found && w.endsWith(QLatin1String("'s")) && w.size() > 2) {
                const QString base = w.chopped(2);
                // The name often has no row of its own yet. It is made here because addForm
                // refuses a form whose base is absent.
                if (!rows.count(base)) {
                    const QString detail = entryOf(base[0].isUpper() ? base : base.toLower(), /*withoutChinese=*/true);
                    if (!detail.isEmpty())
                        rows.emplace(base, detail);
                }
                found = rows.count(base) && addForm(w, base);
            }
            if (!found) {
                // The last resort is a row for the word itself, which may do without Chinese. A
                // capitalised word with an apostrophe is not treated as a name and is looked up in
                // lower case, though its row keeps the spelling of the text.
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
        // Passing null skips the tallies and changes nothing in the rows. They come last because
        // schoolFirst_ is complete only once every entry has been made.
        if (counts) {
            // A common word as a pupil meets it: as written, with a first
            // capital ("york"), in capitals ("tv"); its own entry, not one
            // the look-up steps reach ("has" is no "ha").
            for (const QString& w : in_.commonWords) {
                ++counts->commonWords;
                // Inside this loop the name hides the integer counter of derived forms, which is
                // read again after it.
                const QStringList forms{w, w.left(1).toUpper() + w.mid(1), w.toUpper()};
                QString found;
                // A row copied by addForm does not count: "went" with the text of "go" is listed
                // as lacking a school meaning unless the glossary has "went" itself.
                for (const QString& form : forms)
                    if (found.isEmpty() && rows.count(form) && schoolFirst_.contains(form))
                        found = form;
                if (!found.isEmpty() && schoolFirst_.contains(found))
                    ++counts->schoolMeaningFirst;
                else
                    counts->withoutSchoolMeaning.append(w);
            }
            counts->headwords = headwords;
            counts->forms = forms;
            counts->textWords = static_cast<int>(sortedWords.size());
            counts->missing = missing;
        }
        // Apostrophes are exchanged only now, so every comparison above worked on the real
        // spelling.
        std::vector<DictionaryRow> out;
        out.reserve(rows.size());
        for (const auto& [key, detail] : rows)
            out.push_back({stored(key), stored(detail)});
        return out;
    }

private:
    // Base forms an inflected or contracted word may come from, likeliest first.
    QStringList baseCandidates(const QString& word) const
    {
        // The list may hold duplicates and strings that are no words, so callers have to test each
        // against the rows.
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
        // The three full forms must stand before "n't", which would otherwise cut "won't" to "wo"
        // and "can't" to "ca".
        static const std::pair<const char*, const char*> contractions[] = {
            {"won't", "will"}, {"can't", "can"}, {"shan't", "shall"}, {"n't", ""}, {"'m", ""},
            {"'re", ""},       {"'s", ""},       {"'ll", ""},         {"'ve", ""}, {"'d", ""},
        };
        for (const auto& [ending, base] : contractions) {
            if (!w.endsWith(QLatin1String(ending)))
                continue;
            // The stem is cut from the word as written, so "Tom's" offers "Tom" before "tom".
            const QString stem = *base ? QString::fromLatin1(base) : word.left(word.size() - qstrlen(ending));
            bases.append(stem);
            if (stem != stem.toLower())
                bases.append(stem.toLower());
            // The stem may be inflected itself: "couldn't" gives "could", and the second call adds
            // "can".
            bases.append(baseCandidates(stem));
            return bases;
        }
        // Every ending that fits is tried, not just the first: "studies" gives "study", "studi"
        // and "studie", with the longest ending ahead.
        static const std::pair<const char*, const char*> endings[] = {
            {"ies", "y"}, {"es", ""}, {"s", ""}, {"ied", "y"}, {"ed", "e"}, {"ed", ""}, {"ing", "e"},
            {"ing", ""},  {"ier", "y"}, {"iest", "y"}, {"er", "e"}, {"er", ""}, {"est", "e"}, {"est", ""},
        };
        for (const auto& [ending, add] : endings) {
            if (!w.endsWith(QLatin1String(ending)))
                continue;
            // "running" yields "runne", "run", "runn" and "run" again, since both "ing" rules
            // apply and each also offers the stem without its doubled letter.
            const QString stem = w.left(w.size() - qstrlen(ending));
            bases.append(stem + QLatin1String(add));
            // "running" → "run", "bigger" → "big"
            if (stem.size() >= 3 && stem[stem.size() - 1] == stem[stem.size() - 2])
                bases.append(stem.left(stem.size() - 1));
        }
        return bases;
    }

    // A phrase is transcribed word by word and needs all its words: one unknown word leaves the
    // whole phrase without a pronunciation instead of showing half of it.
    QString pronunciationOf(const QString& headword) const
    {
        QStringList ipa;
        for (const QString& w : headword.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString p = in_.pronunciations.value(w);
            if (p.isEmpty())
                return {};
            ipa.append(ArpabetToIpa(p));
        }
        return ipa.join(QLatin1Char(' '));
    }

    // Whether a character's reading is one the word list's words use (any
    // reading when the word list does not know the character).
    bool attested(const CedictEntry& e) const
    {
        // The table is keyed by single characters, so a longer word is not found in it and passes.
        const auto it = attested_.constFind(e.simplified);
        return it == attested_.cend() || it->contains(numberedReading(e.pinyin));
    }

    // The pinyin of a Chinese word meant as `headword`: CC-CEDICT's reading
    // of the entry that glosses it so (长 cháng for "long", zhǎng for
    // "head"), else the word list's reading of the word as a whole, else
    // the first reading of the word that the word list uses. Marked
    // syllables joined ("shànliáng"); empty when unknown.
    QString readingOf(const QString& word, const QString& headword) const
    {
        const QString usual = ToneNumbered(in_.chinesePinyin.value(word)).toLower();
        const QString lowerHeadword = headword.toLower();
        QString glossed, first;
        for (int i : bySimplified_.value(word)) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(i)];
            // Capitalised pinyin marks a proper name, which is no reading for an ordinary word.
            // The test against the word list applies to single characters only.
            if (e.pinyin.isEmpty() || e.pinyin[0].isUpper() || (word.size() == 1 && !attested(e)))
                continue;
            bool meant = false;
            for (const QString& g : e.glosses)
                meant = meant || HeadwordsOfGloss(g).contains(lowerHeadword);
            // Among several entries that gloss the headword, the first counts until one agrees
            // with the word list's usual reading. With readings A, B and C and B the usual one, A
            // is replaced by B, and C then changes nothing.
            const QString reading = numberedReading(e.pinyin);
            if (meant && (glossed.isEmpty() || reading == usual))
                glossed = reading;
            if (first.isEmpty())
                first = reading;
        }
        const QString numbered = !glossed.isEmpty() ? glossed : !usual.isEmpty() ? usual : first;
        return PinyinWithToneMarks(numbered);
    }

    bool knownWord(const QString& word) const
    {
        return in_.chinesePinyin.contains(word) || bySimplified_.contains(word);
    }

    // The pinyin of a run of Chinese characters of the glossary: the run as
    // one word when it is one, else its longest words from the left; 的,
    // 地 and 得 after a word are the particle "de".
    QString pinyinOfRun(const QString& run, const QString& headword) const
    {
        // A known word can still come back without a reading, for instance when its entries are
        // all proper names; it is then tried in pieces.
        if (knownWord(run)) {
            const QString whole = readingOf(run, headword);
            if (!whole.isEmpty())
                return whole;
        }
        QStringList pieces;
        for (qsizetype at = 0; at < run.size();) {
            // Takes the longest known word at this position, six characters at most. A single
            // character is accepted even when unknown, so the loop moves forward each time.
            qsizetype length = std::min<qsizetype>(kLongestPiece, run.size() - at);
            while (length > 1 && !knownWord(run.mid(at, length)))
                --length;
            const QString piece = run.mid(at, length);
            static const QString particles = QStringLiteral("的地得");
            // The particles need something before them. If 美丽的 is no word but 美丽 is, the run
            // splits into 美丽 and 的 and reads "měilì de"; a 的 at the start goes through readingOf.
            QString reading = at > 0 && length == 1 && particles.contains(piece) ? QStringLiteral("de")
                                                                                : readingOf(piece, headword);
            // One piece without a reading gives up the whole run, since pinyin with a gap would no
            // longer match the characters. The run is then shown bare.
            if (reading.isEmpty())
                return {};
            pieces.append(reading);
            at += length;
        }
        return pieces.join(QLatin1Char(' '));
    }

    // The glossary's meaning as shown: each run of Chinese characters
    // followed by its pinyin.
    QString annotatedMeaning(const QString& meaning, const QString& headword) const
    {
        // Walks through alternating stretches of Chinese and other text. Only the other text is
        // escaped, as Han characters cannot contain markup.
        QString out;
        for (qsizetype at = 0; at < meaning.size();) {
            if (!isHan(meaning[at])) {
                qsizetype end = at;
                while (end < meaning.size() && !isHan(meaning[end]))
                    ++end;
                out += htmlEscaped(meaning.mid(at, end - at));
                at = end;
                continue;
            }
            qsizetype end = at;
            while (end < meaning.size() && isHan(meaning[end]))
                ++end;
            const QString run = meaning.mid(at, end - at);
            const QString pinyin = pinyinOfRun(run, headword);
            out += run;
            if (!pinyin.isEmpty())
                out += QStringLiteral(" <span style=\"color:#2f6fa8\">%1</span>").arg(pinyin);
            at = end;
        }
        return out;
    }

    // Gives at most five Chinese words for a headword, best first, each as the word, a space and
    // its pinyin; entryOf cuts at that space to get the word back. The headword must not be empty
    // and must match the index's spelling, capitals included.
    QStringList equivalentsOf(const QString& headword) const
    {
        const auto it = index_.constFind(headword);
        if (it == index_.cend())
            return {};
        // A copy, because the list is thinned and sorted here while the index stays as it was
        // built.
        std::vector<Candidate> candidates = *it;
        const bool name = headword[0].isUpper();
        auto commonness = [&](const CedictEntry& e) { return in_.frequencies.value(e.simplified, 0.0); };
        // Of the same word, the reading the word list gives it first: 看 as
        // kàn before kān.
        auto usualReading = [&](const CedictEntry& e) {
            return ToneNumbered(in_.chinesePinyin.value(e.simplified)).toLower() == numberedReading(e.pinyin) ? 0 : 1;
        };
        auto key = [&](const Candidate& c) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(c.entry)];
            const bool properNoun = !e.pinyin.isEmpty() && e.pinyin[0].isUpper();
            // Compared from left to right, smaller first. Names go with capitalised headwords and
            // common words with the rest, then unlabelled senses lead. Frequency is negated so
            // that the larger wins: 0.5 becomes -0.5 and sorts before -0.2, and an unlisted word
            // has 0. The word and its pinyin at the end settle ties the same way in each run.
            return std::make_tuple(properNoun != name, c.marked, -commonness(e), usualReading(e),
                                   c.glossIndex == 0 ? 0 : 1, e.simplified.size(), e.simplified, e.pinyin);
        };
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [&](const Candidate& c) {
                                            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(c.entry)];
                                            return e.simplified.size() == 1 && !name && !attested(e);
                                        }),
                         candidates.end());
        std::sort(candidates.begin(), candidates.end(),
                  [&](const Candidate& a, const Candidate& b) { return key(a) < key(b); });
        QStringList out;
        QSet<QString> taken;
        for (const Candidate& c : candidates) {
            const CedictEntry& e = in_.cedict[static_cast<std::size_t>(c.entry)];
            // One Chinese word can appear under several readings or senses; after the sort, the
            // first seen is the best ranked.
            if (taken.contains(e.simplified))
                continue;
            taken.insert(e.simplified);
            out.append(e.simplified + QLatin1Char(' ') + PinyinWithToneMarks(e.pinyin));
            if (out.size() == 5)
                break;
        }
        return out;
    }

    // Puts together the detail of one headword: heading with pronunciation, Chinese meanings, then
    // WordNet senses. An empty result means the headword deserves no row. With withoutChinese set,
    // English information alone can be enough.
    QString entryOf(const QString& headword, bool withoutChinese = false)
    {
        // The school meaning first, CC-CEDICT's other words after it.
        const QString meaning = in_.glossary.value(headword, in_.glossary.value(headword.toLower()));
        // An equivalent is left out when its characters occur anywhere in the glossary's meaning,
        // even inside a longer word, so 看 is not repeated after 看见.
        QStringList chinese;
        for (const QString& equivalent : equivalentsOf(headword))
            if (meaning.isEmpty() || !meaning.contains(equivalent.section(QLatin1Char(' '), 0, 0)))
                chinese.append(equivalent);
        if (!meaning.isEmpty()) {
            // Copied first because the next statement overwrites the list with the school meaning.
            const QStringList further = chinese;
            chinese = {annotatedMeaning(meaning, headword)};
            if (!further.isEmpty())
                chinese.append(QStringLiteral("<span style=\"color:gray\">%1：</span>").arg(QString::fromUtf8(kFurtherMeanings))
                               + further.join(QStringLiteral("；")));
        }
        if (chinese.isEmpty() && !withoutChinese)
            return {};
        const QString pronunciation = pronunciationOf(headword);
        QStringList lines;
        lines.append(QStringLiteral("<b>%1</b>").arg(htmlEscaped(headword))
                     + (pronunciation.isEmpty() ? QString() : QStringLiteral("  /%1/").arg(pronunciation)));
        // With a glossary meaning the list is appended as it is, so the meaning and the further
        // words get a line each. Without one, the equivalents share a single line.
        if (!meaning.isEmpty()) {
            lines.append(chinese);
            schoolFirst_.insert(headword);
        } else if (!chinese.isEmpty()) {
            lines.append(chinese.join(QStringLiteral("；")));
        }
        // A letter ("a", "I") is no WordNet word: "i" there is iodine.
        const auto found = headword.size() < 2 ? in_.wordNet.senses.cend() : in_.wordNet.senses.constFind(headword.toLower());
        int shown = 0;
        if (found != in_.wordNet.senses.cend()) {
            // The part of speech the word is used in most comes first ("be": the verb).
            std::vector<WordSense> senses = *found;
            // The sort is stable, so senses of equal use keep the order they came in.
            std::stable_sort(senses.begin(), senses.end(),
                             [](const WordSense& a, const WordSense& b) { return a.use > b.use; });
            QHash<QString, int> perPart;
            for (const WordSense& s : senses) {
                // At most four senses are shown, two for each part of speech. Passing over instead
                // of stopping lets a rarer part in: with nouns used 9, 7 and 5 times and a verb 3
                // times, the third noun gives way to the verb.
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
        // This has to come before the next test, which would reject an entry with no senses. A
        // capitalised word that can be pronounced is kept as a name.
        if (chinese.isEmpty() && withoutChinese && headword[0].isUpper() && !pronunciation.isEmpty() && shown == 0) {
            lines.append(QStringLiteral("人名 (a name)"));
            return lines.join(QStringLiteral("\\n"));
        }
        // Without Chinese, both a pronunciation and at least one sense are required.
        if (chinese.isEmpty() && (pronunciation.isEmpty() || shown == 0))
            return {}; // nothing a pupil could use
        return lines.join(QStringLiteral("\\n"));
    }

    // A reference, so the input has to outlive the Builder. BuildDictionaryRows uses a temporary
    // that is gone when the call returns.
    const DictionaryInput& in_;
    // Candidates are kept in the order the entries were read; ranking is left to equivalentsOf.
    QHash<QString, std::vector<Candidate>> index_;
    QHash<QString, std::vector<int>> bySimplified_;  // CC-CEDICT's entries of each Chinese word
    QHash<QString, QSet<QString>> attested_;         // character → numbered readings its words use
    QSet<QString> schoolFirst_;                      // headwords whose entry starts with the glossary's meaning
};

} // namespace

std::vector<DictionaryRow> BuildDictionaryRows(const DictionaryInput& input, DictionaryCounts* counts)
{
    return Builder(input).build(counts);
}

// Collects the distinct English words of lessons and dialogues in order of first appearance. Case
// is kept, so "The" and "the" are two words, and a hyphen separates: "well-known" gives "well" and
// "known".
QStringList TextWordsOf(const Content& content)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z']*"));
    QStringList words;
    QSet<QString> seen;
    for (const auto* texts : {&content.lessons, &content.dialogues}) {
        for (const ContentText& t : *texts) {
            for (QString line : SplitSentences(t.lines.join(QLatin1Char('\n'))).english) {
                // The curly apostrophe is not in the word pattern, so without this "don’t" would
                // fall apart into "don" and "t".
                line.replace(QChar(0x2019), QLatin1Char('\''));
                const qsizetype colon = line.indexOf(QLatin1Char(':')); // "A: How are you?"
                // Only a colon at index 1 to 11 is taken to end a speaker's label. In the example
                // it stands at 1, so the first two characters go.
                if (colon > 0 && colon < 12)
                    line.remove(0, colon + 1);
                for (auto it = word.globalMatch(line); it.hasNext();) {
                    QString w = it.next().captured();
                    // Drops closing quotes and the mark of a plural possessive: "boys'" becomes
                    // "boys". The pattern starts with a letter, so something always remains.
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

// The keyword is the table's primary key, so no two rows may share one; the map in build sees to
// that for its own rows. Success and the error text come from WriteStoreFile.
bool WriteDictionaryStore(const QString& path, const std::vector<DictionaryRow>& rows, QString* error)
{
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    // The order of the two values must follow the columns, because the insert statement binds them
    // by position.
    for (const DictionaryRow& r : rows)
        values.push_back({r.keyword, r.detail});
    return WriteStoreFile(path,
                          QStringLiteral("create table oxford7(keyword varchar(200) primary key, detailtxt text);"),
                          QStringLiteral("insert into oxford7 values(?, ?);"), values, error);
}

} // namespace lumo
