#include "lessons_feature.h"

#include "core/command_ids.h"

namespace lumo {

LessonsFeature::LessonsFeature(FeatureContext& context) : context_(context) {}

int LessonsFeature::paneId() const
{
    return pane::Lessons;
}

QWidget* LessonsFeature::createPaneDialog()
{
    dialog_ = new CTestDlg(context_.clock, context_.state, context_.paths.at(PathId::SelectedTxtStore));
    return dialog_;
}

void LessonsFeature::offerServices(FeatureServices& services)
{
    if (dialog_)
        services.lessonText = dialog_->textArea();
}

void LessonsFeature::useServices(const FeatureServices& services)
{
    if (!dialog_)
        return;
    // A loaded lesson goes on into the dialogue pane's script box.
    dialog_->setScriptBox(services.scriptBox);
    dialog_->setSpeakSentence(services.speakSentence);
}

void LessonsFeature::initialise()
{
    if (dialog_)
        dialog_->InitLessonPane(PaneStyle::from(context_.settings, context_.scaleY));
}

} // namespace lumo
