/*
 * Creates the text commands with no areas at first and hands them the real ones in useServices;
 * until then there is no area to import into or export from.
 */
#include "text_exchange_feature.h"

#include "core/command_router.h"

namespace lumo {

TextExchangeFeature::TextExchangeFeature(FeatureContext& context)
    : context_(context),
      commands_(std::make_unique<TextCommands>(context.state, context.notices, clipboard_, picker_, TextAreas{},
                                               context.paths.programFolder()))
{
}

void TextExchangeFeature::registerCommands(CommandRouter& router)
{
    commands_->registerWith(router);
}

void TextExchangeFeature::useServices(const FeatureServices& services)
{
    // Replaces all three areas at once.
    commands_->setAreas(TextAreas{services.lessonText, services.catalogueText, services.scriptBox});
}

} // namespace lumo
