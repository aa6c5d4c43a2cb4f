#pragma once
// 汉字拼装 of "汉字学习": the game in a pane of its own (608), with the
// characters typed into the panel's box or those of the current text; the
// pictures of a page are made on a worker while timer 5100 waits, the
// hint's walk through the component table while timer 6200 waits.

#include "core/dialogue_boxes.h"
#include "core/idle_task.h"
#include "core/mode_switch.h"
#include "core/speaker.h"
#include "core/timer_host.h"
#include "features/character_game/game_session.h"
#include "features/character_game/ui/game_dialog.h"
#include "shell/feature.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace lumo {

class MediaPlayer;

class CharacterGameFeature final : public Feature, public TimerClient {
public:
    static constexpr int kPageTimer = 5100;
    static constexpr int kPagePollMs = 200;
    static constexpr int kHintTimer = 6200;
    static constexpr int kHintPollMs = 200;

    explicit CharacterGameFeature(FeatureContext& context);
    ~CharacterGameFeature() override;

    int paneId() const override;
    QWidget* createPaneDialog() override;
    void registerCommands(CommandRouter& router) override;
    void useServices(const ServiceRegistry& services) override;
    void onTimer(int id) override;

    GameSession* session() const { return session_.get(); }
    CHanZiGameDlg* dialog() const { return dialog_; }
    bool buildingPage() const { return pageBuilding_; }
    void start();
    // Command 32970: the hint, after the walk through the table on a worker.
    void hint();
    // Runs the workers' routines before returning (tests on the manual clock).
    void setInlineTasks(bool runInline) { task_.setInline(runInline); }

private:
    void runPage();
    void speak(const QString& text);

    FeatureContext& context_;
    AppPaths paths_;
    std::unique_ptr<TimerHost> timers_;
    QPointer<CHanZiGameDlg> dialog_;
    std::unique_ptr<GameSession> session_;
    bool tablesRead_ = false;
    bool pageBuilding_ = false;
    QObject progress_;
    TextArea* currentText_ = nullptr;
    Speaker* speaker_ = nullptr;
    ModeSwitch* modes_ = nullptr;
    MediaPlayer* player_ = nullptr;
    int pronunciationCounter_ = 0;
    // Last, so that it is destroyed first: it waits for the worker, which
    // posts to progress_.
    IdleTask task_{context_.state.appIdle};
};

} // namespace lumo
