#include "dialogue_feature.h"

#include "core/command_ids.h"

namespace lumo {

DialogueFeature::DialogueFeature(FeatureContext& context) : context_(context) {}

int DialogueFeature::paneId() const
{
    return pane::Dialogue;
}

QWidget* DialogueFeature::createPaneDialog()
{
    dialog_ = new CHanZiTieDlg;
    return dialog_;
}

void DialogueFeature::offerServices(FeatureServices& services)
{
    if (dialog_)
        services.scriptBox = dialog_->scriptBox();
}

void DialogueFeature::useServices(const FeatureServices& services)
{
    if (dialog_)
        dialog_->setSpeakSentence(services.speakSentence);
}

void DialogueFeature::initialise()
{
    if (dialog_)
        dialog_->InitReadingPanel(PaneStyle::from(context_.settings, context_.scaleY));
}

} // namespace lumo
