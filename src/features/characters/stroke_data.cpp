/*
 * Fetches a character's strokes from a keyword store and turns the stored JSON into outlines and
 * medians. The result is either a character with as many medians as outlines or nothing, so
 * callers need only test the optional.
 */
#include "features/characters/stroke_data.h"

#include "stores/keyword_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lumo {

std::optional<CharacterStrokes> LoadCharacterStrokes(const QString& storePath, const QString& character)
{
    if (character.trimmed().isEmpty())
        return std::nullopt;
    KeywordStore store;
    if (store.open(storePath, false) != 0)
        return std::nullopt;
    const auto blobs = store.queryBlobs(QStringLiteral("select * from tablename where strkeyword = ?"),
                                        {character.trimmed()}, 1);
    if (!blobs || blobs->empty())
        return std::nullopt;
    return ReadCharacterStrokes(blobs->back(), character.trimmed());
}

std::optional<CharacterStrokes> ReadCharacterStrokes(const QByteArray& json, const QString& character)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    CharacterStrokes strokes{character, {}, {}};
    for (const QJsonValue& s : doc[QLatin1String("strokes")].toArray())
        strokes.outlines.append(s.toString());
    for (const QJsonValue& m : doc[QLatin1String("medians")].toArray()) {
        std::vector<QPointF> points;
        for (const QJsonValue& p : m.toArray())
            points.emplace_back(p.toArray().at(0).toDouble(), p.toArray().at(1).toDouble());
        // One median of fewer than two points makes the whole character unusable, not just that
        // stroke.
        if (points.size() < 2)
            return std::nullopt;
        strokes.medians.push_back(std::move(points));
    }
    // JSON that cannot be parsed gives empty arrays and ends here too, as do five outlines with
    // four medians.
    if (strokes.medians.empty() || strokes.outlines.size() != int(strokes.medians.size()))
        return std::nullopt;
    return strokes;
}

} // namespace lumo
