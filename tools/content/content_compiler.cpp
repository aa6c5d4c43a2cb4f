/*
 * Turns a folder of plain-text course files into a Content, checks it, and writes it out as
 * database tables and a word list. Reading does not stop at a bad file: problems are gathered in
 * Content::issues, and checkContent starts its own list from them. writeContentStores does not
 * look at those issues, so a caller that wants only sound content in the stores must look at the
 * result of checkContent before writing. The order in which files are read is kept all the way
 * through and ends up as the display number in the text stores.
 */
#include "content_compiler.h"

#include "core/atomic_file.h"

#include "core/app_paths.h"
#include "stores/keyword_store.h"
#include "core/sentence_split.h"
#include "core/text_codec.h"
#include "core/text_decode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace lumo {

namespace {

// Needs white space after the digits, so "03 At School" loses its number while "7up" keeps it.
const QRegularExpression kOrderPrefix(QStringLiteral("^\\d+\\s+"));
// Counted in bytes as ansiLength gives them, not in characters.
constexpr int kLineLimit = 100;

// Gives the part of a key that a file or folder name stands for. The number is lost here, so "01
// Shopping.txt" and "02 Shopping.txt" in one folder get the same key, which checkContent reports.
QString displayName(const QString& fileName)
{
    QString name = QFileInfo(fileName).fileName();
    // Only a final ".txt" goes, so other dots survive: "02 Mr. Smith.txt" becomes "Mr. Smith".
    if (name.endsWith(QLatin1String(".txt")))
        name.chop(4);
    return name.remove(kOrderPrefix).trimmed();
}

// Compares names by character code, not by locale, so every machine gives the same order. Numbers
// are compared as text too: "10 x" comes before "2 x", and only "02 x" comes before "10 x".
QStringList sortedEntries(const QString& folder, QDir::Filters filters)
{
    QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return names;
}

// A file that cannot be read gives one issue and an empty list, so the caller simply carries on.
// Blank lines inside the text stay, because the line numbers in later messages are counted from
// this list.
QStringList readLines(const QString& path, std::vector<ContentIssue>& issues)
{
    const auto text = readTextFile(path);
    if (!text) {
        issues.push_back({path, 0, QStringLiteral("cannot be read")});
        return {};
    }
    QString t = *text;
    // Otherwise each line of a file with Windows line ends would keep a carriage return.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = t.split(QLatin1Char('\n'));
    // The newline that ends a file leaves an empty last entry after the split, which checkContent
    // would report as a blank line.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// Texts below `folder` at the given depth: the path of names is the key.
void collectTexts(const QString& folder, const QStringList& path, int depth, std::vector<ContentText>& out,
                  std::vector<ContentIssue>& issues)
{
    // Texts are taken only at the last level; a file lying higher up, such as directly in a book
    // folder, is passed over without an issue.
    if (depth == 0) {
        for (const QString& file : sortedEntries(folder, QDir::Files)) {
            if (!file.endsWith(QLatin1String(".txt")))
                continue;
            const QString full = folder + QLatin1Char('/') + file;
            out.push_back({(path + QStringList{displayName(file)}).join(QLatin1Char('+')), full, readLines(full, issues)});
        }
        return;
    }
    // Each level adds its folder name to the path and takes one from the depth. With depth 2, "01
    // Starter/02 Family/03 My Aunt.txt" is reached with the path Starter, Family and gets the key
    // "Starter+Family+My Aunt".
    for (const QString& sub : sortedEntries(folder, QDir::Dirs))
        collectTexts(folder + QLatin1Char('/') + sub, path + QStringList{displayName(sub)}, depth - 1, out, issues);
}

QString englishOf(const QString& line)
{
    return removeSpeakerPrefix(line.trimmed());
}

} // namespace

// Lessons lie two folders deep and dialogues one, which gives keys of three and two parts. The
// key-point and glossary files may be absent: that leaves their lists empty and is no issue.
Content readContent(const QString& contentFolder)
{
    Content c;
    collectTexts(contentFolder + QStringLiteral("/lessons"), {}, 2, c.lessons, c.issues);
    collectTexts(contentFolder + QStringLiteral("/dialogues"), {}, 1, c.dialogues, c.issues);

    const QString keyPoints = contentFolder + QStringLiteral("/keypoints.txt");
    if (QFileInfo::exists(keyPoints)) {
        ContentKeyPoint current;
        // Stores the point gathered so far and starts afresh. Without a title nothing is stored,
        // so text before the first "TITLE:" is dropped, while a title with no text below it is
        // kept.
        auto flush = [&] {
            if (!current.title.isEmpty())
                c.keyPoints.push_back({current.title, current.text.trimmed()});
            current = {};
        };
        for (const QString& line : readLines(keyPoints, c.issues)) {
            if (line.startsWith(QLatin1String("TITLE:"))) {
                flush();
                current.title = line.mid(6).trimmed();
            } else if (!line.trimmed().isEmpty()) {
                current.text += line.trimmed() + QLatin1Char('\n');
            }
        }
        // The last point has no "TITLE:" after it to store it.
        flush();
    }

    const QString glossary = contentFolder + QStringLiteral("/glossary.txt");
    if (QFileInfo::exists(glossary)) {
        int n = 0;
        for (const QString& line : readLines(glossary, c.issues)) {
            ++n;
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            // Catches both a missing tab (-1) and a tab in first place (0), which would mean an
            // empty word. An empty meaning passes here and is reported by checkContent.
            if (tab <= 0) {
                c.issues.push_back({glossary, n, QStringLiteral("needs \"word<TAB>meaning\"")});
                continue;
            }
            // Only the first tab separates; later ones stay in the meaning.
            c.glossary.emplace_back(line.left(tab).trimmed(), line.mid(tab + 1).trimmed());
        }
    }
    return c;
}

// Anything but a-z, digits and apostrophes ends a word, so a hyphen splits: "It's a well-known
// 'trick'" gives it's, a, well, known, trick. The checks, the word list for the command words and
// the coverage count all use this split, so they agree on what a word is.
QStringList englishWords(const QString& line)
{
    QStringList words;
    const QString text = englishOf(line).toLower();
    QString word;
    auto flush = [&] {
        // Apostrophes at either end are taken as quotation marks and dropped; a word made of
        // nothing else disappears.
        while (word.startsWith(QLatin1Char('\'')))
            word.remove(0, 1);
        while (word.endsWith(QLatin1Char('\'')))
            word.chop(1);
        if (!word.isEmpty())
            words.append(word);
        word.clear();
    };
    // The curly apostrophe (U+2019) is turned into the plain one, so both spellings of "don't"
    // give the same word.
    for (QChar ch : text) {
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            || ch == QLatin1Char('\''))
            word += ch;
        else if (ch == QChar(0x2019))
            word += QLatin1Char('\'');
        else
            flush();
    }
    // A word that runs to the end of the line has no separator after it.
    flush();
    return words;
}

// Words keep the case they have in the file, while englishWords gives lower case, so only
// lower-case entries can match. A file that cannot be opened gives an empty set, and checkContent
// then reports every word it looks up.
QSet<QString> readDictionaryWords(const QString& dictionaryPath)
{
    QSet<QString> words;
    QFile file(dictionaryPath);
    if (!file.open(QIODevice::ReadOnly))
        return words;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        qsizetype end = 0;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\n')
            ++end;
        QByteArray word = line.left(end);
        // "read(2)" is cut to "read", and the set merges it with the plain entry. A bracket in
        // first place is left alone, since cutting there would leave nothing.
        if (const qsizetype paren = word.indexOf('('); paren > 0)
            word.truncate(paren);
        if (!word.isEmpty())
            words.insert(QString::fromUtf8(word));
    }
    return words;
}

// Goes on after each problem, so one run lists them all.
std::vector<ContentIssue> checkContent(const Content& content, const QSet<QString>& dictionary)
{
    std::vector<ContentIssue> issues = content.issues;
    auto checkTexts = [&](const std::vector<ContentText>& texts) {
        // A fresh set for each call: a lesson and a dialogue may share a key, as they go into
        // separate stores.
        QSet<QString> keys;
        for (const ContentText& t : texts) {
            if (keys.contains(t.key))
                issues.push_back({t.file, 0, QStringLiteral("duplicate key \"%1\"").arg(t.key)});
            keys.insert(t.key);
            if (t.lines.isEmpty())
                issues.push_back({t.file, 0, QStringLiteral("has no text")});
            for (int i = 0; i < t.lines.size(); ++i) {
                const QString line = t.lines[i].trimmed();
                if (line.isEmpty()) {
                    issues.push_back({t.file, i + 1, QStringLiteral("blank line")});
                    continue;
                }
                // Holds for English and Chinese lines alike, without the spaces around them;
                // exactly 100 bytes still passes.
                if (ansiLength(line) > kLineLimit)
                    issues.push_back({t.file, i + 1, QStringLiteral("longer than %1 bytes").arg(kLineLimit)});
                // A line with double-byte text counts as a translation, so the rules below are for
                // English lines only.
                if (hasDoubleByteText(line))
                    continue;
                // The bounds test must come first, as the last line has no next one. An English
                // line followed by a blank one gives two issues: the missing translation here and
                // the blank line on the next round.
                if (i + 1 >= t.lines.size() || !hasDoubleByteText(t.lines[i + 1]))
                    issues.push_back({t.file, i + 1, QStringLiteral("English line without a Chinese translation")});
                for (const QString& word : englishWords(line)) {
                    // A word with a digit, such as "7" or "b2", is reported for that alone and not
                    // looked up as well.
                    if (std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
                        issues.push_back({t.file, i + 1, QStringLiteral("\"%1\": write numbers as words").arg(word)});
                    else if (!dictionary.contains(word))
                        issues.push_back({t.file, i + 1, QStringLiteral("\"%1\" has no pronunciation").arg(word)});
                }
            }
        }
    };
    checkTexts(content.lessons);
    checkTexts(content.dialogues);
    QSet<QString> glossaryKeys;
    for (const auto& [word, meaning] : content.glossary) {
        // The glossary table has the word as its primary key, so a repeated word would make its
        // insert fail.
        if (glossaryKeys.contains(word))
            issues.push_back({QStringLiteral("glossary.txt"), 0, QStringLiteral("duplicate entry \"%1\"").arg(word)});
        glossaryKeys.insert(word);
        if (meaning.isEmpty())
            issues.push_back({QStringLiteral("glossary.txt"), 0, QStringLiteral("\"%1\" has no meaning").arg(word)});
    }
    return issues;
}

namespace {

// One table row; the values stand in the order of the question marks in the insert statement.
struct Row {
    QVariantList values;
};

} // namespace

// Returns true both when the file was replaced and when it already had the same bytes. Until the
// new store is complete, `path` itself is not touched, so a failure while building leaves the old
// store in place.
bool WriteStoreFile(const QString& path, const QString& createSql, const QString& insertSql,
                    const std::vector<QVariantList>& rows, QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString scratch = path + QStringLiteral(".building");
    // A scratch file left by an interrupted run would already hold the table, and creating it
    // again would fail.
    QFile::remove(scratch);
    {
        // The block ends the life of the store object before the scratch file is read back below.
        KeywordStore store;
        if (store.open(scratch, true) != 0 || store.exec(createSql) != 0) {
            if (error)
                *error = QStringLiteral("cannot create %1").arg(path);
            return false;
        }
        // The first row that fails ends the loop, and the whole build is then given up.
        const bool ok = store.transaction([&] {
            for (const QVariantList& r : rows)
                if (store.exec(insertSql, r) != 0)
                    return false;
            return true;
        });
        if (!ok) {
            if (error)
                *error = QStringLiteral("cannot fill %1").arg(path);
            // Closed before the removal, because Windows does not delete a file that is still
            // open.
            store.close();
            QFile::remove(scratch);
            return false;
        }
    }
    QFile built(scratch), existing(path);
    // If there is no file at `path` yet, its open fails and the new one is put in place.
    if (built.open(QIODevice::ReadOnly) && existing.open(QIODevice::ReadOnly) && built.readAll() == existing.readAll()) {
        QFile::remove(scratch);
        return true;
    }
    existing.close();
    return replaceFileAtomically(scratch, path);
}

namespace {

bool writeStore(const QString& path, const QString& createSql, const QString& insertSql, const std::vector<Row>& rows,
                QString* error)
{
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (const Row& r : rows)
        values.push_back(r.values);
    return WriteStoreFile(path, createSql, insertSql, values, error);
}

// Numbers the texts from 1 in reading order, afresh for each store. `sentences` is added to, not
// set, so the calls for lessons and dialogues can share one total.
std::vector<Row> textRows(const std::vector<ContentText>& texts, int* sentences)
{
    std::vector<Row> rows;
    int displayNo = 0;
    for (const ContentText& t : texts) {
        QStringList lines;
        for (const QString& l : t.lines)
            lines.append(l.trimmed());
        if (sentences)
            *sentences += static_cast<int>(SplitSentences(lines.join(QLatin1Char('\n'))).english.size());
        rows.push_back({{apostropheToStore(t.key, QLatin1Char('#')),
                         apostropheToStore(lines.join(QLatin1Char('\n')), QLatin1Char('#')), ++displayNo}});
    }
    return rows;
}

// The English words of the lessons and dialogues, commonest first (ties in
// alphabetical order), one a line: what the command words hear as speech
// that is none of their phrases.
bool writeOtherSpeechWords(const Content& content, const QString& path, QString* error)
{
    QHash<QString, int> counts;
    for (const auto* texts : {&content.lessons, &content.dialogues})
        for (const ContentText& t : *texts)
            for (const QString& line : SplitSentences(t.lines.join(QLatin1Char('\n'))).english)
                for (const QString& word : englishWords(line))
                    ++counts[word];
    // A QHash gives its keys in no fixed order, so the alphabetical rule for ties is what makes
    // the same content give the same file. With you 3, hi 2 and are 2, the order is you, are, hi.
    QStringList words = counts.keys();
    std::sort(words.begin(), words.end(), [&](const QString& a, const QString& b) {
        return counts[a] != counts[b] ? counts[a] > counts[b] : a < b;
    });
    // Without words the file is empty rather than a single newline.
    const QByteArray text = words.isEmpty() ? QByteArray() : (words.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return true;
    existing.close();
    return writeFileAtomically(path, text, error);
}

} // namespace

// The steps are chained through `ok`: after the first failure no further store is written, but
// those already replaced stay replaced. The counts are handed back even then.
bool writeContentStores(const Content& content, const QString& programFolder, StoreCounts* counts, QString* error)
{
    const AppPaths paths(programFolder);
    StoreCounts n;
    // No index on the key: catalogues list keys in the order they were stored.
    const QString textTable = QStringLiteral("create table tablename(strkeyword varchar(1000), strcontent text, "
                                             "displayno integer);");
    const QString textInsert = QStringLiteral("insert into tablename values(?, ?, ?);");

    // If the lesson store fails, the dialogue rows are not built at all, and the sentence count
    // then covers the lessons only.
    bool ok = writeStore(paths.at(PathId::SelectedTxtStore), textTable, textInsert,
                         textRows(content.lessons, &n.sentences), error)
           && writeStore(paths.at(PathId::MainTextStore), textTable, textInsert,
                         textRows(content.dialogues, &n.sentences), error);
    n.lessons = static_cast<int>(content.lessons.size());
    n.dialogues = static_cast<int>(content.dialogues.size());

    // Topics: each conversation with its opening line.
    std::vector<Row> topics;
    std::vector<Row> next;
    // Shared by all dialogues, because the sentence is the primary key of the next-sentence table
    // and a second row for it would fail.
    QSet<QString> seen;
    for (const ContentText& t : content.dialogues) {
        const SentenceList list = SplitSentences(t.lines.join(QLatin1Char('\n')));
        // Written with the same '#' as in the dialogue store, so a conversation has the same key
        // in both.
        if (!list.english.isEmpty())
            topics.push_back({{apostropheToStore(t.key, QLatin1Char('#')),
                               apostropheToStore(list.english.first(), QLatin1Char('#'))}});
        // Sentences A, B, C give the rows A to B and B to C; the last one has nothing after it and
        // gets no row.
        for (qsizetype i = 0; i + 1 < list.english.size(); ++i) {
            // Compared in its stored form, since that is the form the primary key sees.
            const QString key = apostropheToStore(list.english[i], QLatin1Char('*'));
            if (seen.contains(key))
                continue; // the first dialogue that says a line decides what follows it
            seen.insert(key);
            next.push_back({{key, apostropheToStore(list.english[i + 1], QLatin1Char('*'))}});
        }
    }
    n.nextSentences = static_cast<int>(next.size());
    ok = ok
      && writeStore(paths.at(PathId::TempTopicStore),
                    QStringLiteral("create table tablename(strkeyword varchar(1000), strcontent text);"),
                    QStringLiteral("insert into tablename values(?, ?);"), topics, error)
      && writeStore(paths.at(PathId::DialogNextSentenceStore),
                    QStringLiteral("create table tablename(strkeyword varchar(1000) primary key, strnextsen text);"),
                    QStringLiteral("insert into tablename values(?, ?);"), next, error);

    std::vector<Row> glossary;
    for (const auto& [word, meaning] : content.glossary)
        glossary.push_back({{word, meaning}});
    n.glossary = static_cast<int>(glossary.size());
    ok = ok
      && writeStore(paths.at(PathId::WordPhraseStore),
                    QStringLiteral("create table tablename(strkeyword varchar(200) primary key, strcontent text);"),
                    QStringLiteral("insert into tablename values(?, ?);"), glossary, error);

    // Key points live with the pupil's files: only a new or empty store is filled.
    const QString keyPointStore = paths.at(PathId::KeyPointStore);
    // A missing file also has size 0, so the query runs only on a file that holds something.
    const auto existing = QFileInfo(keyPointStore).size() > 0
                            ? QueryStore(keyPointStore, false, QStringLiteral("select count(*) from tablename;"))
                            : std::nullopt;
    // Counts the points in the content, even when the store is left as it is.
    n.keyPoints = static_cast<int>(content.keyPoints.size());
    // One row is enough to keep the pupil's store unchanged, so points added to the content later
    // do not reach it.
    if (!existing || existing->rows.empty() || existing->rows[0].value(0) == QLatin1String("0")) {
        std::vector<Row> points;
        int i = 0;
        // Keys are padded to three digits, 1 as "001" and 12 as "012", so that sorting them as
        // text keeps the file order up to 999.
        for (const ContentKeyPoint& k : content.keyPoints)
            points.push_back({{QStringLiteral("%1").arg(++i, 3, 10, QLatin1Char('0')),
                               apostropheToStore(k.title, QLatin1Char('*')),
                               apostropheToStore(k.text, QLatin1Char('*'))}});
        ok = ok
          && writeStore(keyPointStore,
                        QStringLiteral("create table tablename(strkeyword varchar(10) primary key, strtitle text, "
                                       "strcontent text);"),
                        QStringLiteral("insert into tablename values(?, ?, ?);"), points, error);
    }
    ok = ok && writeOtherSpeechWords(content, paths.at(PathId::CommandOtherWords), error);
    if (counts)
        *counts = n;
    return ok;
}

} // namespace lumo
