#include "asr_command.h"

#include "core/app_paths.h"
#include "engines/recogniser/word_check.h"

#include <QFileInfo>

namespace lumo {

QStringList VoiceDetectorArguments(bool microphone, int endSilenceFrames)
{
    const QStringList end{QStringLiteral("-vad_postspeech"), QString::number(endSilenceFrames)};
    // Speech from a microphone must stand 3.0 (log ratio) above the room's
    // noise, not 2.0. At the default a freshly started recogniser takes a
    // quiet room for an utterance of almost a second, learns its cepstral
    // mean from it and then misses the pupil's next sentence. (Recordings
    // keep the default: their quiet starts need it.)
    if (microphone)
        return QStringList{QStringLiteral("-vad_threshold"), QStringLiteral("3.0")} + end;
    return end;
}

QStringList LearnerVoiceArguments()
{
    return {QStringLiteral("-warp_type"), QStringLiteral("inverse_linear"), QStringLiteral("-warp_params"),
            QString::number(kLearnerWarp)};
}

QStringList AudioSourceArguments(const QString& recording, int endSilenceFrames)
{
    const QStringList source = recording.isEmpty() ? QStringList{QStringLiteral("-inmic"), QStringLiteral("yes")}
                                                   : QStringList{QStringLiteral("-infile"), recording};
    return source + VoiceDetectorArguments(recording.isEmpty(), endSilenceFrames);
}

QString AsrCommand::displayText() const
{
    QStringList parts{program};
    for (const QString& a : arguments)
        parts.append(a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    return parts.join(QLatin1Char(' '));
}

QStringList SentenceDecoderArguments(const AppPaths& paths, bool microphone)
{
    // Wide beams and no second pass: with the library's own a line said fast
    // or with another accent is often pruned away and nothing is recognised
    // (the second, flat pass loses what the first found). A wrong line that
    // the wide search bends to the model is found by the word check.
    return VoiceDetectorArguments(microphone, kSentenceEndSilenceFrames)
         + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-lm"),
                       paths.at(PathId::AsrLanguageModel), QStringLiteral("-dict"),
                       paths.at(PathId::AsrLanguageDict), QStringLiteral("-beam"), QStringLiteral("1e-80"),
                       QStringLiteral("-pbeam"), QStringLiteral("1e-80"), QStringLiteral("-wbeam"),
                       QStringLiteral("1e-60"), QStringLiteral("-fwdflat"), QStringLiteral("no")}
         + LearnerVoiceArguments();
}

QStringList WordCheckDecoderArguments(const AppPaths& paths, bool microphone)
{
    // Wide beams: the line's own words must survive until the end against
    // the cheaper-looking phonemes of other speech (at 1e-80, and with word
    // exits at 1e-70, a British reading of a correct line lost every way to
    // the end; word exits at 1e-150 cost a third more time for nothing).
    // Silence is the grammar's own word (see word_check.h), not the
    // library's filler words.
    const QString folder = QFileInfo(paths.at(PathId::AsrJsgfFile)).absolutePath() + QLatin1Char('/');
    return VoiceDetectorArguments(microphone, kSentenceEndSilenceFrames)
         + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-fsg"),
                       folder + kWordCheckGrammarName, QStringLiteral("-dict"),
                       folder + kWordCheckDictName, QStringLiteral("-beam"), QStringLiteral("1e-150"),
                       QStringLiteral("-pbeam"), QStringLiteral("1e-150"), QStringLiteral("-wbeam"),
                       QStringLiteral("1e-100"), QStringLiteral("-fsgusefiller"), QStringLiteral("no")}
         + LearnerVoiceArguments();
}

QStringList PhonemeDecoderArguments(const AppPaths& paths, bool microphone)
{
    // The grammar forces the line's phonemes onto whatever was said: with the
    // library's beams the only path through it is often pruned before the
    // end ("does not match the grammar"), so every beam is wide open.
    QStringList beams;
    for (const char* beam : {"-beam", "-wbeam", "-pbeam", "-lpbeam", "-lponlybeam"})
        beams << QString::fromLatin1(beam) << QStringLiteral("1e-80");
    return VoiceDetectorArguments(microphone, kSentenceEndSilenceFrames) + beams
         + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-jsgf"),
                       paths.at(PathId::AsrJsgfFile), QStringLiteral("-dict"),
                       paths.at(PathId::AsrPhonemesDict)}
         + LearnerVoiceArguments();
}

} // namespace lumo
