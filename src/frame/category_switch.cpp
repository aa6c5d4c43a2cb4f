/*
 * Translates a ribbon category's title into an application mode by exact comparison after
 * trimming. Any title outside the five listed yields nullopt, which callers can tell from every
 * mode.
 */
#include "category_switch.h"

#include "app/app_state.h"

namespace lumo {

std::optional<int> modeForCategory(const QString& categoryName)
{
    const QString name = categoryName.trimmed();
    if (name == QStringLiteral("会话目录"))
        return ModeCatalogue;
    if (name == QStringLiteral("句法学习"))
        return ModeSentenceLearning;
    if (name == QStringLiteral("语音库"))
        return ModeVoice;
    if (name == QStringLiteral("对话训练"))
        return ModeDialogue;
    if (name == QStringLiteral("书写"))
        return ModeWordExercise;
    return std::nullopt;
}

} // namespace lumo
