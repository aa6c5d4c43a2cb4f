/*
 * Joins the character cards, the stroke window and the writing pad in one pane, and feeds the
 * characters due for review to the pad. createPaneDialog builds the widgets and the card session,
 * and useServices then connects the player, the study record and the mode switch, so the pad must
 * exist by then for its results to be recorded. In a review, reviewNext puts a character on the
 * pad, and the pad's callback records the result and asks the queue for the next one.
 */
#include "features/characters/characters_feature.h"

#include "core/command_ids.h"
#include "core/command_router.h"
#include "core/dialogue_boxes.h"
#include "core/mode_switch.h"
#include "core/relations_workspace.h"
#include "core/study_result.h"
#include "engines/player/media_players.h"
#include "engines/audio_in/microphones.h"
#include "engines/command_words/command_listener.h"
#include "engines/recogniser/pronunciation_dictionary.h"
#include "features/characters/card_hearing.h"
#include "features/characters/stroke_data.h"
#include "features/characters/ui/card_pane.h"
#include "features/characters/ui/stroke_window.h"
#include "features/characters/ui/writing_pad.h"
#include "stores/character_data.h"
#include "stores/keyword_store.h"

#include <QRandomGenerator>

namespace lumo {

namespace {
// The stroke window's side for 小图, 普通 and 大图.
constexpr int kAnimationSides[] = {300, 400, 560};
} // namespace

// The header declares dictionary_ before words_, so the dictionary exists when the listener is
// built on it. Destruction runs the other way: hearing_ goes first, then words_, then dictionary_.
// Keep that order of members.
CharactersFeature::CharactersFeature(FeatureContext& context)
    : context_(context), speaker_(context.paths),
      dictionary_(std::make_unique<PronunciationDictionary>(context.paths.at(PathId::AsrWordDict))),
      words_(std::make_unique<CommandListener>(context.paths, *dictionary_, context.processes, context.notices))
{
    words_->setMicrophoneCount([] { return microphoneCount(); });
    words_->setEndSilenceFrames(kSentenceAnswerEndSilenceFrames);
    hearing_ = std::make_unique<CardHearing>(*words_, context.paths, [] { return microphoneCount(); });
}

// Defaulted here because the unique_ptr members need the full types, which the header only
// declares.
CharactersFeature::~CharactersFeature() = default;

CardPane* CharactersFeature::pane() const
{
    return pane_;
}

WritingPad* CharactersFeature::pad() const
{
    return pad_;
}

int CharactersFeature::paneId() const
{
    return pane::Characters;
}

QWidget* CharactersFeature::createPaneDialog()
{
    CardPane::Handlers handlers;
    // The handlers are made before cards_ exists, so each one tests it when it is called.
    handlers.characterClicked = [this](int line) {
        if (cards_)
            cards_->clickCharacterLine(line);
    };
    handlers.orderChosen = [this](const QString& t) {
        if (cards_)
            cards_->orderBoxChosen(t);
    };
    handlers.intervalChosen = [this](const QString& t) {
        if (cards_)
            cards_->intervalBoxChosen(t);
    };
    handlers.countChosen = [this](const QString& t) {
        if (cards_)
            cards_->countBoxChosen(t);
    };
    handlers.escape = [this] {
        context_.state.activityMode = ActivityNone;
        if (cards_)
            cards_->stop();
    };
    handlers.animationClicked = [this] { openStrokeWindow(); };
    pane_ = new CardPane(context_.scaleY, handlers);
    // Focus goes back to the pane only while the character mode is on, so another mode's pane does
    // not lose it.
    strokeWindow_ = new StrokeWindow([this] {
        if (pane_ && context_.state.appMode == ModeCharacters)
            pane_->setFocus();
    }, pane_);
    run_ = std::make_unique<StrokeRun>(context_.clock, *strokeWindow_);
    pad_ = new WritingPad(context_.clock, pane_);
    // modes_ is read when the handler runs, as useServices may set it later than this.
    pane_->setShowHandler([this] {
        if (modes_)
            modes_->showModePane(ModeCharacters);
    });
    // The random source gives 0 to n - 1: with n = 5, a number from 0 to 4, which fits a list
    // index.
    cards_ = std::make_unique<CardSession>(
        context_.clock, context_.notices, context_.paths, *pane_, speaker_,
        [this](const QString& entry, int limit) {
            return FindPhrasesWithCharacter(context_.paths.at(PathId::HanZiMp3Store), entry, limit);
        },
        [](int n) { return int(QRandomGenerator::global()->bounded(n)); });
    cards_->setListener(hearing_.get());
    // A phrase said back is recorded as a right answer; nothing is recorded from here for a phrase
    // that was not heard.
    cards_->setOnSaidBack([this](const QString& phrase) {
        if (!study_)
            return;
        StudyResult said;
        said.item = {StudyKind::Word, phrase, kCardStudySource};
        said.right = true;
        study_->recordResult(said);
    });
    return pane_;
}

void CharactersFeature::registerCommands(CommandRouter& router)
{
    router.add(command::StudyCharacters, [this] { studyCharacters(); });
    // The box is read when the cards start.
    router.add(command::CharactersToStudy, [] {});
    router.add(command::HandwritingPad, [this] {
        if (context_.state.appIdle == 0) {
            context_.notices.showNotice(NoticeError, kBusyNotice, 5);
            return;
        }
        openPad();
    });
    // The command is refused while the program is busy (appIdle is 0). Its state depends on both
    // the record and the pad, and also tells whether a review is running.
    router.add(command::ReviewCharacters, [this] {
        if (context_.state.appIdle == 0) {
            context_.notices.showNotice(NoticeError, kBusyNotice, 5);
            return;
        }
        reviewCharacters();
    }, [this] { return CommandState{study_ != nullptr && pad_ != nullptr, review_.active()}; });
    const int sizes[] = {command::AnimationSmall, command::AnimationNormal, command::AnimationLarge};
    for (int i = 0; i < 3; ++i)
        router.add(sizes[i], [this, i] {
            // Sizes count from 1, so the starting value 2 matches the middle command. A new size
            // is used the next time openStrokeWindow runs.
            animationSize_ = i + 1;
            if (relations_)
                relations_->pickSentencesAfterSizeChange();
        },
                   [this, i] { return CommandState{true, animationSize_ == i + 1}; });
}

void CharactersFeature::offerServices(ServiceRegistry& services)
{
    services.offer<CharacterPractice>(this);
}

void CharactersFeature::useServices(const ServiceRegistry& services)
{
    currentText_ = scriptBoxOf(services.find<DialogueBoxes>());
    MediaPlayers* players = services.find<MediaPlayers>();
    // With a null player speakPhrase returns without playing and speaking() is false, so the cards
    // have no voice.
    speaker_.setPlayer(players ? &players->sentence() : nullptr);
    modes_ = services.find<ModeSwitch>();
    relations_ = services.find<RelationsWorkspace>();
    study_ = services.find<StudyRecorder>();
    // Each result is recorded, in a review or not; only a running review then moves on to its next
    // character.
    if (pad_)
        pad_->setOnWritten([this](const StudyResult& result) {
            if (study_)
                study_->recordResult(result);
            if (review_.active())
                reviewNext(review_.written(result.item.text));
        });
}

void CharactersFeature::shutDown()
{
    if (cards_)
        cards_->stop();
    if (run_)
        run_->stop();
}

void CharactersFeature::studyCharacters()
{
    if (!cards_)
        return;
    // The box comes first; the current text is used only when the box is empty.
    QString text = context_.combos.text(command::CharactersToStudy);
    if (text.isEmpty() && currentText_)
        text = currentText_->text();
    // The damage notice replaces the cards only when no character data could be had at all; tables
    // that are partly filled are still used.
    if (const CharacterData& data = context_.characterData(); data.isEmpty() && !data.damaged.isEmpty()) {
        context_.notices.showNotice(NoticeError, DamagedDataNotice(data.damaged), 10);
        return;
    }
    const QSet<QString>& known = context_.characterData().commonCharacters;
    const QStringList characters = CharactersOfText(text, known);
    // Characters the tables do not hold are named, whether others have cards or not.
    const QString notice = NoCardNotice(text, known);
    if (characters.isEmpty()) {
        context_.notices.showNotice(NoticeError, notice, 5);
        return;
    }
    cards_->start(characters);
    // With cards found, this notice only means that no character was missing, so it is not shown.
    // If 学 is known and 龘 is not, the text "学龘" starts the card of 学 and names 龘.
    if (notice != kNoCardCharactersNotice)
        context_.notices.showNotice(NoticeInformation, notice, 5);
}

// Empty before the first card, in which case the stroke lookup finds nothing and its callers show
// no animation or a pad without a character.
QString CharactersFeature::currentCharacter() const
{
    return cards_ ? CardCharacter(cards_->currentEntry()) : QString();
}

void CharactersFeature::openStrokeWindow()
{
    if (!strokeWindow_ || !run_)
        return;
    const auto strokes = LoadCharacterStrokes(context_.paths.at(PathId::SwfStore), currentCharacter());
    if (!strokes)
        return;
    // Size 2 gives index 1, a side of 400; the clamp keeps the index within the three sides.
    strokeWindow_->showCharacter(*strokes, kAnimationSides[std::clamp(animationSize_, 1, 3) - 1]);
    run_->start(strokes->count() - 1);
}

void CharactersFeature::openPad()
{
    if (!pad_)
        return;
    // Opening the pad by hand ends a running review, so that what is written next does not move
    // its queue.
    review_.stop();
    if (!startPad(currentCharacter()))
        pad_->showWithoutCharacter();
}

// The strokes are loaded before the pad is touched, so a false result leaves the pad as it was.
bool CharactersFeature::startPad(const QString& character)
{
    const auto strokes = LoadCharacterStrokes(context_.paths.at(PathId::SwfStore), character);
    if (!strokes)
        return false;
    pad_->startCharacter(*strokes);
    return true;
}

void CharactersFeature::reviewCharacters()
{
    if (!pad_ || !study_)
        return;
    if (review_.active()) { // a second press ends the review
        review_.stop();
        return;
    }
    const QString first = review_.start(study_->dueToday(StudyKind::Character));
    if (first.isEmpty()) {
        context_.notices.showNotice(NoticeInformation, kNoCharactersToReviewNotice, 5);
        return;
    }
    // The pane is brought up before the first character goes on the pad.
    if (modes_)
        modes_->showModePane(ModeCharacters);
    reviewNext(first);
}

void CharactersFeature::practiseCharacter(const QString& character)
{
    if (!pad_)
        return;
    // Tested here as well, because other features call this through CharacterPractice and not
    // through a command. The test precedes stopping the review, so a refused request leaves the
    // review running.
    if (context_.state.appIdle == 0) {
        context_.notices.showNotice(NoticeError, kBusyNotice, 5);
        return;
    }
    review_.stop();
    if (modes_)
        modes_->enterMode(ModeCharacters);
    if (!startPad(character))
        context_.notices.showNotice(NoticeError, noStrokesNotice(character), 5);
}

// Passes over characters without strokes: if the queue is 学, 生 and 学 has none, skip() removes 学
// and returns 生, which is tried next. Each skip shortens the queue, so the loop ends, and the
// character on the pad is the queue's front, as written() requires.
void CharactersFeature::reviewNext(QString character)
{
    while (!character.isEmpty() && !startPad(character))
        character = review_.skip();
    if (character.isEmpty()) {
        review_.stop();
        context_.notices.showNotice(NoticeInformation, kCharacterReviewDoneNotice, 5);
    }
}

} // namespace lumo
