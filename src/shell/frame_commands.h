#pragma once
// The commands that belong to the main window itself, the category switch and
// the application looks. The window implements FrameActions; the rules live here.

#include "core/command_ids.h"
#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/ui_settings.h"
#include "core/command_router.h"

#include <functional>

namespace lumo {

class FrameActions {
public:
    virtual ~FrameActions() = default;
    virtual void openProgramFolder() = 0;
    // Opens a document with the desktop's viewer; false when this computer
    // has no program that shows it.
    virtual bool openDocument(const QString& path) = 0;
    virtual void setRibbonVisible(bool visible) = 0;
    // Sets the volume of the media players and the status-bar slider.
    virtual void applyVolume(int volume) = 0;
    virtual int volumeSliderPosition() const = 0;
    virtual void hideAllPanes() = 0;
    virtual void showModePane(int mode) = 0;
    virtual void applyLook(int lookId) = 0;
    virtual void closeProgram() = 0;
    // Sentence playback stops when the learner leaves sentence learning.
    virtual void stopSentencePlayback() = 0;
    // The speaking practice (and its recogniser) ends when the learner
    // leaves dialogue training.
    virtual void switchOffPractice() = 0;
};


class FrameCommands {
public:
    FrameCommands(AppState& state, UiSettings& settings, NoticeSink& notices, FrameActions& actions,
                  QString helpPath);

    void registerWith(CommandRouter& router);

    // The ribbon's active category changed to `name`.
    void categoryChanged(const QString& name);
    void setLook(int lookId);
    int look() const { return look_; }
    // Called with the look the pupil chose from the menu, to keep it at once.
    void setLookChosen(std::function<void(int)> saver) { lookChosen_ = std::move(saver); }

private:
    AppState& state_;
    UiSettings& settings_;
    NoticeSink& notices_;
    FrameActions& actions_;
    QString helpPath_;
    int look_ = command::LookDefault;
    std::function<void(int)> lookChosen_;
};

} // namespace lumo
