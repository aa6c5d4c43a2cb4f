#pragma once
// What activities may change on the status bar.

#include <QString>

namespace lumo {

class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;
    // "请大声说英语" while the recogniser listens, "准备中..." otherwise.
    virtual void setRecognitionState(bool listening) = 0;
    // Microphone level, 0 to 1000.
    virtual void setLevel(int level) = 0;
    // Why the voices cannot speak, shown until it is cleared (empty).
    virtual void setVoiceProblem(const QString& problem) = 0;
    // How many items are due for review today (0: nothing shown).
    virtual void setReviewCount(int count) { (void)count; }
    // A long task's progress ("正在对齐：35%"), shown until cleared (empty).
    virtual void setTaskProgress(const QString& text) { Q_UNUSED(text); }
};

} // namespace lumo
