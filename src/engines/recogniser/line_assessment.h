#pragma once
// The assessment of one heard line from the phoneme run's output: the
// phonemes heard in the places of the line's own (words the word check did
// not hear taken out), the score, capped when a word was not said, and each
// word's mark. The dialogue turn and the score tool both assess this way.

#include "engines/recogniser/phoneme_grammar.h"
#include "engines/recogniser/word_marks.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lumo {

struct LineAssessment {
    QStringList phonemes;
    QString score;
    QList<MarkedWord> marks;
};

LineAssessment AssessLine(const QList<WordPhonemes>& words, const QStringList& reference,
                          const QString& phonemeOutput);

} // namespace lumo
