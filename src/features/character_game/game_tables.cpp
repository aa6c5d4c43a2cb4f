/*
 * Answers look-ups on three flat string lists by scanning them from the front, so where the first
 * match is returned, table order decides between duplicates. `triples` holds rows of character,
 * component entry and bracketed second list; `related` and `information` hold pairs. Text is split
 * and trimmed on each call and nothing is cached, so the cost grows with the table.
 */
#include "features/character_game/game_tables.h"

#include "stores/character_data.h"

#include <QRegularExpression>

namespace lumo {

namespace {

QStringList splitTrimmed(const QString& text, const QRegularExpression& separators)
{
    QStringList out;
    for (const QString& item : text.split(separators)) {
        const QString trimmed = item.trimmed();
        // Dropping empty items means doubled or trailing separators yield no empty component,
        // which GameSession would take for an inert cell.
        if (!trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

// The items of a component entry, each followed by ",": the form in which
// entries and clicked selections are compared.
QString normalForm(const QString& entry)
{
    // "女， 子" and "女,子," both become "女,子,", while "子,女" stays different: order counts.
    QString out;
    for (const QString& item : SplitComponents(entry))
        out += item + QLatin1Char(',');
    return out;
}

} // namespace

QStringList SplitComponents(const QString& text)
{
    static const QRegularExpression commas(QStringLiteral("[,，]"));
    return splitTrimmed(text, commas);
}

GameTables GameTables::from(const CharacterData& data)
{
    return {data.gameComponents, data.relatedCharacters, data.characterInformation};
}

const QString* GameTables::componentEntryOf(const QString& c) const
{
    // Steps by whole rows but asks only for the first two fields, so a last row without its third
    // still counts. The pointer returned leads into `triples` and is valid only while that list is
    // unchanged.
    for (qsizetype k = 0; k + 1 < triples.size(); k += 3)
        if (triples[k] == c)
            return &triples[k + 1];
    return nullptr;
}

QStringList GameTables::componentsOf(const QString& c) const
{
    const QString* entry = componentEntryOf(c);
    return entry ? SplitComponents(*entry) : QStringList();
}

QStringList GameTables::secondListOf(const QString& c) const
{
    static const QRegularExpression brackets(QStringLiteral("[\\[\\]]"));
    for (qsizetype k = 0; k + 1 < triples.size(); k += 3)
        if (triples[k] == c)
            return splitTrimmed(triples.value(k + 2), brackets);
    return {};
}

bool GameTables::listsAgree(const QString& c) const
{
    // Only the lengths are compared. An unknown character has two empty lists and so agrees, with
    // 0 cells.
    return componentsOf(c).size() == secondListOf(c).size();
}

int GameTables::cellsOf(const QString& c) const
{
    return listsAgree(c) ? int(componentsOf(c).size()) : 0;
}

bool GameTables::hasComponents(const QString& c) const
{
    const QString* entry = componentEntryOf(c);
    if (!entry)
        return false;
    // The search starts at index 1, so a comma at the very front does not count: "女,子" passes,
    // ",子" does not.
    return entry->indexOf(QLatin1Char(','), 1) >= 1 || entry->indexOf(QChar(0xFF0C), 1) >= 1;
}

QString GameTables::characterOf(const QString& joinedComponents) const
{
    const QString wanted = normalForm(joinedComponents);
    // Without this, an empty selection would match a row whose component entry is blank.
    if (wanted.isEmpty())
        return {};
    for (qsizetype k = 0; k + 1 < triples.size(); k += 3)
        if (normalForm(triples[k + 1]) == wanted)
            return triples[k];
    return {};
}

QString GameTables::informationOf(const QString& c) const
{
    QStringList texts;
    // Gathers every pair of the character, not just the first; GameSession::combine later turns
    // the "#" between texts into a full stop.
    for (qsizetype i = 0; i + 1 < information.size(); i += 2)
        if (information[i] == c)
            texts.append(information[i + 1]);
    return texts.join(QLatin1Char('#'));
}

QStringList GameTables::relatedTo(const QString& c) const
{
    // Every string contains the empty one, so without this test the first group would be returned.
    if (c.isEmpty())
        return {};
    for (qsizetype i = 0; i + 1 < related.size(); i += 2) {
        // A substring test on the whole group text; the first group that passes is used and later
        // ones are not looked at. The result can include `c` itself, which GameCharacters skips as
        // already in the game.
        if (!related[i + 1].contains(c))
            continue;
        QStringList out;
        for (const QString& item : SplitComponents(related[i + 1]))
            if (!out.contains(item))
                out.append(item);
        return out;
    }
    return {};
}

} // namespace lumo
