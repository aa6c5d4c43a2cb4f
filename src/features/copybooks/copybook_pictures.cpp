/*
 * Turns a job into the numbered picture files its page refers to. PreparePictures settles the
 * entry lists first, because an entry's index in the final lists is its picture number, then sends
 * each place through one Exporter, which writes a file or records that the place shows an earlier
 * one. The result carries both the lists and that sharing map; the page has to be written from the
 * two together, or its numbers and file names no longer match. The remaining functions choose
 * example words, split their pinyin and name the files.
 */
#include "features/copybooks/copybook_pictures.h"

#include "core/atomic_file.h"
#include "stores/keyword_store.h"
#include "stores/picture_stores.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace lumo {

namespace {

// Pictures of one document. A picture is written to the file of the first
// place that shows it; every later place with the same picture (the same
// store and key, or the same fallback) shows that file, so the page needs
// one file per distinct picture, not per cell. The stores stay open for the
// document.
class Exporter {
public:
    // Both arguments are kept by reference, so they must outlive the exporter; `shared` fills up
    // while pictures are exported.
    Exporter(const AppPaths& paths, QHash<QString, QString>& shared) : paths_(paths), stores_(paths), shared_(shared)
    {
    }

    // The first store in `kinds` that holds `key`; else a copy of `fallback`.
    // Without one the blank picture stands in: the converter would draw a
    // missing picture as a broken-image sign on the pupil's sheet.
    void picture(PathId which, const QString& number, const QString& key, std::initializer_list<int> kinds,
                 std::optional<PathId> fallback)
    {
        // The stores are tried in the order given, each under its own source name (kind, tab,
        // key), so a miss in one is remembered without hiding the picture in the next. An empty
        // key goes straight to the fallback.
        if (!key.isEmpty())
            for (int kind : kinds)
                if (exported(which, number, QStringLiteral("%1\t%2").arg(kind).arg(key),
                             [&] { return stores_.picture(kind, key); }))
                    return;
        copy(fallback.value_or(PathId::BlankPng), which, number);
    }
    void copy(PathId from, PathId which, const QString& number)
    {
        // The source is named by the path alone, so a blank or a grid used in many places is read
        // and written once.
        const bool copied =
            exported(which, number, QStringLiteral("copy\t%1").arg(int(from)), [&]() -> std::optional<QByteArray> {
                QFile file(paths_.at(from));
                if (!file.open(QIODevice::ReadOnly))
                    return std::nullopt;
                return file.readAll();
            });
        // An answer sheet's pictures go where the sheet's were: none may stay.
        if (!copied)
            QFile::remove(CopybookPicturePath(paths_, which, number));
    }
    void strokes(const CopybookTables& tables, int i, const QString& character)
    {
        // Stroke 12 of entry 3 gets the number "30012" and the key of the character followed by
        // "12". The page writer's StrokePicture builds the same number, so the two must change
        // together.
        const int count = StrokeCount(tables.strokeLines, character);
        for (int k = 1; k <= count; ++k) {
            const QString number = QString::number(i) + QString::number(k).rightJustified(4, u'0');
            const QString key = character + QString::number(k);
            if (!exported(PathId::BiHuaPngTemp, number, QStringLiteral("stroke\t") + key,
                          [&] { return stores_.strokePicture(key); }))
                copy(PathId::BlankPng, PathId::BiHuaPngTemp, number);
        }
    }

private:
    // Shows the picture `source` names at the place `which`, `number`: the
    // file already written for it, else `read()`'s bytes written to the
    // place's own file. False when there is no such picture (remembered for
    // the document).
    template <typename Read>
    bool exported(PathId which, const QString& number, const QString& source, Read read)
    {
        const QString place = CopybookPictureName(which, number);
        const auto known = files_.constFind(source);
        if (known != files_.cend()) {
            // An empty value records an earlier failure: the source is not read again.
            if (known->isEmpty())
                return false;
            // A shared place gets no file of its own, only the entry in the map that the page
            // writer looks up when it names the image.
            if (*known != place)
                shared_.insert(place, *known);
            return true;
        }
        const std::optional<QByteArray> bytes = read();
        // A failed write counts as no picture, so the caller moves on to the next store or the
        // fallback.
        const bool written = bytes && writeScratchFile(CopybookPicturePath(paths_, which, number), *bytes);
        files_.insert(source, written ? place : QString());
        return written;
    }

    const AppPaths& paths_;
    PictureStores stores_;
    QHash<QString, QString> files_; // a picture's source to the place whose file holds it, empty when none
    QHash<QString, QString>& shared_;
};

const QString kSpacerPicture = QStringLiteral("9999.png");

// Number of the tracing copy of entry i: entry 7 gives "0007", apart from "7" for its own picture.
// It has to match TracingCopy in the page writer.
QString tracing(int i)
{
    return QString::number(i).rightJustified(4, u'0');
}

// Puts a "#" entry, the page's line break, on a line of its own for each newline and tab. Newlines
// go first: the newlines that the tab step inserts would otherwise be replaced again.
CopybookLists rebuiltFromText(const CopybookTables& tables, QString text)
{
    text.replace(QLatin1String("\n"), QLatin1String("\n#\n"));
    text.replace(QLatin1String("\t"), QLatin1String("\n#\n"));
    return SplitCharactersAndPinyin(tables, text);
}

} // namespace

// Keeps the first of each repeated character, while entries that are not characters, such as line
// breaks, stay however often they occur: 学 # 学 # 生 becomes 学 # # 生. Later entries move up, so this
// has to run before pictures are numbered.
CopybookLists WithoutRepeats(const CopybookLists& lists, const std::function<bool(const QString&)>& isCharacter)
{
    CopybookLists out;
    QSet<QString> seen;
    for (qsizetype i = 0; i < lists.characters.size(); ++i) {
        const QString& entry = lists.characters[i];
        if (isCharacter(entry) && !entry.isEmpty()) {
            if (seen.contains(entry))
                continue;
            seen.insert(entry);
        }
        out.characters.append(entry);
        // Keeps the two lists in step; a missing pinyin becomes an empty string.
        out.pinyins.append(lists.pinyins.value(i));
    }
    return out;
}

QString CopybookPicturePath(const AppPaths& paths, PathId which, const QString& number)
{
    return QString(paths.at(which)).replace(QStringLiteral("TempNo"), number);
}

// These prefixes are the ones in the page's image templates. The page looks up shared files by
// this name, so a changed prefix would make it miss them.
QString CopybookPictureName(PathId which, const QString& number)
{
    switch (which) {
    case PathId::PinYinPngTemp: return QStringLiteral("PinYin") + number;
    case PathId::HanZiPngTemp: return QStringLiteral("HanZi") + number;
    case PathId::BiHuaPngTemp: return QStringLiteral("BiHua") + number;
    default: return number;
    }
}

QString SharedPictureFile(const PreparedPictures& prepared, const QString& name)
{
    return prepared.sharedFiles.value(name, name);
}

QString WordPinyin(const CopybookTables& tables, const QString& word)
{
    return tables.wordPinyin.valueOf(word);
}

// Rows are scanned in table order since a character may have several. The first word whose pinyin
// contains the reading wins, and an empty reading accepts the first row; no match gives an empty
// string.
QString ExampleWord(const CopybookTables& tables, const QString& character, const QString& reading)
{
    for (int i = 0; i < tables.exampleWords.size(); ++i) {
        if (tables.exampleWords.keys[i] != character)
            continue;
        const QString& word = tables.exampleWords.values[i];
        if (reading.isEmpty() || WordPinyin(tables, word).contains(reading))
            return word;
    }
    return {};
}

// `random` receives the number of words found and must return an index below it; without it the
// first word is taken. It is not called when no word fits.
QString RandomWordWith(const CopybookTables& tables, const QString& character, const std::function<int(int)>& random)
{
    QStringList words;
    for (const QString& word : tables.wordPinyin.keys)
        if (word.size() == 2 && word.contains(character))
            words.append(word);
    if (words.isEmpty())
        return {};
    return words[random ? random(int(words.size())) : 0];
}

// Splits at the first space, ideographic or plain, and returns two strings in either case: "xué
// xí" gives "xué" and "xí", while a single syllable leaves the second empty. Anything after the
// second syllable stays in the second string.
QStringList WordSyllables(const QString& pinyin)
{
    QString p = pinyin;
    p.replace(QStringLiteral("\u3000"), QStringLiteral(" "));
    p.replace(QLatin1Char(' '), QString(10, QLatin1Char(' ')));
    const qsizetype space = p.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {p.trimmed(), QString()};
    return {(p.left(space) + QString(4, QLatin1Char(' '))).trimmed(), p.mid(space).trimmed()};
}

// Both callbacks may be empty. The returned lists can differ from the job's, and the picture
// numbers follow the returned ones.
PreparedPictures PreparePictures(const PictureJob& job, const CopybookTables& tables, const AppPaths& paths,
                                 const std::function<void(int, int)>& progress,
                                 const std::function<int(int)>& random)
{
    PreparedPictures result;
    CopybookLists& lists = result.lists;
    lists = job.lists;
    Exporter out(paths, result.sharedFiles);
    auto report = [&](int done, int total) {
        if (progress)
            progress(done, total);
    };
    const int kind = job.kind;
    // Pictures of an earlier document must not show on this one (the
    // spacer picture beside them stays). The folder is emptied when the
    // program ends, the spacer with it: it is put back from the blank picture.
    QDir folder(QFileInfo(paths.at(PathId::HanZiPngTemp)).absolutePath());
    // Answer kinds, numbered above 100, skip this and write over the pictures present. An old file
    // may remain at a shared place, but the map leads the page to another file.
    if (kind < 100)
        for (const QString& name : folder.entryList(
                 {QStringLiteral("PinYin*.png"), QStringLiteral("HanZi*.png"), QStringLiteral("BiHua*.png")},
                 QDir::Files))
            folder.remove(name);
    if (!folder.exists(kSpacerPicture))
        QFile::copy(paths.at(PathId::BlankPng), folder.filePath(kSpacerPicture));
    switch (kind) {
    case 1:
    case 3:
    case 103: {
        int known = 0;
        const int total = int(lists.pinyins.size());
        for (int i = 0; i < total; ++i) {
            const QString n = QString::number(i);
            const QString entry = lists.characters.value(i);
            if (kind == 3) {
                // The pupil writes the pinyin here, so each place gets the empty pinyin grid; the
                // answer, kind 103, shows the reading instead.
                out.copy(PathId::PinYinGridPng, PathId::PinYinPngTemp, n);
            } else {
                out.picture(PathId::PinYinPngTemp, n, lists.pinyins[i], {1, 6}, PathId::BlankPng);
            }
            // The answer page has pinyin rows only, so no character pictures are needed.
            if (kind == 103)
                continue;
            if (kind == 3) {
                out.picture(PathId::HanZiPngTemp, n, entry, {2, 201}, std::nullopt);
            } else {
                const bool isKnown = IsKnownCharacter(tables, entry);
                // Blank marks count known characters, not entries, hence the running count less
                // one. If entries 0 and 2 are known and entry 1 is not, they have positions 0 and
                // 1. Counting entries would blank the wrong characters after the first punctuation
                // mark.
                known += isKnown ? 1 : 0;
                if (isKnown && IsBlankPosition(job.blankMarks, known - 1))
                    out.copy(PathId::HanZiGridPng, PathId::HanZiPngTemp, n);
                else
                    out.picture(PathId::HanZiPngTemp, n, entry, {2, 201}, PathId::HanZiGridPng);
            }
            report(i, total);
        }
        break;
    }
    case 2:
    case 12:
    case 101: {
        // The job's own lists are dropped here, and the numbers below follow the text with its
        // line breaks as entries.
        lists = rebuiltFromText(tables, job.currentText);
        if (kind == 12 && !job.keepRepeats)
            lists = WithoutRepeats(lists, [&](const QString& e) { return IsKnownCharacter(tables, e); });
        const int total = int(lists.characters.size());
        for (int i = 0; i < total; ++i) {
            const QString n = QString::number(i);
            if (kind == 101)
                out.picture(PathId::HanZiPngTemp, n, lists.characters[i], {200}, PathId::BlankPng);
            else
                out.picture(PathId::HanZiPngTemp, n, lists.characters[i], {2, 201}, std::nullopt);
            if (kind == 12)
                report(i, total);
        }
        break;
    }
    case 9:
    case 109: {
        int known = 0;
        const int total = int(lists.characters.size());
        for (int i = 0; i < total; ++i) {
            const QString n = QString::number(i);
            const QString entry = lists.characters[i];
            if (kind == 109) {
                out.picture(PathId::HanZiPngTemp, n, entry, {200}, PathId::BlankPng);
                continue;
            }
            const bool isKnown = IsKnownCharacter(tables, entry);
            // Same count as for kind 1: the position among known characters, starting at 0.
            known += isKnown ? 1 : 0;
            if (isKnown && IsBlankPosition(job.blankMarks, known - 1))
                out.copy(PathId::HanZiGridPng, PathId::HanZiPngTemp, n);
            else
                out.picture(PathId::HanZiPngTemp, n, entry, {201}, std::nullopt);
            report(i, total);
        }
        break;
    }
    case 5:
    case 6:
    case 7: {
        // The list box text, not the job's lists, decides the entries, so changes made there reach
        // the sheet.
        lists = ReadCharacterListText(job.listBoxText);
        if (!job.keepRepeats)
            lists = WithoutRepeats(lists, [&](const QString& e) { return IsKnownCharacter(tables, e); });
        const int np = int(lists.pinyins.size());
        const int nc = int(lists.characters.size());
        for (int i = 0; i < np; ++i) {
            out.picture(PathId::PinYinPngTemp, QString::number(i), lists.pinyins[i], {1}, PathId::BlankPng);
            // Progress is split into thirds: with 10 entries the pinyin reports 0 to 9 of 30, the
            // characters 10 to 19 and the strokes 20 to 29. The last third is reported only with
            // stroke order on.
            report(i, 3 * np);
        }
        for (int i = 0; i < nc; ++i) {
            const QString n = QString::number(i);
            const QString ch = lists.characters[i];
            const QString reading = lists.pinyins.value(i);
            out.picture(PathId::HanZiPngTemp, n, ch, {200}, std::nullopt);
            // The writing book, kind 5, has empty grids where the others have tracing copies, so
            // it needs no such picture.
            if (kind != 5)
                out.picture(PathId::HanZiPngTemp, tracing(i), ch, {2, 201}, std::nullopt);
            // Kind 5 accepts the first example word whatever its reading; kinds 6 and 7 want one
            // that fits the entry's reading. A random word is drawn only when the table offers
            // none.
            QString word = ExampleWord(tables, ch, kind == 5 ? QString() : reading);
            if (word.isEmpty())
                word = RandomWordWith(tables, ch, random);
            // The line has two word places, so a word of another length is treated like no word.
            if (word.size() == 2) {
                const std::optional<PathId> grid = kind == 5 ? std::optional<PathId>(PathId::HanZiGridPng) : std::nullopt;
                const std::initializer_list<int> second = {2, 201};
                if (kind == 5) {
                    // The suffixes 0000 and 1111 mark the word's first and second place, as in
                    // WordFirst and WordSecond of the page writer. Here a character missing from
                    // the store leaves a grid to write in, not a blank.
                    out.picture(PathId::HanZiPngTemp, n + QStringLiteral("0000"), word.left(1), {2}, grid);
                    out.picture(PathId::HanZiPngTemp, n + QStringLiteral("1111"), word.mid(1), {2}, grid);
                } else {
                    // This often shares a file: if entry 3 is 学 with the word 学习 and store 2 holds
                    // 学, its tracing copy was written as HanZi0003, and HanZi30000 is only mapped
                    // to it.
                    out.picture(PathId::HanZiPngTemp, n + QStringLiteral("0000"), word.left(1), second, std::nullopt);
                    out.picture(PathId::HanZiPngTemp, n + QStringLiteral("1111"), word.mid(1), second, std::nullopt);
                }
                const QStringList syllables = WordSyllables(WordPinyin(tables, word));
                out.picture(PathId::PinYinPngTemp, n + QStringLiteral("0000"), syllables.value(0), {1}, PathId::BlankPng);
                out.picture(PathId::PinYinPngTemp, n + QStringLiteral("1111"), syllables.value(1), {1}, PathId::BlankPng);
            } else {
                // No word: the line's word places stay empty.
                for (const PathId which : {PathId::HanZiPngTemp, PathId::PinYinPngTemp})
                    for (const char* part : {"0000", "1111"})
                        out.copy(PathId::BlankPng, which, n + QLatin1String(part));
            }
            report(nc + i, 3 * nc);
        }
        if (job.strokeOrder)
            for (int i = 0; i < nc; ++i) {
                out.strokes(tables, i, lists.characters[i]);
                report(2 * nc + i, 3 * nc);
            }
        break;
    }
    case 10: {
        const QString text = job.currentText.trimmed();
        if (text.isEmpty()) {
            // The notice comes with empty lists, so no picture is exported for an empty text.
            result.notice = kNoTextNotice;
            lists = {};
            break;
        }
        // Four is also the page writer's kDrillCharacters; it would leave out further characters.
        lists.characters = CharactersOfText(text, tables.known, 4);
        lists.pinyins.clear();
        for (const QString& ch : lists.characters)
            lists.pinyins.append(tables.readings.value(ch).section(QLatin1Char(','), 0, 0));
        const int total = int(lists.characters.size());
        for (int i = 0; i < total; ++i) {
            const QString& ch = lists.characters[i];
            out.picture(PathId::HanZiPngTemp, QString::number(i), ch, {200}, std::nullopt);
            out.picture(PathId::HanZiPngTemp, tracing(i), ch, {2, 201}, std::nullopt);
            // Strokes are exported within the entry's own step, so progress here runs once over
            // the total, not in thirds.
            if (job.strokeOrder)
                out.strokes(tables, i, ch);
            report(i, total);
        }
        break;
    }
    default:
        break;
    }
    return result;
}

} // namespace lumo
