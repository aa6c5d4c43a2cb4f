#pragma once
// Course media: a medium of the course folder opened from the catalogue
// ("KaleoSoftPlayLocalFile"), its text in the central view following the
// course player, the view's commands in its context menu, saying each
// sentence after the course, and the subtitle editor in pane 615.

#include "core/user_courses.h"
#include "features/course_media/course_view.h"
#include "features/course_media/local_course.h"
#include "features/course_media/script_editor.h"
#include "features/course_media/sentence_check.h"
#include "features/course_media/ui/create_script_dlg.h"
#include "features/course_media/ui/lumo_hanzi_view.h"
#include "shell/feature.h"

#include <QPointer>
#include <memory>

class QMenu;

namespace lumo {

class LessonPane;
class ModeSwitch;
class Speaker;
class WordLookUp;

inline const QString kCheckStarted = QStringLiteral("跟读检查：每句放完后请读出这一句，读对了才继续。");
inline const QString kCheckNeedsText = QStringLiteral("没有可以朗读的句子！");

class CourseMediaFeature final : public Feature, public UserCourses {
public:
    explicit CourseMediaFeature(FeatureContext& context);
    ~CourseMediaFeature() override;

    // The reaction to "KaleoSoftPlayLocalFile": the medium the catalogue chose.
    void playLocalCourse();
    // Saying each sentence after the course, on or off; on, it begins with
    // `record` (SentenceInProgress), by default the one in progress now. The
    // choice is kept in the settings, and a course opened while it is on
    // starts with it.
    void toggleSentenceCheck(int record = -1);

    // UserCourses
    QStringList userCourseFiles() const override;
    void openScriptEditor(const QString& mediaPath) override;

    CLumoHanZiView* view() const { return view_; }
    CourseView* courseView() const { return courseView_.get(); }
    SentenceCheck* sentenceCheck() const { return check_.get(); }
    ScriptEditor* scriptEditor() const { return editor_.get(); }
    CCreateScriptDlg* editorDialog() const { return editorDialog_; }
    MediaPlayer* coursePlayer() const { return course_; }
    // The view's context menu, owned by the caller.
    QMenu* createViewMenu(QWidget* parent);

    // Feature
    void registerCommands(CommandRouter& router) override;
    void registerPageWords(PageCommandDispatcher& dispatcher) override;
    int paneId() const override;
    QWidget* createPaneDialog() override;
    QWidget* createCentralView() override;
    void offerServices(ServiceRegistry& services) override;
    void useServices(const ServiceRegistry& services) override;
    void initialise() override;
    void shutDown() override;

private:
    class Steps;
    struct CheckRecogniser;
    // Starts the sentence check with `record` (false when it did not start).
    bool startSentenceCheck(int record);
    void chooseFontSize();
    void chooseColour(bool background);

    FeatureContext& context_;
    QPointer<CLumoHanZiView> view_;
    QPointer<QWidget> editorPane_;
    QPointer<CCreateScriptDlg> editorDialog_;
    std::unique_ptr<CourseView> courseView_;
    std::unique_ptr<ScriptEditor> editor_;
    std::unique_ptr<EditorAlignment> editorAlignment_;
    std::unique_ptr<Steps> steps_;
    std::unique_ptr<CheckRecogniser> recogniser_;
    std::unique_ptr<SentenceCheckParts> checkParts_;
    std::unique_ptr<SentenceCheck> check_;
    MediaPlayer* course_ = nullptr;
    LessonPane* lessons_ = nullptr;
    StudyRecorder* study_ = nullptr;
    ModeSwitch* modes_ = nullptr;
    WordLookUp* lookUp_ = nullptr;
    Speaker* speaker_ = nullptr;
};

} // namespace lumo
