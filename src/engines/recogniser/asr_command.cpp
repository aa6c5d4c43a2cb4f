#include "asr_command.h"

#include "core/app_paths.h"

namespace lumo {

QStringList AudioSourceArguments(const QString& recording, int endSilenceFrames)
{
    const QStringList end{QStringLiteral("-vad_postspeech"), QString::number(endSilenceFrames)};
    // A microphone hears the room: speech must stand 3.0 (log ratio) above
    // its noise, not 2.0. At the default a freshly started recogniser takes
    // a quiet room for an utterance of almost a second, learns its cepstral
    // mean from it and then misses the pupil's next sentence. (Recordings
    // keep the default: their quiet starts need it.)
    if (recording.isEmpty())
        return QStringList{QStringLiteral("-inmic"), QStringLiteral("yes"), QStringLiteral("-vad_threshold"),
                           QStringLiteral("3.0")}
             + end;
    return QStringList{QStringLiteral("-infile"), recording} + end;
}

QString AsrCommand::displayText() const
{
    QStringList parts{program};
    for (const QString& a : arguments)
        parts.append(a.contains(QLatin1Char(' ')) ? QLatin1Char('"') + a + QLatin1Char('"') : a);
    return parts.join(QLatin1Char(' '));
}

AsrCommand SentenceRunCommand(const AppPaths& paths, const QString& recording)
{
    return {paths.at(PathId::AsrExe),
            AudioSourceArguments(recording, kSentenceEndSilenceFrames)
                + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-lm"),
                              paths.at(PathId::AsrLanguageModel), QStringLiteral("-dict"),
                              paths.at(PathId::AsrLanguageDict)}};
}

AsrCommand PhonemeRunCommand(const AppPaths& paths, const QString& recording)
{
    return {paths.at(PathId::AsrExe),
            AudioSourceArguments(recording, kSentenceEndSilenceFrames)
                + QStringList{QStringLiteral("-hmm"), paths.at(PathId::AsrModel), QStringLiteral("-jsgf"),
                              paths.at(PathId::AsrJsgfFile), QStringLiteral("-dict"),
                              paths.at(PathId::AsrPhonemesDict)}};
}

} // namespace lumo
