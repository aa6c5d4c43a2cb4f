#pragma once
// Flags that join the activities. Workers only ever set the atomic ones;
// everything else is touched on the user-interface thread.

#include <QString>
#include <QStringList>
#include <atomic>

namespace lumo {

// Which pane is shown.
enum AppModeValue : int {
    ModeNone = 0,
    ModeDialogue = 1,
    ModeSentenceLearning = 2,
    ModeVoice = 4,
    ModeCatalogue = 5,
    ModeWordExercise = 6,
    ModeSentenceExercise = 7,
    ModeScript = 8,
    ModeCharacters = 9,
    ModeCharacterGame = 10,
};

// The activity started last, so that one activity can stop another first.
enum ActivityModeValue : int {
    ActivityNone = 0,
    ActivityTextHomePage = 10,
    ActivitySingleDialogue = 31,
    ActivitySelectiveConversation = 32,
    ActivityReadingAloud = 33,
    ActivityWritingExercise = 34,
    ActivityCharacterImport = 36,
    ActivityAssemblyGame = 52,
    ActivityCharacterRelations = 62,
    ActivityCatalogueText = 63,
};

struct AppState {
    std::atomic<int> appIdle{1};   // 0 while a long activity or background task runs
    int appMode = ModeNone;
    int activityMode = ActivityNone;
    QString pendingPageCommand;    // read and cleared by the page-command dispatcher
    // Set while no recogniser model is being built (so at start).
    std::atomic<bool> modelReady{true};
    std::atomic<bool> voiceEngineReady{false};
    bool internetConnected = false;

    // Texts: whether imports and loads append to the area instead of
    // replacing it; whether sentence playback runs and continues by itself.
    bool appendText = false;
    bool autoPlay = false;
    bool playing = false;
    // Set once two seconds have passed since the current sentence (or its
    // translation) started: no sentence ends sooner.
    bool speechGuard = false;
    // The catalogue item loaded last, and the text last copied into the
    // dialogue pane's script box.
    QString loadedKey;
    QString loadedText;
    QString textCopy;

    // The course media offered by the sentence-learning catalogue and the
    // one it asks to play ("KaleoSoftPlayLocalFile"); the medium and the
    // subtitle script opened last.
    QStringList courseMedia;
    int courseMediaIndex = -1;
    QString mediaPath;
    QString scriptPath;

    void setPageCommand(const QString& text) { pendingPageCommand = text; }
};

} // namespace lumo
