#pragma once
// The dictionary window "查字典": the ribbon's "打开" and its three web
// dictionaries, "查字典" in the panes' menus, and the pop-up look-up of a
// selected word (offline when the machine was offline at start-up).

#include "features/dictionary/lookup_rules.h"
#include "features/dictionary/ui/dictionary_window.h"
#include "core/timer_host.h"
#include "core/word_lookup.h"
#include "shell/feature.h"

#include <QPointer>
#include <QRect>
#include <memory>

namespace lumo {

class Speaker;

class DictionaryFeature final : public Feature, public TimerClient, public WordLookUp {
public:
    static constexpr int kPopupTimer = 450;
    static constexpr int kPopupCheckMs = 4000;

    explicit DictionaryFeature(FeatureContext& context);
    ~DictionaryFeature() override;

    // LookUpWord: the window beside the screen's edges on the chosen web
    // dictionary's page for `text` (its start page for an empty text); when
    // the machine was offline at start-up, on the offline entry of `text`
    // if there is one.
    void lookUpWord(const QString& text) override;
    // LookUpSelection: the word of a selection spoken and shown in the pop-up.
    void lookUpSelection(const QString& selection, QWidget* anchor) override;
    // ShowWordPopup: 700 × 500 beside the pointer, closed once the pointer
    // has left it (checked every four seconds).
    void showWordPopup(const QString& word, QWidget* anchor);

    DictionaryEngine engine() const { return engine_; }
    DictionaryWindow* window() const { return window_.get(); }

    // Feature
    void registerCommands(CommandRouter& router) override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void initialise() override;
    void shutDown() override;
    void onTimer(int id) override;

private:
    // The word's page: its offline entry when the machine was offline at
    // start-up and the offline dictionary has it, else `engine`'s page.
    QUrl addressOf(const QString& word, DictionaryEngine engine) const;
    void checkPopup();

    FeatureContext& context_;
    DictionaryEngine engine_ = DictionaryEngine::Bing;
    std::unique_ptr<DictionaryWindow> window_;
    Speaker* speaker_ = nullptr;
    QSize screen_{1920, 1080};
    TimerHost timers_;
    QRect popup_;
};

} // namespace lumo
