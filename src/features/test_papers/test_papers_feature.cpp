/*
 * Runs test papers inside the program, from the menu commands to the session the pupil answers in.
 * generate checks the text, readies the panel and starts a background task; a timer polls until
 * the task has finished, then onTimer takes over its questions and startPaper draws a paper from
 * them. The questions stay in generated_, so countChosen can draw again without generating. The
 * task and this object share cancel_ and result_: the first may be set at any moment, the second
 * is read only after the task has ended.
 */
#include "features/test_papers/test_papers_feature.h"

#include "core/command_router.h"
#include "core/lesson_pane.h"
#include "core/mode_switch.h"
#include "core/speaker.h"
#include "core/study_result.h"
#include "core/text_area.h"
#include "features/test_papers/paper_selection.h"
#include "features/test_papers/test_tables.h"
#include "features/test_papers/ui/test_paper_panel.h"
#include "engines/player/media_players.h"
#include "stores/keyword_store.h"
#include "uikit/web_pane_view.h"

#include <QDateTime>
#include <QMetaObject>
#include <QRandomGenerator>

namespace lumo {

namespace {
// Places in switches_ after the eight kinds, where kind k stands at k - 1.
constexpr int kMasterSwitch = 8;
constexpr int kExtraSwitch = 9;
constexpr int kKindCommands[] = {32986, 32987, 32988, 32989, 32990, 32991, 32992, 32993};
constexpr int kGenerateCommand = 32958;
constexpr int kCancelCommand = 32858;
constexpr int kAllSwitchesCommand = 32859;
constexpr int kSubmitCommand = 32967;
constexpr int kRedoCommand = 32968;
} // namespace

TestPapersFeature::TestPapersFeature(FeatureContext& context)
    : context_(context), paths_(context.paths), timers_(std::make_unique<TimerHost>(context.clock, *this))
{
    switches_.fill(true);
}

TestPapersFeature::~TestPapersFeature()
{
    // The task captures this object and has its cancel flag polled after every question, so
    // setting it makes a running generation end early.
    cancel_ = true;
}

void TestPapersFeature::shutDown()
{
    cancel_ = true;
}

void TestPapersFeature::useServices(const ServiceRegistry& services)
{
    lessons_ = services.find<LessonPane>();
    text_ = lessonTextOf(lessons_);
    speaker_ = services.find<Speaker>();
    MediaPlayers* players = services.find<MediaPlayers>();
    player_ = players ? &players->sentence() : nullptr;
    modes_ = services.find<ModeSwitch>();
    study_ = services.find<StudyRecorder>();
}

QStringList TestPapersFeature::kindLabels() const
{
    QStringList labels;
    for (int k = 0; k < 8; ++k)
        if (switches_[std::size_t(k)])
            labels.append(QuestionKindLabel(k + 1) + QLatin1Char(' '));
    if (switches_[kExtraSwitch])
        labels.append(QStringLiteral("附加题"));
    return labels;
}

void TestPapersFeature::registerCommands(CommandRouter& router)
{
    router.add(kGenerateCommand, [this] { generate(); });
    // Only raises the flag. The task notices it after the question in hand, and onTimer still
    // starts a paper with the questions made so far.
    router.add(kCancelCommand, [this] { cancel_ = true; });
    // Sets every switch to the opposite of the master, whatever the single ones say: with the
    // master on and kind 3 off, one call turns all off and the next turns all on.
    router.add(kAllSwitchesCommand, [this] { switches_.fill(!switches_[kMasterSwitch]); },
               [this] { return CommandState{true, switches_[kMasterSwitch]}; });
    for (int k = 0; k < 8; ++k)
        router.add(
            kKindCommands[k], [this, k] { switches_[std::size_t(k)] = !switches_[std::size_t(k)]; },
            [this, k] { return CommandState{true, switches_[std::size_t(k)]}; });
    router.add(
        kSubmitCommand,
        [this] {
            if (session_)
                session_->submit();
        },
        [this] { return CommandState{session_ && session_->running() && !session_->submitted(), false}; });
    router.add(
        kRedoCommand,
        [this] {
            if (session_)
                session_->redoWrong();
        },
        [this] { return CommandState{session_ && session_->submitted(), false}; });
}

void TestPapersFeature::ensurePanel()
{
    if (panel_)
        return;
    // session_ is made last because it needs the finished panel, so the handlers that use it test
    // for it first.
    TestPaperPanel::Handlers h;
    h.navigation = [this](const QString& url) { return session_ && session_->navigationRequested(url); };
    h.loaded = [this] {
        if (session_)
            session_->pageLoaded();
    };
    h.itemChosen = [this](int n) {
        if (session_)
            session_->itemChosen(n);
    };
    h.submit = [this] {
        if (session_)
            session_->submit();
    };
    h.redo = [this] {
        if (session_)
            session_->redoWrong();
    };
    h.back = [this] {
        if (lessons_)
            lessons_->showPanel(nullptr);
    };
    h.speak = [this](const QString& text) { speak(text); };
    h.countChosen = [this](int count) { countChosen(count); };
    panel_ = new TestPaperPanel(h);
    panel_->showCount(NormalisedPaperCount(context_.settings.paperQuestions));
    session_ = std::make_unique<TestSession>(context_.notices, context_.paths, *panel_);
    session_->setMarkListener([this](const std::vector<QuestionMark>& marks) {
        if (study_)
            for (const QuestionMark& mark : marks)
                study_->recordResult(QuestionStudyResult(mark));
    });
}

void TestPapersFeature::speak(const QString& text)
{
    // A word or character is heard from the pronunciation store ("我们(wo3 men5)");
    // anything else, or a word without a recording, with the voice.
    if (player_ && tables_) {
        QString reading = tables_->wordPinyin.valueOf(text);
        // A single character that has no entry as a word takes its first reading. If there is none
        // either, reading stays empty and the voice speaks.
        if (reading.isEmpty() && text.size() == 1)
            reading = tables_->readings.value(text).value(0);
        if (!reading.isEmpty() && ExtractPronunciation(paths_, pronunciationCounter_, text + QLatin1Char('(') + reading + QLatin1Char(')'))) {
            player_->open(paths_.at(PathId::CurrentPronunciation));
            player_->play();
            return;
        }
    }
    if (speaker_)
        speaker_->speakSentence(text);
}

// The refusals come first, so a refused call changes neither the current paper's id nor the cancel
// flag and starts no task.
void TestPapersFeature::generate()
{
    if (context_.state.appIdle == 0) {
        context_.notices.showNotice(NoticeError, kGeneratingNotice, 1);
        return;
    }
    const QString text = text_ ? text_->text().trimmed() : QString();
    if (text.isEmpty()) {
        if (modes_)
            modes_->showModePane(ModeSentenceLearning);
        context_.notices.showNotice(NoticeError, kNoTestTextNotice, 5);
        return;
    }
    // Loaded once and kept. Until then speak has no readings to look up and uses the voice.
    if (!tables_)
        tables_ = std::make_shared<const TestTables>(TestTables::load(context_.paths, context_.characterData()));
    const QStringList characters = TestCharacters(*tables_, text);
    if (characters.isEmpty()) {
        context_.notices.showNotice(NoticeError, kNoTestCharactersNotice, 5);
        return;
    }
    // Must come before startPaper, which uses session_ without a check, and before the width is
    // read from the panel.
    ensurePanel();
    if (lessons_)
        lessons_->showPanel(panel_);
    if (modes_)
        modes_->showModePane(ModeSentenceLearning);
    testId_ = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    // A flag left set by an earlier cancel would end this run after its first question.
    cancel_ = false;
    std::array<bool, 8> kinds{};
    for (int k = 0; k < 8; ++k)
        kinds[std::size_t(k)] = switches_[std::size_t(k)];
    // A set pageWidth_ wins, then the web view's width if above 200, else 600. A view 1000 wide
    // gives cells of (1000 - 120) / 12 = 73 pixels; one of 150 falls back to 600 and cells of 40.
    const int width = pageWidth_ > 0 ? pageWidth_ : (panel_ && panel_->web()->width() > 200 ? panel_->web()->width() : 600);
    // The task holds its own share of the tables, since g.tables is a plain pointer that must stay
    // valid while it runs.
    auto tables = tables_;
    task_.start([this, characters, kinds, width, tables, text] {
        GenerationContext g;
        g.text = text;
        g.tables = tables.get();
        g.paths = &context_.paths;
        g.pageWidth = width;
        g.random = [](int n) { return int(QRandomGenerator::global()->bounded(n)); };
        g.cancel = &cancel_;
        g.progress = [this](int count, int kind) {
            // Called from the task, so the notice is queued to the thread of context_object_
            // instead of being shown directly.
            QMetaObject::invokeMethod(&context_object_, [this, count, kind] {
                context_.notices.showNotice(NoticeInformation, QStringLiteral("正在生成第%1道试题").arg(count),
                                            kind == 1 ? 3 : 5);
            }, Qt::QueuedConnection);
        };
        result_ = GenerateTestPaper(characters, kinds, g);
    });
    timers_->arm(kGenerationTimer, kGenerationPollMs);
}

void TestPapersFeature::onTimer(int id)
{
    if (id != kGenerationTimer)
        return;
    // Until the task has finished, result_ is the task's to write; the timer stays armed and asks
    // again.
    if (!task_.finished())
        return;
    timers_->kill(kGenerationTimer);
    if (!result_.notice.isEmpty())
        context_.notices.showNotice(NoticeError, result_.notice, 5);
    generated_ = std::move(result_.questions);
    result_ = {};
    startPaper();
}

void TestPapersFeature::startPaper()
{
    const int count = NormalisedPaperCount(context_.settings.paperQuestions);
    std::vector<TestQuestion> paper;
    // The copies keep their number, so a question numbered 12 still opens TestQst12.html when it
    // is shown third. A fresh seed each time lets a redraw choose differently.
    for (int i : SelectQuestions(generated_, count, QRandomGenerator::global()->generate()))
        paper.push_back(generated_[std::size_t(i)]);
    session_->start(paper, testId_, kindLabels(), [](int n) { return int(QRandomGenerator::global()->bounded(n)); });
    if (!paper.empty() && paper.size() < generated_.size())
        context_.notices.showNotice(NoticeInformation, kPaperChosenNotice.arg(paper.size()).arg(generated_.size()), 5);
}

// The setting is stored in any case; a redraw needs a running session and no generation under way,
// as generated_ is about to be replaced then. Before submission, answers "", "", "" allow a
// redraw, while "", "2", "" keep the paper as it is.
void TestPapersFeature::countChosen(int count)
{
    context_.settings.paperQuestions = count;
    // A paper not begun yet, or handed in, is made again with the new count
    // from the same questions; one being answered keeps its questions, the
    // count holds for the next.
    if (session_ && session_->running() && !generating()
        && (session_->submitted()
            || std::all_of(session_->answers().begin(), session_->answers().end(),
                           [](const QString& a) { return a.isEmpty(); }))) {
        // A paper of its own in the study log.
        testId_ = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        startPaper();
    }
}

} // namespace lumo
