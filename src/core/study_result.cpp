#include "study_result.h"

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
    return {};
}

std::optional<StudyKind> studyKindFromName(const QString& name)
{
    for (const auto& [k, n] : kKindNames)
        if (name == QLatin1String(n))
            return k;
    return std::nullopt;
}

} // namespace lumo
