#pragma once
// The reading panel of "对话训练" as the practice modes use it: the script
// box, the dialogue log and the score log, set, appended to, scrolled and
// coloured. The pane's dialog implements it; the mode tests keep the texts.

#include "engines/recogniser/score_log.h"

#include <QString>

namespace lumo {

class PracticePanel {
public:
    enum Box { Script = 1, Dialogue = 2, Score = 3 };

    virtual ~PracticePanel() = default;
    virtual QString text(Box box) const = 0;
    virtual void setText(Box box, const QString& text) = 0;
    // Puts the caret at the end and inserts the text there.
    virtual void append(Box box, const QString& text) = 0;
    virtual void scrollToTop(Box box) = 0;
    virtual void scrollToEnd(Box box) = 0;
    virtual void scrollDownLines(Box box, int lines) = 0;
    // In the result colour. The script box: one occurrence, searched from
    // the start of the previous one; the logs: every occurrence.
    virtual void highlight(Box box, const QString& text) = 0;
    // All colouring of the script box removed, the selection kept.
    virtual void clearScriptHighlight() = 0;
    // The next script highlight searches from the top again.
    virtual void resetScriptRange() = 0;
    // The score log as the scoring writes to it.
    virtual ScoreLog& scoreSink() = 0;
};

} // namespace lumo
