/*
 * Reads the character tables from tab-separated or line-based text files into one CharacterData
 * and answers lookups on them. linesOf() is the single way in: rowsOf() and itemsOf() build on it,
 * and pairsOf() and flatOf() on rowsOf(). While LoadCharacterData() runs, damagedFiles points into
 * its result, so linesOf() can note rejected files without passing a list through each helper. A
 * file that cannot be used leaves its table empty and the rest still load.
 */
#include "stores/character_data.h"

#include "core/app_paths.h"
#include "stores/keyword_store.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace lumo {

namespace {

// The files found damaged while the tables are read.
thread_local QStringList* damagedFiles = nullptr;

QStringList linesOf(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives no lines and is not listed as damaged.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    // The tables are UTF-8 text: bytes that are not, or a NUL, mean the file
    // was damaged; none of it is taken.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this conversion to QString, so hasError() has meaning only after it.
    const QString text = decode(bytes);
    if (decode.hasError() || bytes.contains('\0')) {
        if (damagedFiles)
            damagedFiles->append(path);
        return {};
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Each row comes out with exactly `columns` trimmed cells, so callers can index them directly.
// With columns = 3, a line of two cells gets an empty third and a line of five loses its last two.
// Lines with a blank first cell are dropped.
std::vector<QStringList> rowsOf(const QString& path, int columns)
{
    std::vector<QStringList> rows;
    for (const QString& line : linesOf(path)) {
        QStringList row = line.split(QLatin1Char('\t'));
        if (row.value(0).trimmed().isEmpty())
            continue;
        while (row.size() < columns)
            row.append(QString());
        for (QString& cell : row)
            cell = cell.trimmed();
        rows.push_back(row.mid(0, columns));
    }
    return rows;
}

// Keys and values stay parallel by index. Repeated keys are kept: valueOf() takes the first,
// valuesOf() all of them in file order.
PairList pairsOf(const QString& path)
{
    PairList out;
    for (const QStringList& row : rowsOf(path, 2)) {
        out.keys.append(row[0]);
        out.values.append(row[1]);
    }
    return out;
}

// Rows are laid end to end without separators; with columns = 3, row n starts at index 3 * n.
QStringList flatOf(const QString& path, int columns)
{
    QStringList out;
    for (const QStringList& row : rowsOf(path, columns))
        out.append(row);
    return out;
}

QStringList itemsOf(const QString& path)
{
    QStringList out;
    for (const QString& line : linesOf(path))
        if (!line.trimmed().isEmpty())
            out.append(line.trimmed());
    return out;
}

} // namespace

QString PairList::valueOf(const QString& key) const
{
    const qsizetype at = keys.indexOf(key);
    return at < 0 ? QString() : values.value(at);
}

QStringList PairList::valuesOf(const QString& key) const
{
    QStringList out;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            out.append(values.value(i));
    return out;
}

// The pointer leads into characterTable and holds only while that table is unchanged and alive.
const QStringList* CharacterData::rowOf(const QString& character) const
{
    for (const QStringList& row : characterTable)
        if (row.value(0) == character)
            return &row;
    return nullptr;
}

CharacterData LoadCharacterData(const AppPaths& paths)
{
    CharacterData d;
    damagedFiles = &d.damaged;
    d.characterTable = rowsOf(paths.at(PathId::CharacterTableFile), 6);
    for (const QStringList& row : d.characterTable)
        d.commonCharacters.insert(row.value(0));
    d.wordPinyin = pairsOf(paths.at(PathId::WordPinyinFile));
    d.punctuation = itemsOf(paths.at(PathId::PunctuationFile));
    // Blank lines are kept here, unlike in itemsOf(), because StrokeCount() reads the lines in
    // twos and a dropped one would shift all pairs after it.
    for (const QString& line : linesOf(paths.at(PathId::StrokeTableFile)))
        d.strokeLines.append(line.trimmed());
    d.exampleWords = pairsOf(paths.at(PathId::ExampleWordFile));
    d.phrases = itemsOf(paths.at(PathId::PhraseListFile));
    d.confusablePinyin = pairsOf(paths.at(PathId::ConfusablePinyinFile));
    d.lookAlikes = pairsOf(paths.at(PathId::LookAlikeFile));
    d.components = pairsOf(paths.at(PathId::ComponentFile));
    d.sayings = pairsOf(paths.at(PathId::SayingFile));
    d.gameComponents = flatOf(paths.at(PathId::GameComponentFile), 3);
    d.relatedCharacters = flatOf(paths.at(PathId::RelatedCharacterFile), 2);
    d.characterInformation = flatOf(paths.at(PathId::CharacterInfoFile), 2);
    d.extractionPhrases = itemsOf(paths.at(PathId::ExtractionPhraseFile));
    d.sentencePool = itemsOf(paths.at(PathId::SentencePoolFile));
    d.wordRelations = rowsOf(paths.at(PathId::WordRelationFile), 3);
    // The pointer refers to the local result and must not outlast this call.
    damagedFiles = nullptr;
    return d;
}

// Even lines hold a character and the line after it its strokes, parted by spaces: "a  b c" counts
// as 3. An unpaired last line is ignored, and an unknown character gives 0.
int StrokeCount(const QStringList& strokeLines, const QString& character)
{
    for (qsizetype i = 0; i + 1 < strokeLines.size(); i += 2) {
        if (strokeLines[i].trimmed() != character)
            continue;
        static const QRegularExpression spaces(QStringLiteral(" {2,4}"));
        QString strokes = strokeLines[i + 1].trimmed();
        strokes.replace(spaces, QStringLiteral(" "));
        return int(strokes.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    }
    return 0;
}

QString DamagedDataNotice(const QStringList& files)
{
    return files.isEmpty() ? QString() : QStringLiteral("汉字数据文件已损坏：%1").arg(files.join(QStringLiteral("、")));
}

QString SoundAlikeCharacters(const QString& storePath, const QString& reading)
{
    const auto row = LookupKeyRow(storePath, reading);
    return row ? row->value(1) : QString();
}

QStringList CharactersOfText(const QString& text, const QSet<QString>& known, int limit)
{
    QStringList out;
    // Going by code points keeps a character that takes two QChars in one piece.
    for (const char32_t c : text.toUcs4()) {
        // A negative limit means no limit, and 0 gives an empty list. Only characters taken count:
        // "ABAC" with A and C known and a limit of 2 gives A, C.
        if (limit >= 0 && out.size() >= limit)
            break;
        const QString s = QString::fromUcs4(&c, 1);
        if (known.contains(s) && !out.contains(s))
            out.append(s);
    }
    return out;
}

} // namespace lumo
