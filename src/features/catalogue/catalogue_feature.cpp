/*
 * Connects the catalogue dialog to the rest of the program: the save command, the pane, and the
 * services it offers and uses. The dialog exists only after createPaneDialog(), so
 * offerServices(), useServices() and initialise() do nothing when called before it.
 */
#include "catalogue_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/dialogue_boxes.h"
#include "core/lesson_pane.h"
#include "core/speaker.h"
#include "core/word_lookup.h"

namespace lumo {

CatalogueFeature::CatalogueFeature(FeatureContext& context)
    : context_(context),
      library_(context.paths.at(PathId::MainTextStore), context.paths.at(PathId::UserTxtStore),
               context.paths.at(PathId::TempTopicStore))
{
}

void CatalogueFeature::registerCommands(CommandRouter& router)
{
    // The dialog is looked up when the command runs, not when it is registered, so registration
    // may come before the pane is created.
    router.add(command::SaveToLibrary, [this] {
        if (dialog_)
            dialog_->SaveToLibrary();
    });
}

int CatalogueFeature::paneId() const
{
    return pane::Catalogue;
}

QWidget* CatalogueFeature::createPaneDialog()
{
    // The dialog keeps a reference to library_, so this feature must outlive it. The QPointer
    // turns null once the dialog is deleted.
    dialog_ = new CMainPlaylistDlg(context_.clock, context_.state, context_.notices, library_);
    return dialog_;
}

void CatalogueFeature::offerServices(ServiceRegistry& services)
{
    if (dialog_)
        services.offer<CataloguePane>(this);
}

void CatalogueFeature::useServices(const ServiceRegistry& services)
{
    // The texts loaded here follow into sentence learning and the dialogue pane.
    if (!dialog_)
        return;
    dialog_->setFollowers(lessonTextOf(services.find<LessonPane>()), scriptBoxOf(services.find<DialogueBoxes>()));
    dialog_->setTextActions(
        TextActions{lookingUpWith(services.find<WordLookUp>()), speakingWith(services.find<Speaker>())});
}

void CatalogueFeature::initialise()
{
    if (dialog_)
        dialog_->InitCatalogue(PaneStyle::from(context_.settings, context_.scaleY));
}

TextArea* CatalogueFeature::catalogueText()
{
    // Others get the wrapper rather than the text box itself, so that text they put in also clears
    // the remembered origin key.
    return dialog_ ? dialog_->areaForOthers() : nullptr;
}

void CatalogueFeature::showBesideText(QWidget* panel)
{
    if (dialog_)
        dialog_->setSidePanel(panel);
}

} // namespace lumo
