/*
 * Declares the feature behind the lesson pane, which answers other features in two roles. The
 * feature itself is the LessonPane, whose lessonText gives the text widget; the nested View is the
 * LessonTextView, whose lessonText gives the plain text. Both reach the same dialog.
 */
#pragma once
// "句法学习": the lesson catalogue and the text that sentence playback reads.

#include "features/lessons/ui/test_dlg.h"
#include "core/lesson_pane.h"
#include "core/lesson_text_view.h"
#include "shell/feature.h"

#include <QPointer>

namespace lumo {

class LessonsFeature final : public Feature, public LessonPane {
public:
    explicit LessonsFeature(FeatureContext& context);

    CTestDlg* dialog() const { return dialog_; }

    // Feature
    int paneId() const override;
    QWidget* createPaneDialog() override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void initialise() override;

    // LessonPane
    TextArea* lessonText() override;
    void showPanel(QWidget* panel) override;
    void markPlayingCourse(int index) override;

private:
    // The lesson pane's text as sentence playback uses it.
    struct View final : LessonTextView {
        QPointer<CTestDlg> dialog;
        QString lessonText() const override;
        void highlightSentence(const QString& sentence) override;
        void resetHighlight() override;
        void scrollToTop() override;
        void scrollDownLines(int lines) override;
        bool selectNextLesson() override;
    };

    // Held by reference, so the context must outlive the feature.
    FeatureContext& context_;
    QPointer<CTestDlg> dialog_;
    // Has its own pointer to the dialog, set together with dialog_ in createPaneDialog.
    View view_;
};

} // namespace lumo
