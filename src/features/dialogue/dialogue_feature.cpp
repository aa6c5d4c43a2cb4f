/*
 * Builds the speaking practice and links it to commands, the dialogue pane and other features.
 * Commands are registered whether or not the practice exists, and their handlers test for it at
 * each call. The practice itself is made in useServices, which needs the pane's dialog and three
 * services: the speech engine, the sentence speaker and the media players. Dialogue, conversation
 * and reading aloud all work on one shared frame. At shutdown the practice is switched off before
 * the background builders are waited for.
 */
#include "dialogue_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/mode_switch.h"
#include "core/speaker.h"
#include "core/study_result.h"
#include "core/voice_pane_controls.h"
#include "core/word_lookup.h"
#include "engines/player/media_players.h"
#include "core/app_paths.h"
#include "engines/audio_in/microphones.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace lumo {

namespace {

// Used when the context has no glossary. It has static lifetime, so a reference to it stays valid
// as long as the practice lives.
const WordPhraseList kNoGlossary;

// Enabled while the practice exists, checked while `on`.
template <typename On>
CommandState practiceState(const std::unique_ptr<PracticeFrame>& frame, On on)
{
    // `on` runs only when the frame exists, so callers may use frame_ in it unchecked, and
    // reading_ too, which useServices makes together with the frame.
    return CommandState{frame != nullptr, frame != nullptr && on()};
}

} // namespace

// files_ is given dictionary_, and builder_ is given files_. Members are built in the order of
// their declaration, so the class must declare them in this order.
DialogueFeature::DialogueFeature(FeatureContext& context)
    : context_(context), dictionary_(context.paths.at(PathId::AsrWordDict)), files_(context.paths, dictionary_),
      builder_(files_, context.state.modelReady), runner_(context.paths, context.notices),
      lock_(context.paths)
{
    runner_.rememberPupilVoice();
}

DialogueFeature::~DialogueFeature() = default;

void DialogueFeature::registerCommands(CommandRouter& router)
{
    // The state queries keep this reference and read the activity each time, so a check mark
    // follows a practice that ends by itself as well as one ended by its button.
    AppState& state = context_.state;
    router.add(command::StartDialogue, [this] {
        if (single_)
            single_->toggle();
    }, [this, &state] { return practiceState(frame_, [&] { return state.activityMode == ActivitySingleDialogue; }); });
    // One loop serves both roles: 1 is role A, 2 is role B. The role is captured by value, so each
    // handler keeps its own.
    for (const int role : {1, 2})
        router.add(role == 1 ? command::RoleA : command::RoleB, [this, role] {
            if (frame_)
                frame_->setUserRole(role);
        }, [this, role] { return practiceState(frame_, [&] { return frame_->userRole() == role; }); });
    router.add(command::StartConversation, [this] {
        if (conversation_)
            conversation_->toggle();
    }, [this, &state] {
        return practiceState(frame_, [&] { return state.activityMode == ActivitySelectiveConversation; });
    });
    // The keyword boxes are read when the conversation starts.
    for (const int id : kKeywordBoxes)
        router.add(id, [] {});
    router.add(command::SkipLine, [this] {
        if (frame_)
            frame_->skipLine();
    });
    router.add(command::ReadAloud, [this] {
        if (reading_)
            reading_->toggle();
    }, [this, &state] { return practiceState(frame_, [&] { return state.activityMode == ActivityReadingAloud; }); });
    // Kept for the compare button that useServices puts in the voice pane; without it that button
    // is left out.
    router_ = &router;
    router.add(command::ReviewLines, [this] {
        // The lines due are asked for at each call, so the review uses the recorder's present
        // answer. The recorder is an optional service, hence the second test.
        if (reading_ && study_)
            reading_->review(study_->dueToday(StudyKind::Line));
    }, [this] { return CommandState{reading_ != nullptr && study_ != nullptr, reading_ && reading_->reviewing()}; });
    router.add(command::CompareLine, [this] {
        if (frame_ && comparison_)
            comparison_->compare(frame_->turn().recordedLine(), frame_->turn().recording());
    }, [this] { return CommandState{comparison_ != nullptr, false}; });
    router.add(command::Demonstration, [this] {
        if (reading_)
            reading_->toggleDemonstration();
    }, [this] { return practiceState(frame_, [&] { return reading_->demonstration(); }); });
}

int DialogueFeature::paneId() const
{
    return pane::Dialogue;
}

// Must run before offerServices and useServices, as both look at dialog_ and leave things out
// while it is null.
QWidget* DialogueFeature::createPaneDialog()
{
    dialog_ = new CHanZiTieDlg;
    return dialog_;
}

void DialogueFeature::offerServices(ServiceRegistry& services)
{
    // The text boxes are offered only if a dialog holds them; the speaking practice is offered in
    // either case, and practiseLine, for one, does nothing while there is no practice.
    if (dialog_)
        services.offer<DialogueBoxes>(this);
    services.offer<SpeakingPractice>(this);
}

TextArea* DialogueFeature::scriptBox()
{
    return dialog_ ? dialog_->scriptBox() : nullptr;
}

// The names come from the service: its character list is this pane's dialogue log, and its chosen
// words are the score log. Text put there shares the boxes with the practice, which works on the
// same dialog.
TextArea* DialogueFeature::characterList()
{
    return dialog_ ? dialog_->dialogueLog() : nullptr;
}

TextArea* DialogueFeature::chosenWords()
{
    return dialog_ ? dialog_->scoreLog() : nullptr;
}

void DialogueFeature::highlightInCharacterList(const QString& text)
{
    if (dialog_)
        dialog_->HighlightText(2, text, QColor(255, 153, 18));
}

void DialogueFeature::switchOffPractice()
{
    if (frame_)
        frame_->switchOff();
}

void DialogueFeature::stopPractice()
{
    if (frame_)
        frame_->stopPractice();
}

void DialogueFeature::practiseLine(const StudyItem& line)
{
    if (!reading_)
        return;
    if (modes_)
        modes_->enterMode(ModeDialogue);
    // A review going on must end before the single line can start its own: review is then called
    // twice, first with nothing, then with the line. Otherwise only the second call is made.
    if (reading_->reviewing())
        reading_->review({}); // ends the review going on
    reading_->review({line});
}

void DialogueFeature::useServices(const ServiceRegistry& services)
{
    if (!dialog_)
        return;
    // Speaking and word look-up are set before the test for the engine, so the pane has these two
    // even when no practice can be made.
    dialog_->setSpeakSentence(speakingWith(services.find<Speaker>()));
    dialog_->setLookUpWord(lookingUpWith(services.find<WordLookUp>()));
    study_ = services.find<StudyRecorder>();
    modes_ = services.find<ModeSwitch>();
    CSREngine* engine = services.find<CSREngine>();
    SentenceSpeaker* speaker = services.find<SentenceSpeaker>();
    MediaPlayers* players = services.find<MediaPlayers>();
    // If one of the three is missing, frame_ and all that rests on it stay null: the practice
    // commands are disabled and their handlers do nothing.
    if (!engine || !speaker || !players)
        return;
    // Order matters from here on: the frame is built on these parts, and the three kinds of
    // practice on the frame. The microphones are passed as a function, so they can be counted when
    // needed instead of once at start-up.
    parts_ = std::make_unique<PracticeParts>(PracticeParts{
        context_.state, context_.notices, context_.status, *engine, *speaker, players->sentence(), *dialog_, runner_,
        files_, builder_, context_.glossary ? *context_.glossary : kNoGlossary, [] { return microphoneCount(); },
        &lock_, study_});
    frame_ = std::make_unique<PracticeFrame>(context_.clock, *parts_);
    single_ = std::make_unique<SingleDialogue>(context_.clock, *frame_);
    conversation_ = std::make_unique<SelectiveConversation>(context_.clock, *frame_, context_.combos,
                                                            context_.paths.at(PathId::UserTxtStore),
                                                            context_.paths.at(PathId::MainTextStore));
    reading_ = std::make_unique<ReadingAloud>(context_.clock, *frame_);
    // Plays through the same sentence player that the practice was given, so the two share one
    // player rather than each having its own.
    comparison_ = std::make_unique<LineComparison>(context_.clock, context_.paths.at(PathId::CompareWav),
                                                   players->sentence(), *speaker, context_.notices);
    // The same command in the voice pane, where the pupil listens.
    VoicePaneControls* voicePane = services.find<VoicePaneControls>();
    if (voicePane && router_) {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 2, 4, 2);
        auto* compare = new QPushButton(QStringLiteral("对比"), row);
        compare->setToolTip(QStringLiteral("先播放你刚才说的这一句，再播放示范朗读"));
        // The click goes through the router, so button and command run one handler. The button is
        // also the connection's context, so the connection ends with it.
        QObject::connect(compare, &QPushButton::clicked, compare,
                         [router = router_] { router->execute(command::CompareLine); });
        layout->addWidget(compare);
        layout->addStretch(1);
        voicePane->addControls(row);
    }
}

void DialogueFeature::initialise()
{
    if (dialog_)
        dialog_->InitReadingPanel(PaneStyle::from(context_.settings, context_.scaleY));
    // The first learner's line would otherwise wait for it.
    builder_.loadDictionary();
}

void DialogueFeature::shutDown()
{
    // Switched off first, so that a practice still going on does not ask for new work while the
    // builders are waited for.
    if (frame_)
        frame_->switchOff();
    if (conversation_)
        conversation_->optionsBuilder().waitForIdle();
    // Waited for even without a practice, since initialise() calls on the builder to load the
    // dictionary in any case, and its work uses members that are destroyed with this object.
    builder_.waitForIdle();
}

} // namespace lumo
