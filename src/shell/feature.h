#pragma once
// One capability the pupil sees, as the shell drives it. The composition
// root creates every feature with a FeatureContext, then asks each for its
// commands, its page-command words and its pane; features that need each
// other's services meet through FeatureServices, never through each
// other's classes.

#include "core/app_paths.h"
#include "core/app_state.h"
#include "core/notice_sink.h"
#include "core/ribbon_combos.h"
#include "core/status_display.h"
#include "core/text_area.h"
#include "core/timer_host.h"
#include "core/ui_settings.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace lumo {

class CommandRouter;
class CSREngine;
class DictationTextBox;
class LessonTextView;
class MediaPlayer;
class SentenceSpeaker;
class StudyRecorder;
struct StudyItem;
class PageCommandDispatcher;
class ProcessRegistry;
struct WordPhraseList;
struct CharacterData;

// What every feature may use. Everything outlives the features.
struct FeatureContext {
    TimerClock& clock;
    AppState& state;
    UiSettings& settings;
    NoticeSink& notices;
    const AppPaths& paths;
    ProcessRegistry& processes;
    // The ribbon's combo boxes (voice lists, speed).
    RibbonCombos& combos;
    // The status bar's recognition state, level and voice note.
    StatusDisplay& status;
    // Layouts scale by the screen height against 1080 pixels.
    double scaleY = 1.0;
    // The word and phrase glossary, filled during start-up.
    const WordPhraseList* glossary = nullptr;
    // The character tables, read once on first use for every feature of the
    // character half (a few hundred milliseconds).
    std::function<const CharacterData&()> characterData;
};

// Services one feature offers the others; each is null until its feature
// has offered it.
struct FeatureServices {
    TextArea* lessonText = nullptr;    // the text of "句法学习"
    TextArea* catalogueText = nullptr; // the text of "会话目录"
    // A panel beside the text of "会话目录" (the character relations); null
    // takes it away. The pane becomes the panel's parent.
    std::function<void(QWidget*)> showBesideCatalogueText;
    TextArea* scriptBox = nullptr;     // the script box of "对话训练"
    // The copybooks' workspace in "对话训练": the dialogue log holds the
    // character list ("学(xue2)" lines), the score log the chosen words.
    TextArea* characterListBox = nullptr;
    TextArea* chosenWordsBox = nullptr;
    // Marks every occurrence of a text in the character list (bold, orange).
    std::function<void(const QString&)> highlightInCharacterList;
    // A panel shown in the sentence-learning pane in place of the lesson
    // tree and text (the test paper); null brings the lessons back.
    std::function<void(QWidget*)> showInLessonPane;
    // After a change of the animation size: the phrases of the relations
    // workspace become their sentences.
    std::function<void()> pickSentencesAfterSizeChange;
    // Reads a sentence aloud with the current voice ("朗读").
    std::function<void(const QString&)> speakSentence;
    // "查字典" of a text (the dictionary window on the web dictionary), and
    // the pop-up of a word selected in a text view (spoken, then shown
    // beside the pointer over `anchor`).
    std::function<void(const QString&)> lookUpWord;
    std::function<void(const QString&, QWidget*)> lookUpSelection;
    // Starts the voice engine (false when none starts) and makes role A's
    // voice the current one; the start-up chain calls them.
    std::function<bool()> startVoiceEngine;
    std::function<void()> applyStartVoice;
    // The voice engine, the clip-or-voice speaker and the sentence player.
    CSREngine* voiceEngine = nullptr;
    SentenceSpeaker* sentenceSpeaker = nullptr;
    MediaPlayer* sentencePlayer = nullptr;
    // The sentence-learning text as playback uses it.
    LessonTextView* lessonView = nullptr;
    // The voice pane's text box as dictation uses it, and a place above it
    // for a row of controls (the pane owns the widget).
    DictationTextBox* dictationBox = nullptr;
    std::function<void(QWidget*)> addToVoicePane;
    // Shows a sentence (English, Chinese) on the desktop subtitles, if shown.
    std::function<void(const QString&, const QString&)> showDesktopSentence;
    // The course and script-editor players.
    MediaPlayer* coursePlayer = nullptr;
    MediaPlayer* scriptEditorPlayer = nullptr;
    // The audio and video files of the course folder "用户课件", full paths.
    std::function<QStringList()> userCourseFiles;
    // The catalogue marks its medium at an index of AppState::courseMedia
    // as the one playing.
    std::function<void(int)> markPlayingCourse;
    // The subtitle editor in sight, with a medium opened when one is given.
    std::function<void(const QString&)> openScriptEditor;
    // The window: every pane hidden (the central text view in sight), or the
    // pane of a mode shown. Filled by the composition root.
    std::function<void()> hideAllPanes;
    std::function<void(int)> showModePane;
    // The mode made the pupil's current one as a choice of its ribbon
    // category makes it: the category chosen, the mode's pane shown, what
    // runs in the mode left stopped. Filled by the composition root.
    std::function<void(int)> enterMode;
    // Stops sentence playback (the shell calls it when the pupil leaves "句法学习").
    std::function<void()> stopSentencePlayback;
    // Ends the speaking practice as a second press of its command would
    // (the shell calls it when the pupil leaves "对话训练").
    std::function<void()> switchOffPractice;
    // Ends the speaking practice and empties its boxes (sentence playback
    // calls it before it starts).
    std::function<void()> stopPractice;
    // The study record: every result of the pupil's practice (a line said,
    // a question answered, a character written) goes here.
    StudyRecorder* studyRecorder = nullptr;
    // "练习" of 学习记录: the writing pad with one character, and reading
    // aloud of one line, scored as reading aloud is.
    std::function<void(const QString&)> practiseCharacter;
    std::function<void(const StudyItem&)> practiseLine;
};

class Feature {
public:
    virtual ~Feature() = default;

    // Adds the feature's commands, with their update states.
    virtual void registerCommands(CommandRouter& router) { (void)router; }
    // Attaches handlers to the page-command words the feature runs.
    virtual void registerPageWords(PageCommandDispatcher& dispatcher) { (void)dispatcher; }
    // The pane the feature fills (an id of the pane table), 0 for none.
    virtual int paneId() const { return 0; }
    // The dialog for that pane; the pane takes ownership. Called once.
    virtual QWidget* createPaneDialog() { return nullptr; }
    // The main window's central view, if this feature fills it; the window
    // takes ownership. Called once.
    virtual QWidget* createCentralView() { return nullptr; }

    // Two steps after every feature exists: first each offers its services,
    // then each takes what it needs from the others.
    virtual void offerServices(FeatureServices& services) { (void)services; }
    virtual void useServices(const FeatureServices& services) { (void)services; }

    // Start-up, once the interface settings are read and the voice runs.
    virtual void initialise() {}
    // The volume of the status-bar slider, 0 to 200.
    virtual void applyVolume(int volume) { (void)volume; }
    // The program ends: stop what runs. Called for every feature before
    // any is destroyed.
    virtual void shutDown() {}
};

} // namespace lumo
