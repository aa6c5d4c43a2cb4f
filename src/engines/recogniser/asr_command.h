#pragma once
// The recogniser's options, as argument lists: paths go in as single
// arguments, so folders with blanks work and no shell ever reads them.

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

// An utterance of a sentence run ends after 0.9 s of silence, so a pupil
// may pause at a comma (the recogniser's default is 0.5 s). A line heard
// whole ends much sooner (utterance_loop.h).
inline constexpr int kSentenceEndSilenceFrames = 90;

// The voice detector's options: an utterance ends after `endSilenceFrames`
// hundredths of a second without speech; a microphone hears the room, so
// speech must stand out more from its noise than in a recording.
QStringList VoiceDetectorArguments(bool microphone, int endSilenceFrames);

// The front end's frequency warp for learners' voices: the model learnt
// from adult native speakers, and a learner's voice, a child's most, has its
// formants higher. Frequencies are divided by kLearnerWarp before the filter
// bank. On recordings of Mandarin-speaking children and adults fewer good
// readings failed and wrong ones were rejected as often (1.2 rejected fewer
// swapped words); the synthetic voices gained too.
inline constexpr double kLearnerWarp = 1.1;
QStringList LearnerVoiceArguments();

// The cepstral mean a pupil's first line starts from, before the recogniser
// has learnt the pupil's own from a line (each line then starts from the
// mean the line before left). The model's own starting mean is that of
// adult native speakers' recordings; this is the mean the recogniser
// learnt, on average, from Mandarin-speaking children's and adults' readings
// (1,559 readings of 94 speakers of a learner corpus). A line decoded from
// the wrong mean hears every phoneme worse until the decoder has updated it,
// which takes longer than a line: started from this mean, a quarter fewer of
// the learners' good readings failed, and swapped words were rejected as
// often as before.
inline const QString kLearnersCmn =
    QStringLiteral("52.07,3.29,4.79,3.45,-6.24,-2.09,-4.21,-2.90,-3.88,0.99,-1.25,0.95,3.03");

// Where the recogniser program hears from: with an empty `recording` the
// default microphone ("-inmic yes"), otherwise the recording ("-infile");
// with the voice detector's options.
QStringList AudioSourceArguments(const QString& recording, int endSilenceFrames);

// The decoder options of the two runs of a turn.
QStringList SentenceDecoderArguments(const AppPaths& paths, bool microphone);
QStringList PhonemeDecoderArguments(const AppPaths& paths, bool microphone);
// The word check (word_check.h) of the phoneme run's line.
QStringList WordCheckDecoderArguments(const AppPaths& paths, bool microphone);

} // namespace lumo
