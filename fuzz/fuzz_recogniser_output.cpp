// What the recogniser prints, as the scoring reads it on every tick.
#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_score.h"
#include "engines/recogniser/sentence_model.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString output = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const bool recognised = lumo::SentenceRecognised(output);
    (void)lumo::SentenceSearchFailed(output);
    (void)lumo::PhonemeRunFailed(output, lumo::kGrammarMismatchMarker);
    const QString key = lumo::ExtractRecognisedKey(output);
    // A key is one word without the marker.
    if (key.contains(QLatin1Char(' ')) || key.contains(QLatin1String(lumo::kSentenceWordMarker)))
        std::abort();
    // The newest sentence-word line is the one read, whatever came before,
    // and it is recognised unless an error line came before it.
    const QString newer = output + QStringLiteral("\n%1newestkey\n").arg(QLatin1String(lumo::kSentenceWordMarker));
    if (lumo::ExtractRecognisedKey(newer) != QLatin1String("newestkey"))
        std::abort();
    if (lumo::SentenceRecognised(newer) != !output.contains(lumo::kErrorMarker))
        std::abort();
    // Lines ending with CR LF read the same.
    QString crlf = output;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    if (lumo::ExtractRecognisedKey(crlf) != key || lumo::SentenceRecognised(crlf) != recognised)
        std::abort();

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
