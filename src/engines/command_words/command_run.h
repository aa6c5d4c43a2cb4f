#pragma once
// The recogniser for a phrase list: its model made from the grammar file
// "CmdCtrl.xml" and written where AppPaths puts it, and its command line,
// from the microphone or from a recording.

#include "engines/command_words/command_model.h"
#include "engines/recogniser/asr_command.h"

namespace lumo {

class AppPaths;
class PinyinTable;
class PronunciationDictionary;

// Every word pays this (the recogniser's word insertion penalty); measured
// together with kOtherSpeechEntry.
inline constexpr double kCommandWordPenalty = 1e-4;

// An answer ends after 0.2 s of silence: short phrases have no pauses of
// a sentence's commas.
inline constexpr int kCommandEndSilenceFrames = 20;
// A whole sentence said as an answer ends after 0.7 s: the pauses at its
// commas and full stops (0.3 to 0.5 s) stay inside it.
inline constexpr int kSentenceAnswerEndSilenceFrames = 70;

// Result codes of the loading steps (CommandGrammarError).
enum CommandGrammarResult : int {
    GrammarLoaded = 0,
    GrammarNotRead = 1,     // no grammar file, or no phrase the recogniser can hear
    GrammarNotWritten = 2,  // the model files could not be written
    GrammarNoSound = 3,     // no microphone, or the recogniser cannot run
};

// Reads the grammar file and the list of other speech, builds the model and
// writes its grammar and dictionary. GrammarLoaded, GrammarNotRead or
// GrammarNotWritten.
CommandGrammarResult PrepareCommandModel(const AppPaths& paths, const PronunciationDictionary& dictionary,
                                         const PinyinTable& readings, CommandModel* model);

AsrCommand CommandRunCommand(const AppPaths& paths, const QString& recording = {},
                             int endSilenceFrames = kCommandEndSilenceFrames);

} // namespace lumo
