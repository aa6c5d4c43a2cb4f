/*
 * Loads the dictionary's open sources from disk into lists and hashes, one function for each, with
 * no state kept between calls. The readers take their files whole through readAll, so a file that
 * cannot be read acts like an empty one and leaves the result empty or smaller; no error is
 * reported. WordNet takes the longest way: for each part of speech the glosses are gathered by
 * offset, then the index lines look them up and senseOf cuts each gloss into definition and
 * example.
 */
#include "english_sources.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace lumo {

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data line: "offset lexfile type count word lexid … | gloss".
struct DataLine {
    QStringList words;
    QString gloss;
};

// Splits the line at " | " into the coded fields and the gloss. Words and their lexids alternate
// from field 4 on, so word i is field 4 + 2 * i. With fewer than four fields the result stays
// empty.
DataLine readDataLine(const QByteArray& line)
{
    DataLine out;
    const qsizetype bar = line.indexOf(" | ");
    const QList<QByteArray> fields = line.left(bar < 0 ? line.size() : bar).split(' ');
    if (fields.size() < 4)
        return out;
    bool ok = false;
    // The word count is hexadecimal: "0a" means ten words. If it does not parse, ok stops the loop
    // before its first turn.
    const int count = fields[3].toInt(&ok, 16);
    for (int i = 0; ok && i < count && 4 + 2 * i < fields.size(); ++i) {
        QString word = QString::fromUtf8(fields[4 + 2 * i]);
        const qsizetype marker = word.indexOf(QLatin1Char('(')); // "good(a)"
        if (marker > 0)
            word.truncate(marker);
        out.words.append(word.replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    if (bar >= 0)
        out.gloss = QString::fromUtf8(line.mid(bar + 3)).trimmed();
    return out;
}

// Cuts at the first pair of quotes: of good quality; "a good book"; "good food" gives the
// definition "of good quality" and the example "a good book"; later examples are dropped. If the
// closing quote is missing, the definition is still cut and the example stays empty.
WordSense senseOf(const QString& partOfSpeech, const QString& gloss)
{
    WordSense sense{partOfSpeech, gloss, {}};
    // "definition; \"example\"; \"another\""
    const qsizetype quote = gloss.indexOf(QLatin1Char('"'));
    if (quote >= 0) {
        sense.definition = gloss.left(quote).trimmed();
        const qsizetype end = gloss.indexOf(QLatin1Char('"'), quote + 1);
        if (end > quote)
            sense.example = gloss.mid(quote + 1, end - quote - 1).trimmed();
    }
    while (sense.definition.endsWith(QLatin1Char(';')))
        sense.definition.chop(1);
    sense.definition = sense.definition.trimmed();
    return sense;
}

} // namespace

std::vector<CedictEntry> ReadCedict(const QString& allJsPath)
{
    std::vector<CedictEntry> entries;
    QByteArray text = readAll(allJsPath);
    const qsizetype start = text.indexOf('{');
    const qsizetype end = text.lastIndexOf('}');
    if (start < 0 || end < start)
        return entries;
    const QJsonDocument doc = QJsonDocument::fromJson(text.mid(start, end - start + 1));
    text.clear();
    const QJsonArray all = doc.object().value(QStringLiteral("all")).toArray();
    entries.reserve(static_cast<std::size_t>(all.size()));
    for (const QJsonValue& v : all) {
        const QJsonArray e = v.toArray();
        if (e.size() < 4)
            continue;
        CedictEntry entry{e[1].toString(), e[2].toString(), {}};
        // A gloss may come as a plain string instead of an array; both end up as a list.
        if (e[3].isArray()) {
            for (const QJsonValue& g : e[3].toArray())
                entry.glosses.append(g.toString());
        } else {
            entry.glosses.append(e[3].toString());
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

WordNet ReadWordNet(const QString& folder)
{
    WordNet net;
    const QDir dir(folder);
    const struct {
        const char* file;
        const char* label;
    } parts[] = {{"noun", "n."}, {"verb", "v."}, {"adj", "adj."}, {"adv", "adv."}};
    for (const auto& part : parts) {
        const QString name = QString::fromLatin1(part.file);
        // Glosses by offset, then each lemma's synsets in the index's order
        // (commonest sense first).
        QHash<QByteArray, QString> glosses;
        // Offsets are positions within one data file, so the same number can occur for another
        // part of speech. The hash is therefore made afresh for each part.
        for (const QByteArray& line : readAll(dir.filePath(QStringLiteral("data.") + name)).split('\n')) {
            if (line.isEmpty() || line.startsWith(' '))
                continue; // licence lines
            glosses.insert(line.left(line.indexOf(' ')), readDataLine(line).gloss);
        }
        for (const QByteArray& line : readAll(dir.filePath(QStringLiteral("index.") + name)).split('\n')) {
            if (line.isEmpty() || line.startsWith(' '))
                continue;
            const QList<QByteArray> f = line.trimmed().split(' ');
            // lemma pos synset_cnt p_cnt [ptr…] sense_cnt tagsense_cnt offsets…
            if (f.size() < 6)
                continue;
            const int synsets = f[2].toInt();
            const int pointers = f[3].toInt();
            // The pointer symbols vary in number, and two counts follow them. With two pointers
            // the symbols are f[4] and f[5], the counts f[6] and f[7], and the offsets start at
            // f[8].
            const qsizetype first = 4 + pointers + 2;
            const int use = f.value(4 + pointers + 1).toInt();
            QString lemma = QString::fromUtf8(f[0]).replace(QLatin1Char('_'), QLatin1Char(' '));
            // A lemma met again in a later file appends to the same list, so its noun senses come
            // before the verb, adjective and adverb ones; the index's order holds within one part
            // of speech.
            std::vector<WordSense>& senses = net.senses[lemma];
            for (qsizetype i = first; i < f.size() && i < first + synsets; ++i) {
                const QString gloss = glosses.value(f[i]);
                if (!gloss.isEmpty()) {
                    senses.push_back(senseOf(QString::fromLatin1(part.label), gloss));
                    senses.back().use = use;
                }
            }
        }
        // An exception line is the irregular form followed by one or more base forms; the first is
        // taken.
        for (const QByteArray& line : readAll(dir.filePath(name + QStringLiteral(".exc"))).split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() >= 2 && !net.baseForms.contains(QString::fromUtf8(f[0])))
                net.baseForms.insert(QString::fromUtf8(f[0]).replace(QLatin1Char('_'), QLatin1Char(' ')),
                                     QString::fromUtf8(f[1]).replace(QLatin1Char('_'), QLatin1Char(' ')));
        }
    }
    return net;
}

QHash<QString, double> ReadWordFrequencies(const QString& completeJsonPath)
{
    QHash<QString, double> frequencies;
    const QJsonObject words = QJsonDocument::fromJson(readAll(completeJsonPath)).object();
    frequencies.reserve(words.size());
    // The value is an array with the pinyin at 0 and the frequency at 1. Without a second element
    // the frequency becomes 0.
    for (auto it = words.begin(); it != words.end(); ++it)
        frequencies.insert(it.key(), it.value().toArray().at(1).toDouble());
    return frequencies;
}

QHash<QString, QString> ReadWordPinyin(const QString& completeJsonPath)
{
    QHash<QString, QString> pinyin;
    const QJsonObject words = QJsonDocument::fromJson(readAll(completeJsonPath)).object();
    pinyin.reserve(words.size());
    for (auto it = words.begin(); it != words.end(); ++it)
        pinyin.insert(it.key(), it.value().toArray().at(0).toString());
    return pinyin;
}

QHash<QString, QString> ReadPronunciations(const QString& dictPath)
{
    QHash<QString, QString> words;
    for (const QByteArray& line : readAll(dictPath).split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank <= 0)
            continue;
        const QString word = QString::fromUtf8(line.left(blank));
        if (word.endsWith(QLatin1Char(')')) || words.contains(word))
            continue; // "word(2)": alternatives
        words.insert(word, QString::fromUtf8(line.mid(blank + 1)).trimmed());
    }
    return words;
}

QHash<QString, QString> ReadStressedPronunciations(const QString& indexJsPath)
{
    // Matches one whole property line; lines of another shape, such as a lone bracket, are
    // skipped. Static, so the pattern is compiled once.
    static const QRegularExpression entry(QStringLiteral("^\\s*\"([^\"]+)\":\\s*\"([A-Z0-9 ]+)\",?\\s*$"));
    QHash<QString, QString> words;
    for (const QByteArray& line : readAll(indexJsPath).split('\n')) {
        const QRegularExpressionMatch m = entry.match(QString::fromUtf8(line));
        if (!m.hasMatch())
            continue;
        const QString word = m.captured(1);
        if (word.endsWith(QLatin1Char(')')) || words.contains(word))
            continue; // "word(2)": alternatives
        words.insert(word, m.captured(2));
    }
    return words;
}

} // namespace lumo
