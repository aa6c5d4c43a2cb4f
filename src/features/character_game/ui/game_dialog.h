#pragma once
// 汉字拼装 in a pane of its own: the page list on the left above the
// information log, the game page on the right in a browser whose cell links
// ("clickhanzi:N") are caught before they navigate. A right click on the
// page splits the last selected character again.

#include "features/character_game/game_session.h"

#include <QWidget>
#include <functional>

class QTreeWidget;
class QWebEngineView;

namespace lumo {

class RichTextBox;
class WebPaneView;

class CHanZiGameDlg final : public QWidget, public GameView {
    Q_OBJECT
public:
    struct Handlers {
        std::function<bool(const QString&)> navigation; // true: taken
        std::function<void(int)> pageChosen;            // 0-based
        std::function<void()> split;
        std::function<void(const QString&)> speak;
        std::function<void()> loaded;
    };
    explicit CHanZiGameDlg(double scaleY, Handlers handlers, QWidget* parent = nullptr);

    // GameView
    void showPage(const QString& path) override;
    void setCellPicture(int cell, const QString& source) override;
    void reloadPage() override;
    void appendLog(const QString& text) override;
    void speak(const QString& text) override;
    void showPageList(int count) override;
    void selectPageItem(int page) override;

    // The page's browser; nullptr before the first game and while the dialog is hidden.
    QWebEngineView* browser() const;
    RichTextBox* log() const { return log_; }
    // The page area the geometry is made from.
    QSize pageArea() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Page;
    Handlers handlers_;
    QTreeWidget* pages_;
    RichTextBox* log_;
    WebPaneView* web_;
};

// The cell links' scheme; registered before the application starts.
void RegisterCellScheme();

} // namespace lumo
