// What the recogniser prints, as the scoring reads it on every tick.
#include "speech/recognition_markers.h"
#include "speech/recognition_score.h"
#include "speech/sentence_model.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString output = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool recognised = lumo::SentenceRecognised(output);
    (void)lumo::SentenceSearchFailed(output);
    (void)lumo::PhonemeRunFailed(output, lumo::kGrammarMismatchMarker);
    const QString key = lumo::ExtractRecognisedKey(output);
    // A key is one word without the marker; there is one whenever a line
    // holds the marker and something after it.
    if (key.contains(QLatin1Char(' ')) || key.contains(QLatin1String(lumo::kSentenceWordMarker)))
        std::abort();
    if (!key.isEmpty() && !output.contains(QLatin1String(lumo::kSentenceWordMarker)))
        std::abort();
    (void)recognised;

    const QStringList heard = lumo::ExtractRecognisedPhonemes(output);
    for (const QString& phoneme : heard)
        if (phoneme.isEmpty() || phoneme.contains(QLatin1Char(' ')))
            std::abort();
    // The score is a whole percentage.
    const QStringList reference = output.left(64).split(QLatin1Char(' '));
    bool number = false;
    const int score = lumo::ComputeScore(reference, heard).toInt(&number);
    if (!number || score < 0 || score > 100)
        std::abort();
    return 0;
}
