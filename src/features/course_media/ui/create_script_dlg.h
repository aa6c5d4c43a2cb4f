#pragma once
// The subtitle editor's window: the sentences in a list with the start and
// end marked for each, the player's state and time, and the buttons that
// open a medium, move in it, mark starts and ends and export the script.

#include "features/course_media/script_alignment.h"
#include "features/course_media/script_editor.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace lumo {

class CCreateScriptDlg final : public QWidget {
    Q_OBJECT
public:
    explicit CCreateScriptDlg(ScriptEditor& editor, QWidget* parent = nullptr);

    // Where "打开文件" starts looking (the course folder).
    void setStartFolder(const QString& folder) { startFolder_ = folder; }
    // Asks for a medium; the file dialog unless replaced (tests).
    void setChooseFile(std::function<QString(QWidget*, const QString&)> f) { chooseFile_ = std::move(f); }
    // "自动对齐" (button 1039 and the list's menu) runs this alignment.
    void setAlignment(EditorAlignment* alignment) { alignment_ = alignment; }
    enum class OverwriteAnswer { All, OnlyUntimed, Cancel };
    // Asks whether sentences marked by hand get new times; a message box
    // unless replaced (tests).
    void setAskOverwrite(std::function<OverwriteAnswer(QWidget*, int marked)> f) { askOverwrite_ = std::move(f); }
    void alignAutomatically();
    QTableWidget* list() const { return list_; }
    QPushButton* button(int id) const;
    // The player's state and time.
    QLabel* clockLabel() const { return clock_; }
    void showScript();
    void showClock();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openFile();

    ScriptEditor& editor_;
    QTableWidget* list_;
    QLabel* clock_;
    QLabel* files_;
    std::vector<std::pair<int, QPushButton*>> buttons_;
    QString startFolder_;
    std::function<QString(QWidget*, const QString&)> chooseFile_;
    EditorAlignment* alignment_ = nullptr;
    std::function<OverwriteAnswer(QWidget*, int)> askOverwrite_;
};

} // namespace lumo
