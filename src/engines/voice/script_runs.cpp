#include "script_runs.h"

#include <optional>

namespace lumo {

namespace {
// Han, another script, or neither (digits, punctuation, blanks).
std::optional<bool> isChinese(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Han: return true;
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown: return std::nullopt;
    default: return false;
    }
}
} // namespace

std::vector<ScriptRun> splitByScript(const QString& text)
{
    std::vector<ScriptRun> runs;
    bool decided = false; // whether the last run has met a letter of its script
    for (qsizetype i = 0; i < text.size();) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        const QStringView part = QStringView(text).mid(i, width);
        i += width;
        const std::optional<bool> chinese = isChinese(c);
        if (runs.empty())
            runs.push_back({QString(), chinese.value_or(false)});
        if (chinese && decided && *chinese != runs.back().chinese) {
            runs.push_back({QString(), *chinese});
        } else if (chinese && !decided) {
            // Digits or marks before the first letter go with it.
            runs.back().chinese = *chinese;
            decided = true;
        }
        runs.back().text += part;
    }
    return runs;
}

} // namespace lumo
