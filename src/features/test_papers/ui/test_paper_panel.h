#pragma once
// The test paper in the sentence-learning pane: the questions "第%d题" with
// their state icons on the left, under the buttons 交卷, 错题重做 and
// 返回课程 and the box of how many questions a paper shows; the question page on the right in a browser whose option links
// ("clickanswer:N") are caught before they navigate.

#include "features/test_papers/test_session.h"

#include <QWidget>
#include <functional>
#include <optional>

class QTreeWidget;
class QPushButton;
class QComboBox;
class QWebEngineView;

namespace lumo {

class WebPaneView;

class TestPaperPanel final : public QWidget, public TestView {
    Q_OBJECT
public:
    struct Handlers {
        std::function<bool(const QString&)> navigation; // true: taken, the navigation is cancelled
        std::function<void()> loaded;
        std::function<void(int)> itemChosen;
        std::function<void()> submit;
        std::function<void()> redo;
        std::function<void()> back;
        std::function<void(const QString&)> speak;
        std::function<void(int)> countChosen; // questions a paper shows, 0 for all
    };
    explicit TestPaperPanel(Handlers handlers, QWidget* parent = nullptr);

    // TestView
    void setQuestionItems(int count) override;
    bool hasItem(int number) const override;
    void setItemIcon(int number, int icon) override;
    void removeItem(int number) override;
    void selectItem(int number) override;
    void showPage(const QString& path) override;
    void runScript(const QString& script) override;
    bool confirm(const QString& question) override;
    void speak(const QString& text) override;

    QTreeWidget* tree() const { return tree_; }
    // The box showing `count` (one of kPaperQuestionCounts), without telling the handler.
    void showCount(int count);
    // The page's browser; nullptr before the first page and while the panel is hidden.
    QWebEngineView* browser() const;
    WebPaneView* web() const { return web_; }
    // The icon of an item (-1 when there is none), for the tests.
    int itemIcon(int number) const;
    // Answers the submit question without asking (tests).
    void setConfirmAnswer(std::optional<bool> answer) { confirmAnswer_ = answer; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Page;
    Handlers handlers_;
    QPushButton* submit_;
    QPushButton* redo_;
    QPushButton* back_;
    QComboBox* count_;
    QTreeWidget* tree_;
    WebPaneView* web_;
    std::optional<bool> confirmAnswer_;
};

// The option links' scheme; registered before the application starts.
void RegisterAnswerScheme();

} // namespace lumo
