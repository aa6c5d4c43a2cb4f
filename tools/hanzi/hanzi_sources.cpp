/*
 * Parses text, JSON and JavaScript data files into in-memory tables of characters, strokes,
 * components and words. The readers are independent of each other, except that ListedCharacters
 * works on the result of ReadUnihan. Files are read whole, and lines that do not fit the expected
 * form are skipped without a message. An unreadable file shows up as an empty result, or as
 * nullopt for stroke data, so callers have to check for that.
 */
#include "hanzi/hanzi_sources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace lumo {

namespace {

QString characterOfCodePoint(const QString& field)
{
    bool ok = false;
    // "U+4E00" is cut to "4E00" and read as hexadecimal, giving 一. A field without the prefix or
    // with bad digits gives an empty string, which the caller skips.
    const char32_t c = field.mid(2).toUInt(&ok, 16);
    return ok && field.startsWith(QLatin1String("U+")) ? QString::fromUcs4(&c, 1) : QString();
}

// Lines "U+XXXX<TAB>field<TAB>value" of a compressed Unihan file, only the
// fields asked for.
template <typename Each>
bool readUnihanFile(const QString& path, const QStringList& fields, Each&& each)
{
    QProcess bzip;
    // The path is passed as its own argument with no shell between, so spaces in it need no
    // quoting.
    bzip.start(QStringLiteral("bzip2"), {QStringLiteral("-dc"), path});
    // Waits up to two minutes. Qt collects the output meanwhile, so a large file does not stall on
    // a full pipe. A bzip2 that could not be started also ends here as false.
    if (!bzip.waitForFinished(120000) || bzip.exitStatus() != QProcess::NormalExit || bzip.exitCode() != 0)
        return false;
    const QByteArray all = bzip.readAllStandardOutput();
    for (const QByteArray& line : all.split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3)
            continue;
        const QString field = QString::fromLatin1(parts[1]);
        if (!fields.contains(field))
            continue;
        const QString c = characterOfCodePoint(QString::fromLatin1(parts[0]));
        if (!c.isEmpty())
            each(c, field, QString::fromUtf8(parts[2]));
    }
    return true;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened looks the same as an empty one to the callers.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QHash<QString, UnihanCharacter> ReadUnihan(const QString& folder)
{
    QHash<QString, UnihanCharacter> out;
    QHash<QString, QStringList> mandarin;
    // The three files are read in this order because the stroke counts go only to characters the
    // first two have entered. For "2013:1087" the part after the colon, 1087, becomes the list
    // number. Once a file fails, the && skips the rest and the whole result is empty.
    bool ok = readUnihanFile(folder + QStringLiteral("/Unihan_OtherMappings.txt.bz2"), {QStringLiteral("kTGH")},
                             [&](const QString& c, const QString&, const QString& value) {
                                 // "2013:1087"
                                 out[c].listNumber = value.section(QLatin1Char(':'), 1, 1).toInt();
                             });
    ok = ok
        && readUnihanFile(folder + QStringLiteral("/Unihan_Readings.txt.bz2"),
                          {QStringLiteral("kTGHZ2013"), QStringLiteral("kMandarin")},
                          [&](const QString& c, const QString& field, const QString& value) {
                              if (field == QLatin1String("kMandarin")) {
                                  // Kept aside rather than stored, because the other field has
                                  // precedence and the lines of a character may come in either
                                  // order.
                                  mandarin[c] = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                                  return;
                              }
                              // "480.020:zhōng 481.040:zhòng"; "212.080:le 223.010,223.020:liǎo"
                              QStringList readings;
                              for (const QString& item : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                                  // Everything after the first colon is the syllable:
                                  // "223.010,223.020:liǎo" gives liǎo. Repeats are dropped and the
                                  // order of the list is kept.
                                  const QString r = item.section(QLatin1Char(':'), 1);
                                  if (!r.isEmpty() && !readings.contains(r))
                                      readings.append(r);
                              }
                              out[c].readings = readings;
                          });
    ok = ok
        && readUnihanFile(folder + QStringLiteral("/Unihan_IRGSources.txt.bz2"), {QStringLiteral("kTotalStrokes")},
                          [&](const QString& c, const QString&, const QString& value) {
                              // Without this check, characters that have neither a list number nor
                              // readings would be added just for their stroke count. Where several
                              // counts are given, the first is taken.
                              if (out.contains(c))
                                  out[c].strokes = value.section(QLatin1Char(' '), 0, 0).toInt();
                          });
    if (!ok)
        return {};
    // Only now are all lines read, so it is certain which characters still lack a reading and need
    // the kMandarin one.
    for (auto it = out.begin(); it != out.end(); ++it)
        if (it->readings.isEmpty())
            it->readings = mandarin.value(it.key());
    return out;
}

QStringList ListedCharacters(const QHash<QString, UnihanCharacter>& unihan, int last)
{
    std::vector<std::pair<int, QString>> numbered;
    // Unlisted characters carry number 0 and fall out here. The hash has no order of its own,
    // hence the sort by number below.
    for (auto it = unihan.cbegin(); it != unihan.cend(); ++it)
        if (it->listNumber >= 1 && it->listNumber <= last)
            numbered.emplace_back(it->listNumber, it.key());
    std::sort(numbered.begin(), numbered.end());
    QStringList out;
    for (const auto& [n, c] : numbered)
        out.append(c);
    return out;
}

std::optional<StrokeData> ReadStrokeData(const QString& folder, const QString& character)
{
    const QJsonDocument doc = QJsonDocument::fromJson(readAll(folder + QLatin1Char('/') + character + QStringLiteral(".json")));
    if (!doc.isObject())
        return std::nullopt;
    StrokeData data;
    for (const QJsonValue& s : doc[QLatin1String("strokes")].toArray())
        data.outlines.append(s.toString());
    for (const QJsonValue& m : doc[QLatin1String("medians")].toArray()) {
        std::vector<QPointF> points;
        for (const QJsonValue& p : m.toArray())
            points.emplace_back(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble());
        data.medians.push_back(std::move(points));
    }
    // Outline and median number i describe the same stroke, so unequal counts make the data
    // unusable.
    if (data.outlines.isEmpty() || int(data.medians.size()) != data.outlines.size())
        return std::nullopt;
    return data;
}

QHash<QString, Decomposition> ReadDecompositions(const QString& path)
{
    QHash<QString, Decomposition> out;
    // 明:a(日,月)   10017:d/t(一,10018)   一:c()
    static const QRegularExpression line(QStringLiteral("^([^:]+):([a-z/0-9]+)\\((.*)\\)$"));
    for (const QString& l : QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'))) {
        // Trimming also removes a carriage return, which would keep the pattern from matching at
        // the line's end.
        const QRegularExpressionMatch m = line.match(l.trimmed());
        if (!m.hasMatch())
            continue;
        // 明:a(日,月) is stored under 明 with kind a and parts 日 and 月. Skipping empty parts makes
        // 一:c() an empty list, not a list with one empty string. A repeated key replaces the
        // earlier entry.
        out.insert(m.captured(1), {m.captured(2), m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts)});
    }
    return out;
}

StrokeKinds ReadStrokeKinds(const QString& path)
{
    StrokeKinds kinds;
    const QString js = QString::fromUtf8(readAll(path));
    // The module holds its tables as JSON.parse('…') arguments.
    static const QRegularExpression parsed(QStringLiteral("JSON\\.parse\\('(\\{.*?\\})'\\)"));
    // The lazy match ends at the first closing brace followed by a quote and bracket, so
    // neighbouring tables are not swallowed as one.
    for (auto it = parsed.globalMatch(js); it.hasNext();) {
        const QJsonDocument doc = QJsonDocument::fromJson(it.next().captured(1).toUtf8());
        if (!doc.isObject())
            continue;
        const QJsonObject o = doc.object();
        // Tables are told apart by content, not by position: one with the key 十 holds the letters,
        // and one whose "j" is an object holds the names. The first letters table wins.
        if (o.contains(QStringLiteral("十")) && kinds.letters.isEmpty()) {
            for (auto v = o.begin(); v != o.end(); ++v)
                kinds.letters.insert(v.key(), v.value().toString());
        } else if (o.contains(QStringLiteral("j")) && o.value(QStringLiteral("j")).isObject()) {
            // The result is keyed by a single QChar, so longer keys are left out. A name such as
            // "横撇|横钩" becomes two entries.
            for (auto v = o.begin(); v != o.end(); ++v)
                if (v.key().size() == 1) {
                    // "点2" is a second shape of 点; its name is 点
                    QStringList names = v.value()[QLatin1String("name")].toString().split(QLatin1Char('|'));
                    for (QString& n : names)
                        while (!n.isEmpty() && n.back().isDigit())
                            n.chop(1);
                    kinds.names.insert(v.key()[0], names);
                }
        }
    }
    return kinds;
}

std::vector<std::pair<QString, QString>> ReadSynonymPairs(const QString& path)
{
    std::vector<std::pair<QString, QString>> out;
    for (const QString& l : QString::fromUtf8(readAll(path)).split(QLatin1Char('\n'))) {
        const QStringList p = l.trimmed().split(QLatin1Char(','));
        // Keeps only lines of exactly two different, non-empty words. Repeated and reversed pairs
        // are passed on as they come.
        if (p.size() == 2 && !p[0].isEmpty() && !p[1].isEmpty() && p[0] != p[1])
            out.emplace_back(p[0], p[1]);
    }
    return out;
}

QHash<QString, WordInfo> ReadWordList(const QString& path)
{
    QHash<QString, WordInfo> out;
    const QJsonDocument doc = QJsonDocument::fromJson(readAll(path));
    const QJsonObject o = doc.object();
    out.reserve(o.size());
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QJsonArray a = it.value().toArray();
        // Each value is an array of pinyin and frequency. Qt gives an undefined value past an
        // array's end, so a short entry yields an empty string or 0.
        out.insert(it.key(), {a.at(0).toString(), a.at(1).toDouble()});
    }
    return out;
}

} // namespace lumo
