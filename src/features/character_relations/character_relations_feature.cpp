/*
 * Connects the relations commands, the watch on the catalogue's text area and the import panel to
 * the rest of the program. Router commands go to commands_; opening the workspace also starts
 * watch_, which hands back HTML for the view beside the text. The text area and the panes are set
 * in useServices, which gives commands_ and watch_ the same area.
 */
#include "features/character_relations/character_relations_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/mode_switch.h"
#include "features/character_relations/character_import.h"
#include "stores/character_data.h"

namespace lumo {

// The callbacks given to watch_ read view_ and catalogue_, which are initialised after it, so they
// may run only once construction is over.
CharacterRelationsFeature::CharacterRelationsFeature(FeatureContext& context)
    : context_(context), commands_(context.state, context.notices, context.characterData),
      watch_(context.clock, context.state, context.characterData, context.paths.at(PathId::SamePronoHanZiStore),
             RelationsWatch::View{
                 [this](const QString& html) {
                     // Made for the first page and kept when hidden. The QPointer turns null if a
                     // parent destroys the view, and the next page then makes a new one.
                     if (!view_)
                         view_ = new RelationsView(context_.scaleY);
                     view_->showPage(html);
                     if (catalogue_)
                         catalogue_->showBesideText(view_);
                 },
                 [this] {
                     if (catalogue_)
                         catalogue_->showBesideText(nullptr);
                 }})
{
}

CharacterRelationsFeature::~CharacterRelationsFeature()
{
    // Never shown beside the catalogue text, the view has no parent.
    if (view_ && !view_->parent())
        delete view_;
}

int CharacterRelationsFeature::paneId() const
{
    return pane::SentenceExercise;
}

QWidget* CharacterRelationsFeature::createPaneDialog()
{
    import_ = new CharacterImportPanel([this](const QString& text) {
        const CharacterImport result = ImportCharacters(context_.characterData().commonCharacters, text);
        // A text that yields no characters leaves the box as it was; the message is returned
        // either way.
        if (!result.characters.isEmpty())
            context_.combos.setText(command::CharactersToStudy, result.characters);
        return result.message;
    });
    return import_;
}

void CharacterRelationsFeature::registerCommands(CommandRouter& router)
{
    router.add(
        command::CharacterRelations,
        [this] {
            // The order matters: showRelations sets up the activity that the watch then follows.
            commands_.showRelations();
            watch_.start();
        },
        [this] { return CommandState{true, context_.state.activityMode == ActivityCharacterRelations}; });
    router.add(command::ExtractCharacters, [this] { commands_.extractCharacters(); });
    router.add(command::ExtractPhrases, [this] { commands_.extractPhrases(); });
    router.add(command::PickSentences, [this] { commands_.pickSentences(); });
    router.add(
        command::ImportCharacters, [this] { commands_.toggleCharacterImport(); },
        [this] { return CommandState{true, context_.state.appMode == ModeSentenceExercise}; });
}

void CharacterRelationsFeature::offerServices(ServiceRegistry& services)
{
    services.offer<RelationsWorkspace>(this);
}

void CharacterRelationsFeature::useServices(const ServiceRegistry& services)
{
    catalogue_ = services.find<CataloguePane>();
    commands_.setArea(catalogueTextOf(catalogue_));
    // The lambdas keep a plain pointer, so the ModeSwitch must live as long as commands_ may call
    // them.
    if (ModeSwitch* modes = services.find<ModeSwitch>())
        commands_.setPanes([modes](int mode) { modes->showModePane(mode); }, [modes] { modes->hideAllPanes(); });
    watch_.setArea(catalogueTextOf(catalogue_));
}

void CharacterRelationsFeature::pickSentencesAfterSizeChange()
{
    commands_.pickSentencesAfterSizeChange();
}

} // namespace lumo
