/*
 * Ties the dictation commands to one Dictation object and puts its controls on the voice pane. The
 * commands are registered against a pointer that is still null; useServices creates the object
 * later, so the handlers look it up when they run. A control in the bar executes a command id
 * through the stored router, the handler changes the Dictation, and the bar reads the outcome back
 * through the same router's states. The interval and readings handlers also fetch their value from
 * the bar, since a command carries nothing but its id.
 */
#include "dictation_feature.h"

#include "core/command_ids.h"
#include "core/dictation_text.h"
#include "core/voice_pane_controls.h"
#include "engines/voice/sr_engine.h"

namespace lumo {

DictationFeature::DictationFeature(FeatureContext& context) : context_(context) {}

void DictationFeature::registerCommands(CommandRouter& router)
{
    // Kept for useServices, which hands it to the bar's callbacks and creates nothing while it is
    // null.
    router_ = &router;
    // Wraps an action so that dictation_ is tested at the moment the command runs. A command
    // issued before useServices has succeeded does nothing instead of dereferencing null.
    const auto when = [this](auto&& action) {
        return [this, action] {
            if (dictation_)
                action(*dictation_);
        };
    };
    // Starting also depends on the voice mode being shown; the states registered below need no
    // more than an existing Dictation.
    router.add(command::Dictate, when([](Dictation& d) { d.toggle(); }), [this] {
        return CommandState{dictation_ && context_.state.appMode == ModeVoice, dictation_ && dictation_->running()};
    });
    router.add(command::DictationPause, when([](Dictation& d) { d.togglePause(); }),
               [this] { return CommandState{dictation_ != nullptr, dictation_ && dictation_->paused()}; });
    router.add(command::SmartInterval, when([](Dictation& d) { d.toggleSmartInterval(); }),
               [this] { return CommandState{dictation_ != nullptr, dictation_ && dictation_->smartLevel() > 0}; });
    // Kept in the settings, like the program's other switches.
    router.add(command::DictationHideText, when([this](Dictation& d) {
        // The setting is flipped first and the box then follows the setting, so the stored value
        // and the visible state stay equal.
        context_.settings.hideDictationText = d.hideText() ? 0 : 1;
        d.setHideText(context_.settings.hideDictationText != 0);
    }), [this] { return CommandState{dictation_ != nullptr, dictation_ && dictation_->hideText()}; });
    // The ids are consecutive, so the offset gives the level: the first id is level 1, the one
    // three further on is level 4. Each handler captures its own copy of the level.
    for (int id = command::SmartIntervalFirst; id <= command::SmartIntervalLast; ++id) {
        const int level = id - command::SmartIntervalFirst + 1;
        router.add(id, when([level](Dictation& d) { d.setSmartLevel(level); }), [this, level] {
            return CommandState{dictation_ != nullptr, dictation_ && dictation_->smartLevel() == level};
        });
    }
    // Without the bar (the pane gave it up) the boxes are gone: nothing changes.
    router.add(command::DictationInterval, when([this](Dictation& d) {
        if (bar_)
            d.setIntervalText(bar_->comboText(command::DictationInterval));
    }));
    router.add(command::DictationRepeats, when([this](Dictation& d) {
        if (bar_)
            d.setRepeatsText(bar_->comboText(command::DictationRepeats));
    }));
}

void DictationFeature::useServices(const ServiceRegistry& services)
{
    // Without all three services and the router dictation_ stays null, and the commands remain
    // harmless no-ops.
    CSREngine* engine = services.find<CSREngine>();
    DictationTextBox* box = services.find<DictationTextBox>();
    VoicePaneControls* pane = services.find<VoicePaneControls>();
    if (!engine || !box || !pane || !router_)
        return;
    dictation_ = std::make_unique<Dictation>(context_.clock, context_.notices, *engine);
    dictation_->setTextBox(box);
    dictation_->setHideText(context_.settings.hideDictationText != 0);
    // Created after the Dictation has its text box and hide setting, because the bar's constructor
    // already asks for the command states. The callbacks go through this object's router_, so the
    // bar must not outlive the feature. bar_ is a QPointer and turns null by itself when the bar
    // is deleted.
    bar_ = new DictationBar([this](int id) { router_->execute(id); },
                            [this](int id) { return router_->state(id); });
    pane->addControls(bar_);
}

void DictationFeature::shutDown()
{
    // toggle() both starts and stops; without the running() test, shutting down would start a
    // dictation.
    if (dictation_ && dictation_->running())
        dictation_->toggle();
}

} // namespace lumo
