#pragma once
// One capability the pupil sees, as the shell drives it. The composition
// root creates every feature with a FeatureContext, then asks each for its
// commands, its page-command words and its pane; features that need each
// other meet through the interfaces of core/ they offer and find in a
// ServiceRegistry, never through each other's classes.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/ribbon_combos.h"
#include "core/status_display.h"
#include "core/text_area.h"
#include "core/timer_host.h"
#include "core/ui_settings.h"
#include "shell/service_registry.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace lumo {

class CommandRouter;
class PageCommandDispatcher;
class ProcessRegistry;
struct WordPhraseList;
struct CharacterData;

// What every feature may use. Everything outlives the features.
struct FeatureContext {
    TimerClock& clock;
    AppState& state;
    UiSettings& settings;
    NoticeSink& notices;
    const AppPaths& paths;
    ProcessRegistry& processes;
    // The ribbon's combo boxes (voice lists, speed).
    RibbonCombos& combos;
    // The status bar's recognition state, level and voice note.
    StatusDisplay& status;
    // Layouts scale by the screen height against 1080 pixels.
    double scaleY = 1.0;
    // The word and phrase glossary, filled during start-up.
    const WordPhraseList* glossary = nullptr;
    // The character tables, read once on first use for every feature of the
    // character half (a few hundred milliseconds).
    std::function<const CharacterData&()> characterData;
};

class Feature {
public:
    virtual ~Feature() = default;

    // Adds the feature's commands, with their update states.
    virtual void registerCommands(CommandRouter& router) { (void)router; }
    // Attaches handlers to the page-command words the feature runs.
    virtual void registerPageWords(PageCommandDispatcher& dispatcher) { (void)dispatcher; }
    // The pane the feature fills (an id of the pane table), 0 for none.
    virtual int paneId() const { return 0; }
    // The dialog for that pane; the pane takes ownership. Called once.
    virtual QWidget* createPaneDialog() { return nullptr; }
    // The main window's central view, if this feature fills it; the window
    // takes ownership. Called once.
    virtual QWidget* createCentralView() { return nullptr; }

    // Two steps after every feature exists: first each offers the
    // interfaces it implements (`services.offer<LessonPane>(this)`), then
    // each finds what it needs from the others (`services.find<Speaker>()`,
    // null when nobody offers it).
    virtual void offerServices(ServiceRegistry& services) { (void)services; }
    virtual void useServices(const ServiceRegistry& services) { (void)services; }

    // Start-up, once the interface settings are read and the voice runs.
    virtual void initialise() {}
    // The volume of the status-bar slider, 0 to 200.
    virtual void applyVolume(int volume) { (void)volume; }
    // The program ends: stop what runs. Called for every feature before
    // any is destroyed.
    virtual void shutDown() {}
};

} // namespace lumo
