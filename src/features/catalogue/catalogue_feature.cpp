#include "catalogue_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"

namespace lumo {

CatalogueFeature::CatalogueFeature(FeatureContext& context)
    : context_(context),
      library_(context.paths.at(PathId::MainTextStore), context.paths.at(PathId::UserTxtStore),
               context.paths.at(PathId::TempTopicStore))
{
}

void CatalogueFeature::registerCommands(CommandRouter& router)
{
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
    dialog_ = new CMainPlaylistDlg(context_.clock, context_.state, context_.notices, library_);
    return dialog_;
}

void CatalogueFeature::offerServices(FeatureServices& services)
{
    if (!dialog_)
        return;
    services.catalogueText = dialog_->areaForOthers();
    services.showBesideCatalogueText = [this](QWidget* panel) {
        if (dialog_)
            dialog_->setSidePanel(panel);
    };
}

void CatalogueFeature::useServices(const FeatureServices& services)
{
    // The texts loaded here follow into sentence learning and the dialogue pane.
    if (!dialog_)
        return;
    dialog_->setFollowers(services.lessonText, services.scriptBox);
    dialog_->setTextActions(TextActions{services.lookUpWord, services.speakSentence});
}

void CatalogueFeature::initialise()
{
    if (dialog_)
        dialog_->InitCatalogue(PaneStyle::from(context_.settings, context_.scaleY));
}

} // namespace lumo
