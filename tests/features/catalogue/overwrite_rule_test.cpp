/*
 * Tests the rule that decides whether a save must ask before it replaces a library text. A
 * TextOrigin follows what happens to the text area and remembers the key its content belongs to;
 * AskBeforeSaving compares that key with the target. Each case plays its steps on a fresh origin
 * and then asks once.
 */
#include "features/catalogue/overwrite_rule.h"

#include <gtest/gtest.h>
#include <vector>

namespace lumo {
namespace {

// One event in the text area. Replace carries an empty key, since replaced() takes none.
struct Step {
    enum Kind { Load, LoadAfterText, Replace, Save } kind;
    QString key;
};

TEST(OverwriteRule, AsksOnlyBeforeReplacingALibraryTextTheAreaDidNotComeFrom)
{
    const QString mine = QStringLiteral("用户资料库+My day");
    const QString other = QStringLiteral("用户资料库+Other day");
    const QString shipped = QStringLiteral("日常生活+下雨天");
    const QString shippedInLibrary = QStringLiteral("用户资料库+日常生活+下雨天");
    // taken says whether the target key is already in use. It is set by hand here, so the rule is
    // tested without a library; when it is false the answer is no question, whatever the origin.
    const struct {
        const char* what;
        std::vector<Step> steps;
        QString target;
        bool taken;
        bool asks;
    } cases[] = {
        {"a new text under a new title", {}, QStringLiteral("用户资料库+New"), false, false},
        {"a new text under a title in use", {}, mine, true, true},
        {"a text saved back under the title it was loaded from", {{Step::Load, mine}}, mine, true, false},
        {"another library text saved over it", {{Step::Load, other}}, mine, true, true},
        {"a shipped text saved into the library the first time", {{Step::Load, shipped}}, shippedInLibrary, false, false},
        {"a shipped text saved over the pupil's copy of it", {{Step::Load, shipped}}, shippedInLibrary, true, true},
        {"an import over the loaded text", {{Step::Load, mine}, {Step::Replace, {}}}, mine, true, true},
        {"the text added after another one", {{Step::Load, other}, {Step::LoadAfterText, mine}}, mine, true, true},
        {"a text loaded again after an import", {{Step::Replace, {}}, {Step::Load, mine}}, mine, true, false},
        {"saved under a new title, then saved there again", {{Step::Load, other}, {Step::Save, mine}}, mine, true,
         false},
        {"saved, then another text loaded", {{Step::Save, mine}, {Step::Load, other}}, mine, true, true},
    };
    for (const auto& c : cases) {
        TextOrigin origin;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Load:
                origin.loaded(s.key, false);
                break;
            case Step::LoadAfterText:
                // With true the text was added after another one. The area then holds more than
                // the text stored under that key, so saving it there must ask like any foreign
                // text.
                origin.loaded(s.key, true);
                break;
            case Step::Replace:
                origin.replaced();
                break;
            case Step::Save:
                origin.saved(s.key);
                break;
            }
        }
        // Shipped and library copies have different keys: 日常生活+下雨天 is not 用户资料库+日常生活+下雨天, so
        // saving over the pupil's copy asks.
        EXPECT_EQ(AskBeforeSaving(c.target, c.taken, origin.key()), c.asks) << c.what;
    }
}

} // namespace
} // namespace lumo
