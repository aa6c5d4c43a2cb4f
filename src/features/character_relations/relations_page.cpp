/*
 * Builds the HTML of the relations view, one heading and one table for each character, or a hint
 * when there are none. Character data is escaped before it enters the markup, and readings are
 * converted to tone marks on the way.
 */
#include "features/character_relations/relations_page.h"

#include "core/pinyin.h"

namespace lumo {

namespace {
QString row(const QString& label, const QString& value)
{
    // Both values go in with one arg call, so a "%1" inside a value is not replaced again. The
    // label goes in unescaped and must be plain text; an empty value becomes a grey dash.
    return QStringLiteral("<tr><td style=\"color:#666666;padding-right:12px\">%1</td><td>%2</td></tr>")
        .arg(label, value.isEmpty() ? QStringLiteral("<span style=\"color:#999999\">—</span>") : value.toHtmlEscaped());
}

QString spaced(const QStringList& items)
{
    return items.join(QStringLiteral("  "));
}
} // namespace

QString RelationsPage(const std::vector<CharacterRelations>& characters)
{
    if (characters.empty())
        return QStringLiteral("<p style=\"color:#666666\">%1</p>").arg(kRelationsEmptyPage.toHtmlEscaped());
    QString html;
    for (const CharacterRelations& c : characters) {
        QStringList marked;
        for (const QString& r : c.readings)
            marked.append(PinyinWithToneMarks(r));
        html += QStringLiteral("<p style=\"margin-top:14px\"><span style=\"font-size:28pt\">%1</span>"
                               "&nbsp;&nbsp;<span style=\"font-size:16pt;color:#1f5fa8\">%2</span></p>")
                    .arg(c.character.toHtmlEscaped(), marked.join(QStringLiteral("，")).toHtmlEscaped());
        html += QStringLiteral("<table>");
        html += row(QStringLiteral("部件"), spaced(c.components));
        html += row(QStringLiteral("形近字"), spaced(c.lookAlikes));
        QStringList sounds;
        // A reading without sound-alikes is left out; if that empties the list, the row shows the
        // dash.
        for (const auto& [reading, others] : c.soundAlikes)
            if (!others.isEmpty())
                sounds.append(PinyinWithToneMarks(reading) + QStringLiteral("：") + spaced(others));
        html += row(QStringLiteral("同音字"), sounds.join(QStringLiteral("；")));
        html += row(QStringLiteral("近义字"), spaced(c.synonyms));
        html += row(QStringLiteral("反义字"), spaced(c.antonyms));
        html += QStringLiteral("</table>");
    }
    return html;
}

} // namespace lumo
