#pragma once
// The one top-level window: ribbon, notice bar, status bar, the central text
// view and the nine docked panes. It shows what the logic decides and passes
// every command id to the command router.

#include "core/status_display.h"
#include "core/command_router.h"
#include "shell/ui/dock_pane.h"
#include "shell/frame_commands.h"
#include "shell/ui/lumo_status_bar.h"
#include "shell/ui/notice_bar.h"
#include "shell/ui/ribbon_bar.h"

#include <QMainWindow>
#include <functional>
#include <vector>

class QTextEdit;

namespace lumo {

class CMainFrame final : public QMainWindow, public FrameActions, public StatusDisplay {
    Q_OBJECT
public:
    CMainFrame(const RibbonDefinition& ribbon, CommandRouter& router, QString programFolder,
               QWidget* parent = nullptr);

    RibbonBar* ribbon() const { return ribbon_; }
    NoticeBar* noticeBar() const { return notice_; }
    LumoStatusBar* statusBarWidget() const { return status_; }
    QWidget* view() const { return view_; }
    // Replaces the central view (a feature's); the window owns it.
    void setView(QWidget* view);
    const std::vector<DockPane*>& panes() const { return panes_; }
    DockPane* pane(int paneId) const;
    // The single visible pane, or null.
    DockPane* visiblePane() const;

    // Called with the ribbon's category name when the learner switches tabs.
    void setCategoryHandler(std::function<void(const QString&)> handler) { categoryHandler_ = std::move(handler); }
    // Called once when the window closes, before the program ends.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }
    // Volume targets (the media players) added by the parts that own them.
    void addVolumeTarget(std::function<void(int)> target) { volumeTargets_.push_back(std::move(target)); }

    void runCommand(int id);
    void refreshCommandStates();

    // FrameActions
    void openProgramFolder() override;
    bool openDocument(const QString& path) override;
    void setRibbonVisible(bool visible) override;
    void applyVolume(int volume) override;
    int volumeSliderPosition() const override;
    void hideAllPanes() override;
    void showModePane(int mode) override;
    void applyLook(int lookId) override;
    void closeProgram() override;
    void stopSentencePlayback() override;
    void switchOffPractice() override;

    // StatusDisplay
    void setRecognitionState(bool listening) override;
    void setLevel(int level) override;
    void setVoiceProblem(const QString& problem) override;
    void setReviewCount(int count) override;
    void setTaskProgress(const QString& text) override;

    // Sentence playback hands in how to stop it.
    void setStopPlaybackHandler(std::function<void()> handler) { stopPlayback_ = std::move(handler); }
    void setSwitchOffPracticeHandler(std::function<void()> handler) { switchOffPractice_ = std::move(handler); }
    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stretchVisiblePane();

    CommandRouter& router_;
    QString programFolder_;
    RibbonBar* ribbon_;
    NoticeBar* notice_;
    LumoStatusBar* status_;
    QWidget* view_;
    std::vector<DockPane*> panes_;
    std::function<void(const QString&)> categoryHandler_;
    std::function<void()> closeHandler_;
    std::vector<std::function<void(int)>> volumeTargets_;
    std::function<void()> stopPlayback_;
    std::function<void()> switchOffPractice_;
    bool closing_ = false;
};

inline const QString kWindowTitle = QStringLiteral("乐沐英语");

} // namespace lumo
