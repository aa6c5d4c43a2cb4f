#pragma once
// The conversation catalogue: system texts and the pupil's own library in a
// tree, search by keywords, the title and text of the current text, saving
// to and deleting from the library. Every change of the text is copied to
// the sentence-learning area and the dialogue pane.

#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/timer_host.h"
#include "features/catalogue/overwrite_rule.h"
#include "stores/text_library.h"
#include "uikit/pane_style.h"
#include "uikit/rich_text_box.h"
#include "uikit/text_context_menu.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace lumo {

class CMainPlaylistDlg final : public QWidget, public TimerClient {
    Q_OBJECT
public:
    static constexpr int kCatalogueClickTimer = 110;
    static constexpr int kResultClickTimer = 210;
    static constexpr int kDeleteMenuTimer = 230;
    static constexpr int kClickDelayMs = 200;

    CMainPlaylistDlg(TimerClock& clock, AppState& state, NoticeSink& notices, TextLibrary& library,
                     QWidget* parent = nullptr);

    void InitCatalogue(const PaneStyle& style);
    void RefreshCatalogue();
    void Search();
    // Command 32928: saves the current text under its title in the library;
    // over another text of the library only when the pupil agrees.
    void SaveToLibrary();
    // Deletes the library item from the store and the tree.
    bool DeleteItem(QTreeWidgetItem* item);
    void onTimer(int id) override;

    QTreeWidget* catalogueTree() const { return tree_; }
    QTreeWidget* resultTree() const { return results_; }
    QLineEdit* searchBox() const { return search_; }
    QLineEdit* titleBox() const { return title_; }
    RichTextBox* textArea() const { return text_; }
    // The text area for the other features (imports, the relations
    // workspace): a text they put there is no text of the catalogue.
    TextArea* areaForOthers() { return &forOthers_; }
    // The areas that follow this one's text.
    void setFollowers(TextArea* sentenceArea, TextArea* dialogueArea);
    // "查字典" and "朗读" of the text area's menu; unset ones show disabled.
    void setTextActions(TextActions actions) { actions_ = std::move(actions); }
    // The text area's menu: the two entries above the edit menu. Owned by the caller.
    QMenu* textMenu();
    // A click on an item of either tree, as the tree reports it.
    void itemClicked(QTreeWidget* tree, QTreeWidgetItem* item);
    // A panel beside the text area, which then takes the left half of its
    // place (the character relations); null takes the panel away. The
    // dialog becomes the panel's parent.
    void setSidePanel(QWidget* panel);
    // Whether the item may be deleted (a library text, not the library itself).
    static bool isDeletable(const QTreeWidgetItem* item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class AreaForOthers final : public TextArea {
    public:
        AreaForOthers(RichTextBox& area, TextOrigin& origin) : area_(area), origin_(origin) {}
        QString text() const override { return area_.text(); }
        QString selectedText() const override { return area_.selectedText(); }
        void setText(const QString& text) override;
        void insertAtEnd(const QString& text) override;
        void scrollToTop() override { area_.scrollToTop(); }

    private:
        RichTextBox& area_;
        TextOrigin& origin_;
    };

    void layoutChildren();
    // "已有同名文本，要覆盖吗？"; true when the pupil says yes.
    bool confirmOverwrite(const QString& key);
    void loadItem(QTreeWidget* tree);
    // Loads the folder's children once and shows it open.
    void openFolder(QTreeWidgetItem* item);
    // Builds the tree anew from the stores, reopening the folders that were
    // open, and selects `key` with every folder above it open.
    void rebuildShowing(const QString& key);
    void followText();
    void showDeleteMenu();

    TimerHost timers_;
    AppState& state_;
    NoticeSink& notices_;
    TextLibrary& library_;
    QLineEdit* search_;
    QPushButton* searchButton_;
    QTreeWidget* tree_;
    QTreeWidget* results_;
    QLineEdit* title_;
    RichTextBox* text_;
    QPointer<QWidget> side_;
    PaneStyle style_;
    QString lastCopy_;
    TextArea* sentenceArea_ = nullptr;
    TextArea* dialogueArea_ = nullptr;
    QString menuKey_;
    TextActions actions_;
    TextOrigin origin_;
    AreaForOthers forOthers_{*text_, origin_};
};

} // namespace lumo
