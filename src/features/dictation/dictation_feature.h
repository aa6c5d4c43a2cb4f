#pragma once
// Dictation in "语音库": its commands, and its controls on the voice pane
// above the text box the voice reads from.

#include "features/dictation/dictation.h"
#include "features/dictation/ui/dictation_bar.h"
#include "shell/feature.h"

#include <QPointer>
#include <memory>

namespace lumo {

class DictationFeature final : public Feature {
public:
    explicit DictationFeature(FeatureContext& context);

    // Null until the voice feature offered its engine and text box.
    Dictation* dictation() const { return dictation_.get(); }
    DictationBar* bar() const { return bar_; }

    // Feature
    void registerCommands(CommandRouter& router) override;
    void useServices(const ServiceRegistry& services) override;
    void shutDown() override;

private:
    FeatureContext& context_;
    CommandRouter* router_ = nullptr;
    QPointer<DictationBar> bar_;
    std::unique_ptr<Dictation> dictation_;
};

} // namespace lumo
