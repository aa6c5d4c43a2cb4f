#pragma once
// The two command lines of the recogniser, as argument lists: paths go in
// as single arguments, so folders with blanks work and no shell ever reads
// them.

#include <QString>
#include <QStringList>

namespace lumo {

class AppPaths;

enum class AsrRun : int {
    Sentence = 0, // which sentence of the language model was said
    Phoneme = 1,  // which phonemes, aligned with the phoneme grammar
};

struct AsrCommand {
    QString program;
    QStringList arguments;
    // The command as one line, for messages.
    QString displayText() const;
};

// An utterance of a sentence run ends after 0.3 s of silence (the
// recogniser's default is 0.5 s), so the score follows the learner's last
// word within half a second.
inline constexpr int kSentenceEndSilenceFrames = 30;

// Where the recogniser hears from: with an empty `recording` the default
// microphone ("-inmic yes", with the microphone's speech threshold);
// otherwise the recording ("-infile"). An utterance ends after
// `endSilenceFrames` hundredths of a second without speech.
QStringList AudioSourceArguments(const QString& recording, int endSilenceFrames);

AsrCommand SentenceRunCommand(const AppPaths& paths, const QString& recording = {});
AsrCommand PhonemeRunCommand(const AppPaths& paths, const QString& recording = {});

} // namespace lumo
