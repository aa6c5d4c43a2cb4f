#pragma once
// "试卷" of "汉字学习": a test paper on the characters of the lesson text,
// generated on a worker (timer 5100 waits for it), then taken in the
// sentence-learning pane in place of the lesson catalogue.

#include "core/idle_task.h"
#include "core/timer_host.h"
#include "features/test_papers/question_generators.h"
#include "features/test_papers/test_session.h"
#include "features/test_papers/ui/test_paper_panel.h"
#include "shell/feature.h"

#include <QObject>
#include <QPointer>
#include <array>
#include <atomic>
#include <memory>

namespace lumo {
class LessonPane;
class MediaPlayer;
class ModeSwitch;
class Speaker;
}

namespace lumo {



inline const QString kGeneratingNotice = QStringLiteral("正在生成试题......");
inline const QString kNoTestTextNotice = QStringLiteral("请先设定考试的出题文本。");
inline const QString kNoTestCharactersNotice = QStringLiteral("出题文本中没有常用汉字，无法生成试题。");
// The questions of a paper, and how many were generated.
inline const QString kPaperChosenNotice = QStringLiteral("试卷共%1题（从生成的%2道试题中选出）。");

class TestPapersFeature final : public Feature, public TimerClient {
public:
    static constexpr int kGenerationTimer = 5100;
    static constexpr int kGenerationPollMs = 500;

    explicit TestPapersFeature(FeatureContext& context);
    ~TestPapersFeature() override;

    void registerCommands(CommandRouter& router) override;
    void useServices(const ServiceRegistry& services) override;
    void shutDown() override;
    void onTimer(int id) override;

    TestSession* session() const { return session_.get(); }
    TestPaperPanel* panel() const { return panel_; }
    bool generating() const { return task_.running(); }
    // Every page written with the given width from now on (tests).
    void setPageWidth(int width) { pageWidth_ = width; }

private:
    void generate();
    void ensurePanel();
    QStringList kindLabels() const;
    void speak(const QString& text);
    // A paper of the generated questions, as many as the box says.
    void startPaper();
    void countChosen(int count);

    FeatureContext& context_;
    AppPaths paths_; // the pronunciation entry moves with each word spoken
    int pronunciationCounter_ = 0;
    MediaPlayer* player_ = nullptr;
    std::unique_ptr<TimerHost> timers_;
    std::array<bool, 10> switches_; // the eight kinds, the master switch, the extra questions
    std::shared_ptr<const TestTables> tables_;
    std::atomic<bool> cancel_{false};
    GenerationResult result_; // written by the worker before it is done
    std::vector<TestQuestion> generated_; // every question of the last generation
    QString testId_;
    QObject context_object_;
    QPointer<TestPaperPanel> panel_;
    std::unique_ptr<TestSession> session_;
    int pageWidth_ = 0;
    TextArea* text_ = nullptr;
    LessonPane* lessons_ = nullptr;
    Speaker* speaker_ = nullptr;
    ModeSwitch* modes_ = nullptr;
    StudyRecorder* study_ = nullptr;
    // Last, so that it is destroyed first: it waits for the worker, which
    // writes into the members above.
    IdleTask task_{context_.state.appIdle};
};

} // namespace lumo
