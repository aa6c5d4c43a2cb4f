/*
 * Passes a decided line on in two forms: as lines in the score log and as a result for the study
 * record. Both look at `recognised` first, because score and marks mean something only when it is
 * true.
 */
#include "decided_line.h"

#include "engines/recogniser/recognition_score.h"

namespace lumo {

namespace {

StudyWordMark studyMark(WordMark mark)
{
    switch (mark) {
    case WordMark::Good:
        return StudyWordMark::Good;
    case WordMark::Weak:
        return StudyWordMark::Weak;
    case WordMark::Missed:
        // Missed is returned after the switch, so a value outside the enumerators also counts as
        // missed.
        break;
    }
    return StudyWordMark::Missed;
}

} // namespace

void ReportDecidedLine(ScoreLog& log, const DecidedLine& heard)
{
    if (!heard.recognised) {
        ReportRecognitionFailure(log);
        return;
    }
    ReportScore(log, FormatScoreLine(QString::number(heard.score)));
    ReportWordMarks(log, heard.marks);
}

std::optional<StudyResult> StudyResultOf(const DecidedLine& heard, const QString& source, const QDateTime& at)
{
    // A blank line gives no result either, as there would be no text to file it under.
    if (!heard.recognised || heard.line.trimmed().isEmpty())
        return std::nullopt;
    StudyResult result;
    result.item = {StudyKind::Line, heard.line.trimmed(), source};
    result.score = heard.score;
    result.at = at;
    for (const MarkedWord& word : heard.marks)
        result.words.append({word.word, studyMark(word.mark)});
    return result;
}

} // namespace lumo
