/*
 * Turns window commands into changes of the shared state and settings, then has the window carry
 * them out through FrameActions. Commands arrive through handlers registered on the router, while
 * a category change comes in as a direct call. A new setting is stored before the window is told,
 * so a command state read afterwards matches what is shown.
 */
#include "frame_commands.h"

#include "shell/category_switch.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace lumo {

FrameCommands::FrameCommands(AppState& state, UiSettings& settings, NoticeSink& notices, FrameActions& actions,
                             QString helpPath)
    : state_(state), settings_(settings), notices_(notices), actions_(actions), helpPath_(std::move(helpPath))
{
}

// The handlers capture this object, so it must live as long as the router may run them.
void FrameCommands::registerWith(CommandRouter& router)
{
    router.add(command::Help, [this] {
        if (!QFileInfo::exists(helpPath_))
            notices_.showNotice(NoticeError, QStringLiteral("帮助文件不存在！"), 3);
        else if (!actions_.openDocument(helpPath_))
            notices_.showNotice(NoticeWarning,
                                QStringLiteral("这台电脑上没有能打开 PDF 文件的程序，请先安装一个 PDF 阅读器。帮助文件在：%1")
                                    .arg(QDir::toNativeSeparators(helpPath_)),
                                15);
    });
    router.add(command::Update,
               [this] { notices_.showNotice(NoticeInformation, QStringLiteral("您的软件不需要更新！"), 5); });
    router.add(
        command::ToggleRibbon,
        [this] {
            settings_.ribbonVisible = settings_.ribbonVisible ? 0 : 1;
            actions_.setRibbonVisible(settings_.ribbonVisible != 0);
        },
        [this] { return CommandState{true, settings_.ribbonVisible != 0}; });
    router.add(command::OpenProgramFolder, [this] { actions_.openProgramFolder(); });
    router.add(command::ApplyVolume, [this] { actions_.applyVolume(settings_.volume); });
    // The command carries no value, so the slider position is read back, limited to 0 to 200 and
    // stored before it is applied.
    router.add(command::VolumeSlider, [this] {
        settings_.volume = std::clamp(actions_.volumeSliderPosition(), 0, 200);
        actions_.applyVolume(settings_.volume);
    });
    router.add(command::TextHomePage, [this] {
        state_.appMode = ModeNone;
        state_.activityMode = ActivityTextHomePage;
        actions_.hideAllPanes();
    });
    router.add(command::Exit, [this] { actions_.closeProgram(); });
    // Each handler keeps its own copy of id, since the loop variable is gone by the time it runs.
    // Comparing it with look_ marks one look as chosen.
    for (int id = command::LookFirst; id <= command::LookLast; ++id)
        router.add(
            id,
            [this, id] {
                setLook(id);
                if (lookChosen_)
                    lookChosen_(look_);
            },
            [this, id] { return CommandState{true, look_ == id}; });
}

void FrameCommands::categoryChanged(const QString& name)
{
    if (state_.appIdle.load() == 0)
        return;
    const auto mode = modeForCategory(name);
    // An empty mode compares unequal to both modes, so a category without a pane stops playback
    // and practice even though appMode stays.
    if (mode != ModeSentenceLearning)
        actions_.stopSentencePlayback();
    if (mode != ModeDialogue)
        actions_.switchOffPractice();
    if (mode)
        state_.appMode = *mode;
    // An unknown category keeps the mode, and so shows the same pane again.
    actions_.showModePane(state_.appMode);
}

// An id outside the look range falls back to the default. lookChosen_ is called by the menu
// handler and not here, so a direct call does not report a choice.
void FrameCommands::setLook(int lookId)
{
    if (lookId < command::LookFirst || lookId > command::LookLast)
        lookId = command::LookDefault;
    look_ = lookId;
    actions_.applyLook(lookId);
}

} // namespace lumo
