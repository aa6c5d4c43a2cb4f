/*
 * Turns the game tables and a catalogue list into playable pages. GameCharacters picks the
 * characters, PageStarts cuts their list by the cell count that GeometryOf yields, PagePool
 * gathers one page's components and ShuffleIntoCells deals them into cells. From then on the index
 * in that list is the cell number: it names the picture files, the link and the image id that
 * GamePage writes, and the element that CellPictureScript looks up. The path, page and script
 * helpers must therefore keep to one naming pattern.
 */
#include "features/character_game/game_layout.h"

#include "core/atomic_file.h"
#include "core/page_head.h"
#include "stores/keyword_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace lumo {

namespace {

constexpr int kPageMargin = 60;

// `path` with `from` replaced by `to` in its file name only.
QString withFileName(const QString& path, const QString& from, const QString& to)
{
    // Without a slash lastIndexOf gives -1, so the name starts at 0 and the whole path is taken as
    // the file name. A folder whose name contains `from` stays as it is.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/')) + 1;
    QString name = path.mid(slash);
    name.replace(from, to);
    return path.left(slash) + name;
}

QString cellName(int cell)
{
    return QStringLiteral("HZ") + QString::number(cell);
}

} // namespace

QStringList GameCharacters(const GameTables& tables, const QStringList& catalogueEntries, QString* notice)
{
    QStringList game;
    QStringList chosen;
    for (const QString& entry : catalogueEntries) {
        if (!tables.hasComponents(entry))
            continue;
        // The limit is tested after the component check, so 100 usable entries followed by
        // unusable ones raise no notice; a 101st usable entry does.
        if (game.size() >= kGameCharacterLimit) {
            if (notice)
                *notice = kGameLimitNotice;
            break;
        }
        game.append(entry);
        chosen.append(entry);
    }
    // Walks the separate `chosen` list because `game` grows inside the loop, so relatives of
    // relatives are not followed. The limit is not applied here: related characters can take a
    // game past 100.
    for (const QString& c : chosen)
        for (const QString& other : tables.relatedTo(c))
            if (!game.contains(other) && tables.hasComponents(other))
                game.append(other);
    return game;
}

PageGeometry GeometryOf(int width, int height)
{
    PageGeometry g;
    // An area of 860 by 450 gives (860 - 60) / 8 = 100 pixels a cell, then 450 / 100 = 4 rows and
    // 32 cells a page.
    g.cellSize = (width - kPageMargin) / kGameColumns;
    // Leaves before the division by the cell size below; a width of 67 already gives 7 / 8 = 0.
    if (g.cellSize <= 0 || height <= 0)
        return {std::max(g.cellSize, 0), 0, 0};
    g.rows = height / g.cellSize;
    g.cellsPerPage = g.rows * kGameColumns;
    return g;
}

QStringList PageStarts(const GameTables& tables, const QStringList& characters, int cellsPerPage)
{
    QStringList starts{QStringLiteral("0")};
    int running = 0;
    for (qsizetype j = 0; j < characters.size(); ++j) {
        // With cell counts 3, 2, 4 and 6 cells a page, 3 + 2 = 5 still fits but 5 + 4 = 9 does
        // not, so the starts are "0" and "2". An empty character list still yields "0".
        running += tables.cellsOf(characters[j]);
        // A page that holds no cell yet takes the next character however
        // many cells it needs, so that no page is left empty.
        if (j + 1 < characters.size() && running > 0
            && running + tables.cellsOf(characters[j + 1]) > cellsPerPage) {
            starts.append(QString::number(j + 1));
            running = 0;
        }
    }
    return starts;
}

QStringList PagePool(const GameTables& tables, const QStringList& characters, const QStringList& starts, int page,
                     int* maxComponents)
{
    if (maxComponents)
        *maxComponents = 0;
    if (page < 0 || page >= starts.size())
        return {};
    const qsizetype count = characters.size();
    // Text that is no number reads as 0, and both ends are clamped with `to` not below `from`, so
    // starts that do not fit the list cannot index outside it.
    const qsizetype from = std::clamp<qsizetype>(starts[page].toInt(), 0, count);
    const qsizetype to = page + 1 < starts.size() ? std::clamp<qsizetype>(starts[page + 1].toInt(), from, count)
                                                  : count;
    QStringList pool;
    for (qsizetype j = from; j < to; ++j) {
        const QString& c = characters[j];
        // cellsOf counts such a character as 0 cells, so leaving it out here keeps the pool as
        // large as PageStarts reckoned.
        if (!tables.listsAgree(c))
            continue;
        const QStringList parts = tables.componentsOf(c);
        pool.append(parts);
        if (maxComponents)
            *maxComponents = std::max(*maxComponents, int(parts.size()));
    }
    return pool;
}

QStringList ShuffleIntoCells(const QStringList& pool, const std::function<int(int)>& random)
{
    QStringList cells(pool.size());
    std::vector<qsizetype> free;
    for (qsizetype n = 0; n < pool.size(); ++n)
        free.push_back(n);
    // `free` holds one index for each item still to be placed, so `size` is at least 1. Draws of
    // 1, 1, 0 for items a, b, c put a in cell 1, b in cell 2 (cells 0 and 2 being free) and c in
    // cell 0.
    for (const QString& item : pool) {
        const int size = int(free.size());
        // Without `random` the lowest free cell is taken each time, which keeps the pool's order.
        const int drawn = random ? random(size) : 0;
        // Folds a draw outside the range back into it: -1 with size 4 becomes (-1 + 4) % 4 = 3.
        const int at = ((drawn % size) + size) % size;
        cells[free[std::size_t(at)]] = item;
        free.erase(free.begin() + at);
    }
    return cells;
}

QByteArray GamePage(const QStringList& cells, const PageGeometry& geometry)
{
    const QString size = QString::number(geometry.cellSize);
    QString out;
    out += GeneratedPageHead();
    out += QStringLiteral("<body bgcolor=\"#CFCFCF\"    oncontextmenu=self.event.returnValue=false > \n");
    for (int r = 0; r < geometry.rows; ++r) {
        out += QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n");
        out += QStringLiteral("<tr>\n");
        // The second bound ends a partly filled row; rows past the last cell come out as empty
        // tables.
        for (int n = r * kGameColumns; n < (r + 1) * kGameColumns && n < cells.size(); ++n) {
            const QString number = QString::number(n);
            // The raw string keeps the backslashes of the picture path as they are. The number in
            // the link comes back through GameSession::navigationRequested.
            out += QStringLiteral("<td><a href=\"clickhanzi:") + number + QStringLiteral("\"><img id=\"") + number
                + QStringLiteral(R"("  src=".\png\)") + kShownLook + QLatin1Char('-') + cellName(n)
                + QStringLiteral(".png\" width=") + size + QStringLiteral(" height=") + size
                + QStringLiteral(" /></a></td>\n");
            out += QLatin1Char('\n');
        }
        out += QStringLiteral("</tr>\n");
        out += QStringLiteral("</table>\n");
    }
    out += QStringLiteral("</body>\n");
    out += QStringLiteral("</html>\n");
    return out.toUtf8();
}

QString CellPicturePath(const AppPaths& paths, const QString& look, int cell)
{
    // Relies on the configured file name holding both "GameNo" and "TempPngNo"; if one were
    // missing, different looks or cells would share a file.
    const QString withLook = withFileName(paths.at(PathId::GamePicture), QStringLiteral("GameNo"), look);
    return withFileName(withLook, QStringLiteral("TempPngNo"), cellName(cell));
}

QString CellPictureSource(const QString& look, int cell)
{
    return QStringLiteral(".//png//") + look + QLatin1Char('-') + cellName(cell) + QStringLiteral(".png");
}

QString CellPictureScript(int cell, const QString& source)
{
    return QStringLiteral("javascript:document.getElementById('%1').src = '%2'; void(0);")
        .arg(QString::number(cell), source);
}

QString GamePagePath(const AppPaths& paths, int pageNumber)
{
    return withFileName(paths.at(PathId::GamePage), QStringLiteral("TempNo"), QString::number(pageNumber));
}

void ExtractCellPictures(const AppPaths& paths, const QString& key, int cell, bool blue)
{
    ExtractPicture(paths, key, CellPicturePath(paths, kShownLook, cell), kBlackPictureKind);
    ExtractPicture(paths, key, CellPicturePath(paths, kBlackLook, cell), kBlackPictureKind);
    ExtractPicture(paths, key, CellPicturePath(paths, kSelectedLook, cell), kGreenPictureKind);
    if (blue)
        ExtractPicture(paths, key, CellPicturePath(paths, kBlueLook, cell), kBluePictureKind);
}

void BlankCellPictures(const AppPaths& paths, int cell)
{
    QFile blankFile(paths.at(PathId::GrayBlankPng));
    const bool haveBlank = blankFile.open(QIODevice::ReadOnly);
    const QByteArray blank = haveBlank ? blankFile.readAll() : QByteArray();
    for (const QString& look : {kBlackLook, kShownLook, kSelectedLook}) {
        const QString target = CellPicturePath(paths, look, cell);
        // Without the blank picture the cell shows nothing rather than
        // the piece it held.
        if (!haveBlank || !writeFileAtomically(target, blank))
            QFile::remove(target);
    }
}

void WriteCellPictures(const AppPaths& paths, const QStringList& cells, const std::function<void(int)>& progress)
{
    // Looks and cells differ in the file name only, so the folder of cell 0 serves them all.
    QDir().mkpath(QFileInfo(CellPicturePath(paths, kShownLook, 0)).absolutePath());
    for (qsizetype n = 0; n < cells.size(); ++n) {
        ExtractCellPictures(paths, cells[n], int(n), false);
        if (progress)
            progress(int(n) + 1);
    }
}

QString ContributedComponent(const GameTables& tables, const QString& entry)
{
    int digit = -1;
    // Searches from the end and stops at the first digit met, so "好12" gives 2, not 12.
    for (qsizetype i = entry.size() - 1; i >= 0 && digit < 0; --i)
        if (entry[i].isDigit())
            digit = entry[i].digitValue();
    if (digit < 0)
        return entry;
    // A character outside the basic plane takes two UTF-16 units; cutting after one would look up
    // half a character.
    const int firstLength = entry.size() > 1 && entry[0].isHighSurrogate() && entry[1].isLowSurrogate() ? 2 : 1;
    const QStringList parts = tables.componentsOf(entry.left(firstLength));
    // Digits count from 1, so 0 is out of range too. If 好 has the components 女 and 子, "好2" gives
    // parts[1], which is 子.
    if (digit < 1 || digit > parts.size())
        return entry;
    return parts[digit - 1];
}

QString HintCharacter(const GameTables& tables, const QStringList& catalogue, const std::function<void(int)>& rejected)
{
    const qsizetype entries = tables.triples.size();
    for (qsizetype k = 0; 3 * k + 1 < entries; ++k) {
        const QString& entry = tables.triples[3 * k + 1];
        if (entry.contains(QLatin1Char(',')) || entry.contains(QChar(0xFF0C))) {
            QStringList parts;
            for (const QString& part : SplitComponents(entry))
                if (!parts.contains(part))
                    parts.append(part);
            const bool all = !parts.isEmpty()
                && std::all_of(parts.cbegin(), parts.cend(), [&](const QString& p) { return catalogue.contains(p); });
            if (all)
                return tables.triples[3 * k];
        }
        // With 30 table entries (10 rows), the second row, k = 1, reports 400 / 30 = 13 and the
        // last one 2800 / 30 = 93.
        if (rejected)
            rejected(int((100 + 300 * k) / entries));
    }
    return {};
}

} // namespace lumo
