#pragma once
// The sentence-learning catalogue: the lesson tree on the left, the text that
// sentence playback reads on the right. A click loads the item's text and
// opens or closes its next level; the text follows into the dialogue pane.

#include "core/app_state.h"
#include "core/timer_host.h"
#include "stores/text_library.h"
#include "uikit/pane_style.h"
#include "uikit/rich_text_box.h"
#include "uikit/text_context_menu.h"

#include <QPointer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace lumo {

class CTestDlg final : public QWidget, public TimerClient {
    Q_OBJECT
public:
    static constexpr int kLoadTimer = 110;
    static constexpr int kMenuTimer = 210;
    static constexpr int kClickDelayMs = 200;

    CTestDlg(TimerClock& clock, AppState& state, QString lessonStore, QWidget* parent = nullptr);

    void InitLessonPane(const PaneStyle& style);
    void BuildLessonTree();
    void LoadLessonChildren(QTreeWidgetItem* item);
    void LoadLesson();
    void HighlightSentence(const QString& text, const QColor& colour);
    void ClearSentenceHighlight();
    // Auto-play: selects the lesson after the selected one (by the names of
    // the level loaded last) and loads it on the load timer; false when
    // there is none.
    bool SelectNextLesson();
    void onTimer(int id) override;
    // A panel over the tree and the text (the test paper); null shows them again.
    void showPanel(QWidget* panel);
    QWidget* panel() const { return panel_; }

    QTreeWidget* tree() const { return tree_; }
    RichTextBox* textArea() const { return text_; }
    const QStringList& lessonFlags() const { return lessonFlags_; }
    // Where the text goes when it changes (the dialogue pane's script box).
    void setScriptBox(TextArea* box) { scriptBox_ = box; }
    void setLookUpWord(std::function<void(const QString&)> f) { actions_.lookUp = std::move(f); }
    void setSpeakSentence(std::function<void(const QString&)> f) { actions_.speak = std::move(f); }
    // A click on an item, as the tree reports it: loads it 200 ms later.
    void itemClicked(QTreeWidgetItem* item);

    // The course folder's media (full paths), shown below the last top-level
    // item "用户课件"; a click on one asks for it to be played.
    void setCourseFiles(std::function<QStringList()> f) { courseFiles_ = std::move(f); }
    void setOpenScriptEditor(std::function<void(const QString&)> f) { openEditor_ = std::move(f); }
    QTreeWidgetItem* courseRoot() const { return courseRoot_; }
    // The medium at `index` of the list shows as playing.
    void MarkPlayingCourse(int index);
    // The menu of a course item: play it, or make its subtitles.
    QMenu* createCourseMenu(QTreeWidgetItem* item);
    static inline const QString kCourseFolderName = QStringLiteral("用户课件");

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void copyToScriptBox();
    void showContextMenu();
    void loadCourseItem(QTreeWidgetItem* item);
    void fillCourseRoot();

    TimerHost timers_;
    AppState& state_;
    TextLibrary lessons_;
    QTreeWidget* tree_;
    RichTextBox* text_;
    PaneStyle style_;
    HighlightRange range_;
    QStringList lessonNames_;
    QStringList lessonFlags_;
    TextArea* scriptBox_ = nullptr;
    TextActions actions_;
    std::function<QStringList()> courseFiles_;
    std::function<void(const QString&)> openEditor_;
    QTreeWidgetItem* courseRoot_ = nullptr;
    QPointer<QWidget> panel_;
};

} // namespace lumo
