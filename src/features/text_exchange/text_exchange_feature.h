#pragma once
// Texts in and out: import from the clipboard or a text file into the three
// text areas, export to the clipboard, and the append toggle.

#include "features/text_exchange/text_commands.h"
#include "shell/feature.h"
#include "uikit/qt_clipboard.h"

#include <memory>

namespace lumo {

class TextExchangeFeature final : public Feature {
public:
    explicit TextExchangeFeature(FeatureContext& context);

    // Feature
    void registerCommands(CommandRouter& router) override;
    void useServices(const ServiceRegistry& services) override;

private:
    FeatureContext& context_;
    QtClipboard clipboard_;
    QtTextFilePicker picker_;
    std::unique_ptr<TextCommands> commands_;
};

} // namespace lumo
