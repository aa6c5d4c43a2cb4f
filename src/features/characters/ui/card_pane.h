#pragma once
// The character-card pane (学习汉字): the character list on the left, the
// stroke animation page in the middle, the phrases of the card on the right,
// and the three boxes (order, interval, count) under the list.

#include "features/characters/card_session.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <functional>

class QWebEngineView;

namespace lumo {

class RichTextBox;
class WebPaneView;

class CardPane final : public QWidget, public CardView {
    Q_OBJECT
public:
    // A function may be left empty: each is tested before it is called.
    struct Handlers {
        std::function<void(int line)> characterClicked;
        std::function<void(const QString&)> orderChosen, intervalChosen, countChosen;
        std::function<void()> escape;
        std::function<void()> animationClicked;
    };
    CardPane(double scaleY, Handlers handlers, QWidget* parent = nullptr);

    // CardView
    void showPane() override;
    void setCharacterList(const QStringList& entries) override;
    void highlightCharacter(int line) override;
    void setPhrases(const QStringList& phrases) override;
    int phraseLineCount() const override;
    void highlightPhrase(int line) override;
    void markPhraseHeard(int line) override;
    void showAnimation(const QString& pagePath) override;
    void setIntervalText(const QString& text) override;
    void setCountText(const QString& text) override;

    void setShowHandler(std::function<void()> show) { show_ = std::move(show); }
    // The animation's browser; nullptr before the first card and while the pane is hidden.
    QWebEngineView* browser() const;
    WebPaneView* web() const { return web_; }
    RichTextBox* phraseBox() const { return phrases_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Document positions of a highlighted line, the end being just after its last character; a
    // start of -1 means no highlight.
    struct LineMark {
        int start = -1;
        int end = -1;
    };
    void markLine(RichTextBox* box, LineMark& mark, int line);
    void keepLineInSight(RichTextBox* box, int line);

    double scaleY_;
    Handlers handlers_;
    std::function<void()> show_;
    RichTextBox* list_;
    WebPaneView* web_;
    RichTextBox* phrases_;
    QComboBox* order_;
    QComboBox* interval_;
    QComboBox* count_;
    QWidget* catcher_ = nullptr;
    LineMark listMark_, phraseMark_;
};

} // namespace lumo
