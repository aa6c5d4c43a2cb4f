/*
 * Makes the lesson pane's dialog available to other features and passes their services into it.
 * createPaneDialog() has to run before the services are exchanged, since the text area is offered,
 * and the callbacks are set, only if the dialog exists. The View offers playback a narrow way to
 * read, highlight and scroll the lesson, and does nothing without a dialog.
 */
#include "lessons_feature.h"

#include "core/command_ids.h"

#include <QScrollBar>

namespace lumo {

LessonsFeature::LessonsFeature(FeatureContext& context) : context_(context) {}

int LessonsFeature::paneId() const
{
    return pane::Lessons;
}

QWidget* LessonsFeature::createPaneDialog()
{
    dialog_ = new CTestDlg(context_.clock, context_.state, context_.paths.at(PathId::SelectedTxtStore));
    // The view holds its own pointer to the dialog, so both must be set together.
    view_.dialog = dialog_;
    return dialog_;
}

void LessonsFeature::offerServices(FeatureServices& services)
{
    if (dialog_)
        services.lessonText = dialog_->textArea();
    services.lessonView = &view_;
    // The dialog is looked up at each call, not captured when the service is offered.
    services.showInLessonPane = [this](QWidget* panel) {
        if (dialog_)
            dialog_->showPanel(panel);
    };
    services.markPlayingCourse = [this](int index) {
        if (dialog_)
            dialog_->MarkPlayingCourse(index);
    };
}

void LessonsFeature::useServices(const FeatureServices& services)
{
    if (!dialog_)
        return;
    // A loaded lesson goes on into the dialogue pane's script box.
    dialog_->setScriptBox(services.scriptBox);
    dialog_->setSpeakSentence(services.speakSentence);
    dialog_->setLookUpWord(services.lookUpWord);
    dialog_->setCourseFiles(services.userCourseFiles);
    dialog_->setOpenScriptEditor(services.openScriptEditor);
}

void LessonsFeature::initialise()
{
    if (dialog_)
        dialog_->InitLessonPane(PaneStyle::from(context_.settings, context_.scaleY));
}

QString LessonsFeature::View::lessonText() const
{
    return dialog ? dialog->textArea()->text() : QString();
}

// The number is 0x1299FF with blue in the high byte: blue 18, green 153, red 255, passed to QColor
// in the order red, green, blue.
void LessonsFeature::View::highlightSentence(const QString& sentence)
{
    // The highlight colour of playback, 0x00BBGGRR 1219071.
    if (dialog)
        dialog->HighlightSentence(sentence, QColor(255, 153, 18));
}

void LessonsFeature::View::resetHighlight()
{
    if (dialog)
        dialog->ClearSentenceHighlight();
}

void LessonsFeature::View::scrollToTop()
{
    if (dialog)
        dialog->textArea()->scrollToTop();
}

void LessonsFeature::View::scrollDownLines(int lines)
{
    if (!dialog)
        return;
    // Each round moves one single step of the scroll bar, which stops by itself at its maximum;
    // zero or a negative count moves nothing.
    for (int i = 0; i < lines; ++i)
        dialog->textArea()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

bool LessonsFeature::View::selectNextLesson()
{
    // False without a dialog, otherwise the dialog's own answer.
    return dialog && dialog->SelectNextLesson();
}

} // namespace lumo
