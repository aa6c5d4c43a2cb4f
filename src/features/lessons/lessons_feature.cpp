/*
 * Joins the lesson pane to the other features: it creates the dialog, offers two services over it
 * and gives it callbacks made from services found elsewhere. The dialog has to exist before
 * useServices and initialise, which do nothing without it. Later calls are passed on to the dialog
 * after a null check, as a QPointer turns null once the dialog is destroyed.
 */
#include "lessons_feature.h"

#include "core/command_ids.h"
#include "core/dialogue_boxes.h"
#include "core/speaker.h"
#include "core/user_courses.h"
#include "core/word_lookup.h"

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
    view_.dialog = dialog_;
    return dialog_;
}

void LessonsFeature::offerServices(ServiceRegistry& services)
{
    services.offer<LessonPane>(this);
    // The view is a member, so its address holds as long as the feature lives, with or without a
    // dialog.
    services.offer<LessonTextView>(&view_);
}

void LessonsFeature::useServices(const ServiceRegistry& services)
{
    if (!dialog_)
        return;
    // A loaded lesson goes on into the dialogue pane's script box.
    dialog_->setScriptBox(scriptBoxOf(services.find<DialogueBoxes>()));
    dialog_->setSpeakSentence(speakingWith(services.find<Speaker>()));
    dialog_->setLookUpWord(lookingUpWith(services.find<WordLookUp>()));
    // The callbacks keep this raw pointer, so the service must outlive their use. They must be set
    // before initialise: the tree gets its course folder only if the file callback is there when
    // it is built.
    if (UserCourses* courses = services.find<UserCourses>()) {
        dialog_->setCourseFiles([courses] { return courses->userCourseFiles(); });
        dialog_->setOpenScriptEditor([courses](const QString& media) { courses->openScriptEditor(media); });
    }
}

TextArea* LessonsFeature::lessonText()
{
    return dialog_ ? dialog_->textArea() : nullptr;
}

void LessonsFeature::showPanel(QWidget* panel)
{
    if (dialog_)
        dialog_->showPanel(panel);
}

void LessonsFeature::markPlayingCourse(int index)
{
    if (dialog_)
        dialog_->MarkPlayingCourse(index);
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

// 1219071 is 0x1299FF: red 0xFF = 255, green 0x99 = 153, blue 0x12 = 18.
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
    // A "line" is one single step of the scroll bar; at the bottom further steps change nothing.
    for (int i = 0; i < lines; ++i)
        dialog->textArea()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

bool LessonsFeature::View::selectNextLesson()
{
    return dialog && dialog->SelectNextLesson();
}

} // namespace lumo
