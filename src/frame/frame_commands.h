#pragma once
// The commands that belong to the main window itself, the category switch and
// the application looks. The window implements FrameActions; the rules live here.

#include "app/app_state.h"
#include "app/notice_sink.h"
#include "app/ui_settings.h"
#include "frame/command_router.h"

namespace lumo {

class FrameActions {
public:
    virtual ~FrameActions() = default;
    virtual void openProgramFolder() = 0;
    // Opens a document with the desktop's viewer.
    virtual void openDocument(const QString& path) = 0;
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
};

namespace command {
constexpr int Exit = 57665;
constexpr int About = 57664;
constexpr int Help = 32861;
constexpr int Update = 32867;
constexpr int ToggleRibbon = 32876;
constexpr int OpenProgramFolder = 32839;
constexpr int ApplyVolume = 32850;
constexpr int VolumeSlider = 32844;
constexpr int TextHomePage = 32911;
constexpr int LookFirst = 215;
constexpr int LookLast = 219;
constexpr int LookDefault = 216;
} // namespace command

class FrameCommands {
public:
    FrameCommands(AppState& state, UiSettings& settings, NoticeSink& notices, FrameActions& actions,
                  QString helpPath);

    void registerWith(CommandRouter& router);

    // The ribbon's active category changed to `name`.
    void categoryChanged(const QString& name);
    void setLook(int lookId);
    int look() const { return look_; }

private:
    AppState& state_;
    UiSettings& settings_;
    NoticeSink& notices_;
    FrameActions& actions_;
    QString helpPath_;
    int look_ = command::LookDefault;
};

} // namespace lumo
