#include "engines/voice/script_runs.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

TEST(ScriptRuns, ALineIsCutWhereTheScriptChanges)
{
    struct Case {
        const char* text;
        std::vector<ScriptRun> runs;
    };
    const auto c = [](const char* t) { return ScriptRun{QString::fromUtf8(t), true}; };
    const auto e = [](const char* t) { return ScriptRun{QString::fromUtf8(t), false}; };
    const Case cases[] = {
        {"现在开始听写。一共有12句。", {c("现在开始听写。一共有12句。")}},
        {"第3句。How are you?", {c("第3句。"), e("How are you?")}},
        {"Good morning. 早上好！Tom", {e("Good morning. "), c("早上好！"), e("Tom")}},
        // digits and marks before the first letter go with it
        {"3个apples", {c("3个"), e("apples")}},
        {"12, 13", {e("12, 13")}},
        // a character outside the basic plane is one character
        {"𠀀字 ok", {c("𠀀字 "), e("ok")}},
        {"", {}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(splitByScript(QString::fromUtf8(k.text)), k.runs) << k.text;
}

} // namespace
} // namespace lumo
