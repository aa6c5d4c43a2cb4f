/*
 * Assesses one heard line by drawing both the phonemes and the words said from the same phoneme
 * output.
 */
#include "line_assessment.h"

#include "engines/recogniser/recognition_markers.h"
#include "engines/recogniser/recognition_score.h"
#include "engines/recogniser/word_check.h"

namespace lumo {

LineAssessment AssessLine(const QList<WordPhonemes>& words, const QStringList& reference,
                          const QString& phonemeOutput)
{
    const HeardLine heard = AssessHeardLine(words, ExtractRecognisedPhonemes(phonemeOutput),
                                            ExtractWordsSaid(phonemeOutput, words));
    LineAssessment line;
    line.phonemes = heard.phonemes;
    // Score and marks both use the phonemes left after unsaid words are taken out; the cap comes
    // last, on the finished score.
    line.score = CappedScore(ComputeScore(reference, heard.phonemes), heard.wordUnsaid);
    line.marks = MarkWords(words, reference, heard.phonemes);
    return line;
}

} // namespace lumo
