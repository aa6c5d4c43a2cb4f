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

// With an empty `recording` the recogniser listens to the default
// microphone ("-inmic yes"); otherwise it reads the recording ("-infile").
AsrCommand SentenceRunCommand(const AppPaths& paths, const QString& recording = {});
AsrCommand PhonemeRunCommand(const AppPaths& paths, const QString& recording = {});

} // namespace lumo
