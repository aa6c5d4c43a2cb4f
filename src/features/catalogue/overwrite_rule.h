#pragma once
// When "保存" asks before it replaces a text of the pupil's library: the
// catalogue's text area remembers which key its text came from, and saving
// over a text of the library that is not where the area's text came from
// asks first.

#include <QString>

namespace lumo {

inline const QString kOverwriteQuestion = QStringLiteral("已有同名文本，要覆盖吗？");

// The key the area's text was loaded from or last saved under; none once
// another text came into the area (an import, an emptied area, a text
// loaded after the one already there). Typing in the area keeps it: the
// pupil edits the text that came from there.
class TextOrigin {
public:
    // The text of `key` was loaded; `afterOtherText` when it was added
    // after a text that was already in the area.
    void loaded(const QString& key, bool afterOtherText);
    // The area's text was put there from outside the catalogue, or emptied.
    void replaced();
    // The area's text was saved under `key`.
    void saved(const QString& key);
    const QString& key() const { return key_; }

private:
    QString key_;
};

// Whether saving under the library key `target` asks first: when the
// library holds a text there (`targetTaken`) that the area's text did not
// come from (`originKey`, TextOrigin::key()).
bool AskBeforeSaving(const QString& target, bool targetTaken, const QString& originKey);

} // namespace lumo
