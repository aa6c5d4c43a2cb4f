/*
 * Records each call on the score box as one string in steps, in call order, so that a test can
 * compare the whole sequence at once.
 */
#pragma once
// The score box as a list of what was done to it.

#include "engines/recogniser/score_log.h"

#include <QStringList>

namespace lumo {

class RecordingScoreLog final : public ScoreLog {
public:
    void appendText(const QString& text) override { steps.append(QStringLiteral("append ") + text); }
    void highlightEvery(const QString& text, HighlightColour c) override
    {
        // The colour is written as decimal red, green and blue, as in 255,153,18.
        steps.append(QStringLiteral("highlight %1 %2,%3,%4").arg(text).arg(c.red).arg(c.green).arg(c.blue));
    }
    void scrollToEnd() override { steps.append(QStringLiteral("scroll")); }
    void appendColoured(const QString& text, HighlightColour c) override
    {
        steps.append(QStringLiteral("coloured %1 %2,%3,%4").arg(text).arg(c.red).arg(c.green).arg(c.blue));
    }

    QStringList steps;
};

} // namespace lumo
