/*
 * Maps study kinds to their names and back through one shared table, and words a round's length in
 * Chinese.
 */
#include "study_result.h"

#include <algorithm>

#include <array>
#include <utility>

namespace lumo {

namespace {

constexpr std::array<std::pair<StudyKind, const char*>, 4> kKindNames{{
    {StudyKind::Line, "line"},
    {StudyKind::Word, "word"},
    {StudyKind::Character, "character"},
    {StudyKind::Question, "question"},
}};

} // namespace

QString studyKindName(StudyKind kind)
{
    for (const auto& [k, name] : kKindNames)
        if (k == kind)
            return QString::fromLatin1(name);
    // Reached only by a kind that has no row in kKindNames, so a new kind needs a row and a larger
    // array size.
    return {};
}

std::optional<StudyKind> studyKindFromName(const QString& name)
{
    for (const auto& [k, n] : kKindNames)
        if (name == QLatin1String(n))
            return k;
    return std::nullopt;
}

QString RoundTimeText(qint64 milliseconds)
{
    // Negative times count as zero. 130999 ms gives 130 whole seconds, which come out as "2分10秒".
    const qint64 seconds = std::max<qint64>(0, milliseconds) / 1000;
    const qint64 minutes = seconds / 60;
    if (minutes == 0)
        return QStringLiteral("%1秒").arg(seconds);
    if (seconds % 60 == 0)
        return QStringLiteral("%1分").arg(minutes);
    return QStringLiteral("%1分%2秒").arg(minutes).arg(seconds % 60);
}

} // namespace lumo
