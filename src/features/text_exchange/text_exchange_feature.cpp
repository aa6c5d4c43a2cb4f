/*
 * Wires the text commands into the program. The constructor builds them with an empty TextAreas,
 * and useServices() later fills in the lesson, catalogue and script areas from the registered
 * services.
 */
#include "text_exchange_feature.h"

#include "core/catalogue_pane.h"
#include "core/command_router.h"
#include "core/dialogue_boxes.h"
#include "core/lesson_pane.h"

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

void TextExchangeFeature::useServices(const ServiceRegistry& services)
{
    // All three areas are passed as one new TextAreas, replacing the empty one from the
    // constructor.
    commands_->setAreas(TextAreas{lessonTextOf(services.find<LessonPane>()), catalogueTextOf(services.find<CataloguePane>()),
                                  scriptBoxOf(services.find<DialogueBoxes>())});
}

} // namespace lumo
