#pragma once
// The dialogue-training panel: the script box with the practice text, the
// dialogue log and the score log. It colours texts on request and offers
// "查字典" and "朗读" for a selected text; it runs no activity itself.

#include "features/dialogue/practice_panel.h"
#include "features/dialogue/ui/score_log_box.h"
#include "uikit/pane_style.h"
#include "uikit/rich_text_box.h"
#include "uikit/text_context_menu.h"

#include <QWidget>
#include <functional>

namespace lumo {

class CHanZiTieDlg final : public QWidget, public PracticePanel {
    Q_OBJECT
public:

    explicit CHanZiTieDlg(QWidget* parent = nullptr);

    void InitReadingPanel(const PaneStyle& style);
    // Kind 1 script box (one occurrence, moving forward), 2 dialogue log,
    // 3 score log (every occurrence): the values of Box.
    void HighlightText(int kind, const QString& text, const QColor& colour);
    void ClearScriptHighlight();
    HighlightRange& scriptHighlightRange() { return scriptRange_; }

    RichTextBox* scriptBox() const { return script_; }
    RichTextBox* dialogueLog() const { return dialogue_; }
    RichTextBox* scoreLog() const { return score_; }
    // Where the scoring writes its lines.
    lumo::ScoreLog& scoreSink() override { return scoreSink_; }

    // PracticePanel
    QString text(Box box) const override;
    void setText(Box box, const QString& text) override;
    void append(Box box, const QString& text) override;
    void scrollToTop(Box box) override;
    void scrollToEnd(Box box) override;
    void scrollDownLines(Box box, int lines) override;
    void highlight(Box box, const QString& text) override;
    void clearScriptHighlight() override { ClearScriptHighlight(); }
    void resetScriptRange() override { scriptRange_ = {}; }

    // The two menu actions; while one is not set its entry shows disabled.
    void setLookUpWord(std::function<void(const QString&)> f) { actions_.lookUp = std::move(f); }
    void setSpeakSentence(std::function<void(const QString&)> f) { actions_.speak = std::move(f); }
    const QString& contextMenuText() const { return contextText_; }
    // Builds the menu for the box's selection; null when nothing is selected.
    QMenu* contextMenuFor(RichTextBox* box);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    RichTextBox* box(Box which) const;

    RichTextBox* script_;
    RichTextBox* dialogue_;
    RichTextBox* score_;
    lumo::ScoreLogBox scoreSink_;
    PaneStyle style_;
    HighlightRange scriptRange_;
    QString contextText_;
    TextActions actions_;
};

} // namespace lumo
